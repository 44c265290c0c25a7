/*
 * Turns SDL events into the state of one frame. BeginFrame must run before a frame's events: it
 * clears what lasts a single frame, while held keys, held buttons, the mouse position and resting
 * touches carry over. Handle then sorts each event into that state and passes finger events to
 * HandleFinger, which tracks each finger by its id.
 */
#include "engine/Input.h"

#include <algorithm>

namespace Tremvoll::Kestrune::Engine {

namespace {
int ButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // Other buttons have no slot in the three-element arrays, so Handle stops at -1 before
            // indexing.
            return -1;
    }
}
}  // namespace

void Input::BeginFrame() {
    down_.clear();
    up_.clear();
    repeated_.clear();
    std::fill(std::begin(buttonDown_), std::end(buttonDown_), false);
    std::fill(std::begin(buttonUp_), std::end(buttonUp_), false);
    wheel_ = 0;
    text_.clear();
    // An ended touch stays readable for the rest of the frame it ended in and is dropped here at
    // the next one.
    std::erase_if(touches_, [](const Touch& t) {
        return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.Phase = TouchPhase::Stationary;
        t.DeltaPosition = glm::vec2(0.0f);
    }
}

void Input::Handle(const SDL_Event& event, float pixelScale, int width, int height) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_KEYDOWN:
            // Takes first presses and platform repeats alike, while down_ and held_ change only on
            // the first press.
            repeated_.insert(event.key.keysym.sym);
            if (!event.key.repeat) {
                down_.insert(event.key.keysym.sym);
                held_.insert(event.key.keysym.sym);
            }
            break;
        case SDL_KEYUP:
            up_.insert(event.key.keysym.sym);
            // A key pressed and released within one frame is in down_ and up_ but no longer in
            // held_.
            held_.erase(event.key.keysym.sym);
            break;
        case SDL_TEXTINPUT:
            text_ += event.text.text;
            // Committed text replaces what was being composed.
            composition_.clear();
            break;
        case SDL_TEXTEDITING:
            composition_ = event.edit.text;
            break;
        // Touches arrive as finger events; the platform's mouse copies of them would count them twice.
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = glm::vec2(event.motion.x, event.motion.y) * pixelScale;
            mousePresent_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const int index = ButtonIndex(event.button.button);
            // The position is updated even for buttons without a slot.
            mouse_ = glm::vec2(event.button.x, event.button.y) * pixelScale;
            mousePresent_ = true;
            if (index < 0) break;
            const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
            (pressed ? buttonDown_ : buttonUp_)[index] = true;
            buttonHeld_[index] = pressed;
            break;
        }
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Adds up, since several wheel events can arrive in one frame.
            wheel_ += event.wheel.preciseY;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger, width, height);
            break;
        default:
            break;
    }
}

void Input::HandleFinger(const SDL_TouchFingerEvent& finger, int width, int height) {
    // SDL gives finger positions as fractions of the window: 0.25 in a width of 800 is pixel 200.
    const glm::vec2 position(finger.x * static_cast<float>(width), finger.y * static_cast<float>(height));
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.FingerId == finger.fingerId; });
    if (finger.type == SDL_FINGERDOWN) {
        if (it != touches_.end()) return;
        touches_.push_back(Touch{finger.fingerId, position, glm::vec2(0.0f), TouchPhase::Began});
        return;
    }
    if (it == touches_.end()) return;
    // Sums the frame's movements: going from 100 to 110 and then to 115 gives 15.
    it->DeltaPosition += position - it->Position;
    it->Position = position;
    if (finger.type == SDL_FINGERUP)
        it->Phase = TouchPhase::Ended;
    else if (it->Phase != TouchPhase::Began)
        it->Phase = TouchPhase::Moved;
}

}  // namespace Tremvoll::Kestrune::Engine
