// A headless world with one canvas of a fixed screen size, a fake clock stepped by whole frames, and the
// pointer driven like a person's finger.
#pragma once

#include <string>

#include "engine/Clock.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectElement.h"

namespace Tremvoll::Kestrune::UI::Testing {

struct UiWorld {
    Engine::ManualClock clock;
    Engine::World world{clock};
    Engine::SceneObject& root = world.CreateObject("Canvas");
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();

    explicit UiWorld(glm::vec2 screen = {1280.0f, 720.0f}) {
        root.AddComponent<Engine::RectElement>();
        canvas.SetScreenSize(screen);
        canvas.Update();
    }
    void Frame(double seconds = 0.1) {
        clock.Advance(seconds);
        world.Step();
    }
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
    // The centre of an element in pixels from the top left of the screen.
    glm::vec2 Centre(const Engine::RectElement& r) const {
        const auto c = r.WorldCorners();
        const glm::vec2 mid = (glm::vec2(c[0]) + glm::vec2(c[2])) / 2.0f;
        return {mid.x, canvas.ScreenSize().y - mid.y};
    }
    Engine::PointerRouter& Pointer() { return Engine::PointerRouter::Of(world); }
    void Tap(const Engine::RectElement& r) {
        Engine::Canvas::ForceUpdateCanvases(world);
        Pointer().Press(0, Centre(r));
        Pointer().Release(0, Centre(r));
    }
};

}  // namespace Tremvoll::Kestrune::UI::Testing
