/*
 * Turns the mouse and touch state read before each frame into handler calls on scene objects. A
 * press finds the top hit object and then walks up its parents to the nearest one that handles the
 * event. It records which object took the press and which can be dragged, and later moves and
 * releases go to those objects wherever the pointer is by then. This record is kept per pointer
 * id, so the mouse and several fingers do not disturb each other. Scrolling keeps no record and
 * goes straight to what lies under the pointer.
 */
#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Tremvoll::Kestrune::Engine {

namespace {

// The nearest object from the hit upwards with a live component of that kind, and every such component.
template <class H, class F>
SceneObject* Send(SceneObject* from, F call) {
    // The walk ends at the first object with a match, so a handler on a button hides handlers of
    // the same kind on its ancestors. Disabled components do not count and let the event pass
    // upwards.
    for (SceneObject* o = from; o; o = o->Parent()) {
        bool found = false;
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& c = o->ComponentAt(i);
            if (auto* h = dynamic_cast<H*>(&c); h && c.IsActiveAndEnabled()) {
                found = true;
                call(*h);
            }
        }
        if (found) return o;
    }
    return nullptr;
}

template <class H>
SceneObject* Find(SceneObject* from) {
    // The empty call makes this a pure lookup that follows the same rule for live components as a
    // real event.
    return Send<H>(from, [](H&) {});
}

bool InsideClip(const std::optional<glm::vec4>& clip, glm::vec2 world) {
    // No clip lets every point through. Otherwise x and y are the lower corner, z and w the upper
    // one, and points on the border count as inside.
    return !clip || (world.x >= clip->x && world.y >= clip->y && world.x <= clip->z && world.y <= clip->w);
}

}  // namespace

PointerRouter::PointerRouter(World& world) : world_(world) {
    // The step captures this router's address, so the router must stay where it is for as long as
    // the world can run the step.
    world.AddStep(WorldStage::BeforeFrame, [this] { ReadInput(); });
}

PointerRouter& PointerRouter::Of(World& world) {
    return world.Extension<PointerRouter>();
}

Graphic* PointerRouter::Raycast(glm::vec2 screenPoint) const {
    // Canvases and their graphics are both walked backwards, so the top canvas and its last
    // graphic are tried first.
    std::vector<Canvas*> canvases = Canvas::InOrder(world_);
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const auto graphics = (*c)->Graphics();
        const glm::vec2 world = (*c)->ScreenToWorld(screenPoint);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            // The flags and the clip are tested before the conversion to local space, which needs
            // a matrix inverse. A graphic that fails lets the search go on behind it.
            if (!g->Item->RaycastTarget || !g->BlocksRaycasts || !InsideClip(g->Clip, world)) continue;
            const RectElement* rect = g->Item->Rect();
            if (!rect) continue;
            const auto local = rect->ScreenPointToLocal(screenPoint);
            if (local && g->Item->HitTest(*local)) return g->Item;
        }
    }
    return nullptr;
}

SceneObject* PointerRouter::HitObject(glm::vec2 position) const {
    Graphic* g = Raycast(position);
    return g ? &g->Object() : nullptr;
}

void PointerRouter::SetHovered(PointerState& state, SceneObject* hit) {
    SceneObject* before = state.Hovered.Get();
    if (before == hit) return;
    // The new hit is stored before any handler runs, so a call that leads back here compares with
    // the new object.
    state.Hovered = hit ? hit->GetHandle() : Handle<SceneObject>();
    // Elements that hold both the old and the new hit see no change.
    for (SceneObject* o = before; o; o = o->Parent()) {
        if (hit && (hit == o || hit->IsDescendantOf(*o))) break;
        Send<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.OnPointerExit(state.Event); });
    }
    for (SceneObject* o = hit; o; o = o->Parent()) {
        // Enter runs from the new hit up to, but not including, the first ancestor shared with the
        // old one. Moving between two buttons of one panel enters the second button, but not the
        // panel again.
        if (before && (before == o || before->IsDescendantOf(*o))) break;
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& c = o->ComponentAt(i);
            if (auto* h = dynamic_cast<PointerEnterHandler*>(&c); h && c.IsActiveAndEnabled())
                h->OnPointerEnter(state.Event);
        }
    }
}

void PointerRouter::Press(std::int64_t pointer, glm::vec2 position) {
    // The first event of a pointer creates its state here.
    PointerState& state = pointers_[pointer];
    state.Event.PointerId = pointer;
    state.Event.Delta = position - state.Event.Position;
    // PressPosition stays fixed until the next press, because moves measure the drag threshold
    // from it.
    state.Event.Position = state.Event.PressPosition = position;
    state.Event.Dragging = false;
    state.Down = true;
    SceneObject* hit = HitObject(position);
    SetHovered(state, hit);
    SceneObject* took =
        Send<PointerDownHandler>(hit, [&](PointerDownHandler& h) { h.OnPointerDown(state.Event); });
    // With no down handler, the object with the click handler takes the press, so that Release can
    // recognise it and send the click.
    if (!took) took = Find<PointerClickHandler>(hit);
    state.Pressed = took ? took->GetHandle() : Handle<SceneObject>();
    // The drag target is looked up apart from the press: a button inside a scroll view can take
    // the press while the view takes the drag.
    SceneObject* dragged = Find<DragHandler>(hit);
    state.Dragged = dragged ? dragged->GetHandle() : Handle<SceneObject>();
}

