/*
 * Feeds hand-made SDL events to the input state and checks what each frame reports. Each call of
 * Frame starts a new frame and then handles its events, so a test reads as a sequence of frames.
 * What happened in a frame, such as a press, a release or typed text, is gone in the next, while
 * held keys, held buttons, resting touches and an unfinished composition stay until an event ends
 * them.
 */
#include "engine/Input.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Tremvoll::Kestrune::Engine {
namespace {

// x and y are fractions of the window from 0 to 1, as SDL reports them. The braces zero the
// remaining fields.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

struct InputTest : ::testing::Test {
    Input input;
    void Frame(std::initializer_list<SDL_Event> events) {
        // Comes before the events: it drops what belonged to the last frame, and after them it
        // would wipe out what they had just set.
        input.BeginFrame();
        // Two pixels to a window point on a surface of 1000 by 500 pixels: mouse positions are
        // scaled by 2, finger positions by the surface size.
        for (const SDL_Event& e : events) input.Handle(e, 2.0f, 1000, 500);
    }
};

TEST_F(InputTest, TouchesPassThroughTheirPhasesFrameByFrame) {
    Frame({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)});
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].Phase, TouchPhase::Began);
    EXPECT_EQ(input.Touches()[0].Position, glm::vec2(500, 250));

    Frame({});
    EXPECT_EQ(input.Touches()[0].Phase, TouchPhase::Stationary);

    // Each move is 0.01 of 1000 pixels, so 10 + 10 = 20.
    Frame({Finger(SDL_FINGERMOTION, 7, 0.51f, 0.5f), Finger(SDL_FINGERMOTION, 7, 0.52f, 0.5f)});
    EXPECT_EQ(input.Touches()[0].Phase, TouchPhase::Moved);
    EXPECT_NEAR(input.Touches()[0].DeltaPosition.x, 20, 1e-3);  // both moves of the frame add up

    Frame({Finger(SDL_FINGERUP, 7, 0.52f, 0.5f)});
    // A lifted finger stays readable for one frame as Ended and disappears with the next.
    EXPECT_EQ(input.Touches()[0].Phase, TouchPhase::Ended);
    Frame({});
    EXPECT_TRUE(input.Touches().empty());
}

TEST_F(InputTest, MouseCopiesOfTouchesAreIgnored) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    // SDL marks the mouse events it makes out of touches with this id. Counting them would report
    // one tap as both a touch and a click.
    press.button.which = SDL_TOUCH_MOUSEID;
    Frame({press});
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left));

    press.button.which = 0;
    press.button.x = 10;
    press.button.y = 20;
    Frame({press});
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(input.MousePosition(), glm::vec2(20, 40));  // window points become pixels
    Frame({});
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left));
    // The press itself lasts one frame, but the button stays held, since no release came.
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
}

TEST_F(InputTest, KeysAndTextHoldForTheirFrame) {
    SDL_Event down{}, up{}, text{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_EQUALS;
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_EQUALS;
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "你好");
    Frame({down, text});
    EXPECT_TRUE(input.GetKeyDown(SDLK_EQUALS));
    EXPECT_TRUE(input.GetKey(SDLK_EQUALS));
    EXPECT_EQ(input.TextInput(), "你好");
    Frame({up});
    EXPECT_FALSE(input.GetKeyDown(SDLK_EQUALS));
    EXPECT_TRUE(input.GetKeyUp(SDLK_EQUALS));
    EXPECT_FALSE(input.GetKey(SDLK_EQUALS));
    EXPECT_EQ(input.TextInput(), "");
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Editing(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    // Copying one byte less than the buffer holds keeps the final zero from the cleared event,
    // even for a text that is too long.
    std::strncpy(e.edit.text, text, sizeof e.edit.text - 1);
    return e;
}

TEST_F(InputTest, RepeatsCountForEditingKeysOnlyAndCompositionLastsUntilTyped) {
    Frame({Key(SDL_KEYDOWN, SDLK_BACKSPACE)});
    EXPECT_TRUE(input.GetKeyDown(SDLK_BACKSPACE));
    EXPECT_TRUE(input.GetKeyDownOrRepeat(SDLK_BACKSPACE));
    // The system's repeat of a held key must not look like a new press; only the query meant for
    // editing reports it.
    Frame({Key(SDL_KEYDOWN, SDLK_BACKSPACE, true)});
    EXPECT_FALSE(input.GetKeyDown(SDLK_BACKSPACE));
    EXPECT_TRUE(input.GetKeyDownOrRepeat(SDLK_BACKSPACE));
    Frame({});
    EXPECT_FALSE(input.GetKeyDownOrRepeat(SDLK_BACKSPACE));

    Frame({Editing("ni")});
    // A frame without events must not clear the composition, unlike typed text.
    Frame({});
    EXPECT_EQ(input.Composition(), "ni");
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::strncpy(typed.text.text, "你", sizeof typed.text.text - 1);
    // The finished character replaces the composition, so the two are not both shown.
    Frame({typed});
    EXPECT_EQ(input.Composition(), "");
    EXPECT_EQ(input.TextInput(), "你");
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Engine
