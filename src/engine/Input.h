// The input of one frame: touches, mouse, keys and typed text, gathered from the platform's events.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <set>
#include <string>
#include <vector>

namespace Tremvoll::Kestrune::Engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    std::int64_t FingerId = 0;
    glm::vec2 Position{0.0f};       // pixels from the top left of the window's drawing area
    glm::vec2 DeltaPosition{0.0f};  // movement since the previous frame
    TouchPhase Phase = TouchPhase::Began;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

class Input {
  public:
    // Forgets what only held for the previous frame; touches that ended leave, the others rest until moved.
    void BeginFrame();
    // pixelScale turns window points into drawing-area pixels (above 1 on high-density screens);
    // width and height are the drawing area's, for the normalised finger positions.
    void Handle(const SDL_Event& event, float pixelScale, int width, int height);

    bool GetKey(SDL_Keycode key) const { return held_.count(key) != 0; }
    bool GetKeyDown(SDL_Keycode key) const { return down_.count(key) != 0; }
    bool GetKeyUp(SDL_Keycode key) const { return up_.count(key) != 0; }
    // Pressed this frame, or repeated by the platform while held (text editing keys).
    bool GetKeyDownOrRepeat(SDL_Keycode key) const { return repeated_.count(key) != 0; }

    glm::vec2 MousePosition() const { return mouse_; }
    bool MousePresent() const { return mousePresent_; }
    bool GetMouseButton(MouseButton button) const { return buttonHeld_[Index(button)]; }
    bool GetMouseButtonDown(MouseButton button) const { return buttonDown_[Index(button)]; }
    bool GetMouseButtonUp(MouseButton button) const { return buttonUp_[Index(button)]; }
    // Wheel steps this frame: positive away from the user.
    float MouseWheel() const { return wheel_; }

    const std::vector<Touch>& Touches() const { return touches_; }
    // UTF-8 text typed this frame, composed by the platform's input method.
    const std::string& TextInput() const { return text_; }
    // Text an input method is still composing (not yet typed); kept until it is typed or changed.
    const std::string& Composition() const { return composition_; }
    bool QuitRequested() const { return quit_; }

  private:
    static std::size_t Index(MouseButton b) { return static_cast<std::size_t>(b); }
    void HandleFinger(const SDL_TouchFingerEvent& finger, int width, int height);

    std::set<SDL_Keycode> held_, down_, up_, repeated_;
    glm::vec2 mouse_{0.0f};
    bool mousePresent_ = false;
    bool buttonHeld_[3] = {}, buttonDown_[3] = {}, buttonUp_[3] = {};
    float wheel_ = 0;
    std::vector<Touch> touches_;
    std::string text_;
    std::string composition_;
    bool quit_ = false;
};

}  // namespace Tremvoll::Kestrune::Engine