void PointerRouter::Move(std::int64_t pointer, glm::vec2 position) {
    PointerState& state = pointers_[pointer];
    state.Event.PointerId = pointer;
    state.Event.Delta = position - state.Event.Position;
    state.Event.Position = position;
    // The mouse hovers without a button held, a finger only while it is down.
    if (pointer == PointerEvent::MousePointer || state.Down) SetHovered(state, HitObject(position));
    if (!state.Down) return;
    SceneObject* dragged = state.Dragged.Get();
    if (!dragged) return;
    // A drag starts once the pointer is far enough from the press point, not from the last
    // position. With the default of 10, a press at (100, 100) and a move to (106, 108) is exactly
    // 10 pixels and begins it. The same move then also sends the first OnDrag.
    if (!state.Event.Dragging && glm::length(position - state.Event.PressPosition) >= dragThreshold_) {
        state.Event.Dragging = true;
        Send<DragHandler>(dragged, [&](DragHandler& h) { h.OnBeginDrag(state.Event); });
    }
    if (state.Event.Dragging) Send<DragHandler>(dragged, [&](DragHandler& h) { h.OnDrag(state.Event); });
}

void PointerRouter::Release(std::int64_t pointer, glm::vec2 position) {
    auto it = pointers_.find(pointer);
    // A release without a press before it is ignored, also for an unknown pointer.
    if (it == pointers_.end() || !it->second.Down) return;
    PointerState& state = it->second;
    state.Event.Delta = position - state.Event.Position;
    state.Event.Position = position;
    // Cleared before the handlers run, so IsPressed is already false inside them.
    state.Down = false;
    SceneObject* hit = HitObject(position);
    SceneObject* pressed = state.Pressed.Get();
    if (pressed) Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(state.Event); });
    SceneObject* clickable = Find<PointerClickHandler>(hit);
    const bool dragged = state.Event.Dragging && state.Dragged.Get();
    // A click needs the nearest click handler under the release to be on the object that took the
    // press, and no drag in progress. Sliding off a button before letting go therefore cancels its
    // click.
    if (pressed && clickable == pressed && !dragged)
        Send<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(state.Event); });
    if (dragged) Send<DragHandler>(state.Dragged.Get(), [&](DragHandler& h) { h.OnEndDrag(state.Event); });
    state.Event.Dragging = false;
    state.Pressed.Reset();
    state.Dragged.Reset();
    if (pointer == PointerEvent::MousePointer) {
        SetHovered(state, hit);
    } else {
        SetHovered(state, nullptr);  // a lifted finger hovers nothing
        // The state reference dangles after this, so it must stay the last use.
        pointers_.erase(it);
    }
}

void PointerRouter::Scroll(glm::vec2 position, float steps) {
    PointerEvent event;
    event.Position = position;
    event.Scroll = steps;
    Send<ScrollHandler>(HitObject(position), [&](ScrollHandler& h) { h.OnScroll(event); });
}

bool PointerRouter::IsPressed(std::int64_t pointer) const {
    auto it = pointers_.find(pointer);
    return it != pointers_.end() && it->second.Down;
}

void PointerRouter::ReadInput() {
    const Input* input = world_.Service<Input>();
    if (!input) return;
    if (input->MousePresent()) {
        const glm::vec2 mouse = input->MousePosition();
        // The move comes first so that hover and position are current when the button events
        // follow. lastMouse_ starts at -1, so a first position inside the window counts as a move.
        if (mouse != lastMouse_) Move(PointerEvent::MousePointer, mouse);
        lastMouse_ = mouse;
        // Press is handled before release, so a button pressed and let go within one frame still
        // gives a complete click.
        if (input->GetMouseButtonDown(MouseButton::Left)) Press(PointerEvent::MousePointer, mouse);
        if (input->MouseWheel() != 0.0f) Scroll(mouse, input->MouseWheel());
        if (input->GetMouseButtonUp(MouseButton::Left)) Release(PointerEvent::MousePointer, mouse);
    }
    for (const Touch& touch : input->Touches()) {
        switch (touch.Phase) {
            case TouchPhase::Began:
                Press(touch.FingerId, touch.Position);
                break;
            case TouchPhase::Moved:
                Move(touch.FingerId, touch.Position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                Release(touch.FingerId, touch.Position);
                break;
        }
    }
}

}  // namespace Tremvoll::Kestrune::Engine
