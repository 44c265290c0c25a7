// A headless world with one canvas of a fixed screen size, and helpers to add rectangles under it.
#pragma once

#include <string>

#include "engine/Clock.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectElement.h"

namespace Tremvoll::Kestrune::Engine::Testing {

struct UiFixture {
    ManualClock clock;
    World world{clock};
    SceneObject& root = world.CreateObject("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();

    explicit UiFixture(glm::vec2 screen = {800.0f, 600.0f}) {
        canvas.SetScreenSize(screen);
        canvas.Update();
    }
    // A rectangle anchored at its parent's lower left corner, pivot at its own lower left.
    RectElement& Add(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        SceneObject& o = parent.AddChild(name);
        RectElement& r = o.AddComponent<RectElement>();
        r.AnchorMin = r.AnchorMax = r.Pivot = glm::vec2(0.0f);
        r.AnchoredPosition = position;
        r.SizeDelta = size;
        return r;
    }
    void Frame() {
        clock.Advance(1.0 / 30);
        world.Step();
    }
};

}  // namespace Tremvoll::Kestrune::Engine::Testing
