// Routes mouse and touch input to interface elements: the top-most raycast target under the pointer takes
// it (transparent ones too, so that blockers swallow input), on the top canvas first.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>

#include "engine/Handle.h"
#include "engine/ui/PointerHandlers.h"

namespace Tremvoll::Kestrune::Engine {

class Graphic;
class World;

class PointerRouter {
  public:
    explicit PointerRouter(World& world);
    static PointerRouter& Of(World& world);

    // The top-most raycast target under a point in pixels from the top left, or none.
    Graphic* Raycast(glm::vec2 screenPoint) const;
    bool IsPointerOverUi(glm::vec2 screenPoint) const { return Raycast(screenPoint) != nullptr; }
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // The events of one pointer; the frame step feeds them from the input, tests call them directly.
    void Press(std::int64_t pointer, glm::vec2 position);
    void Move(std::int64_t pointer, glm::vec2 position);
    void Release(std::int64_t pointer, glm::vec2 position);
    void Scroll(glm::vec2 position, float steps);
    bool IsPressed(std::int64_t pointer) const;

  private:
    struct PointerState {
        PointerEvent Event;
        Handle<SceneObject> Hovered;
        Handle<SceneObject> Pressed;  // the object that took the press (its down or click handler)
        Handle<SceneObject> Dragged;
        bool Down = false;
    };
    void ReadInput();
    SceneObject* HitObject(glm::vec2 position) const;
    void SetHovered(PointerState& state, SceneObject* hit);

    World& world_;
    std::map<std::int64_t, PointerState> pointers_;
    float dragThreshold_ = 10.0f;
    glm::vec2 lastMouse_{-1.0f};
};

}  // namespace Tremvoll::Kestrune::Engine
