// What components implement to receive pointer input; each event goes to the nearest object, from the hit
// element upwards, that has a live component for it.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace Tremvoll::Kestrune::Engine {

class SceneObject;

struct PointerEvent {
    static constexpr std::int64_t MousePointer = -1;
    std::int64_t PointerId = MousePointer;  // a finger's id for touches
    glm::vec2 Position{0.0f};               // pixels from the top left of the screen
    glm::vec2 PressPosition{0.0f};
    glm::vec2 Delta{0.0f};
    float Scroll = 0.0f;  // wheel steps, positive away from the user
    bool Dragging = false;
};

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};
// Only when released over the element that took the press.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};
class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
};
class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};
// Begins once a pressed pointer has moved by the drag threshold.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};
class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& event) = 0;
};

}  // namespace Tremvoll::Kestrune::Engine
