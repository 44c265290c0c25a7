/*
 * Moves a content element under a viewport by changing its AnchoredPosition. Dragging, the wheel
 * and SetNormalizedPosition all write that one value, and Bounds gives both rectangles in the
 * viewport's local space to measure the result. Clamp runs after each drag and wheel step and
 * again every frame, so content or viewport sizes that change in between are corrected too.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Tremvoll::Kestrune::Engine {

bool ScrollView::Bounds(glm::vec2& contentMin, glm::vec2& contentMax, glm::vec2& viewMin,
                        glm::vec2& viewMax) const {
    const RectElement* content = Content.Get();
    const RectElement* viewport = Viewport.Get();
    // The content must be a direct child of the viewport, since its pivot position is given in the
    // parent's space and could not be compared with the viewport otherwise. The callers do
    // nothing, or return zero, when this fails.
    if (!content || !viewport || content->ParentRect() != viewport) return false;
    const UiRect c = content->Rect();
    const glm::vec2 at = content->PivotInParent();
    contentMin = at + c.Min();
    contentMax = at + c.Max();
    const UiRect v = viewport->Rect();
    viewMin = v.Min();
    viewMax = v.Max();
    return true;
}

float ScrollView::CanvasScale() const {
    const Canvas* canvas = Object().GetComponentInParent<Canvas>();
    // A missing canvas or a scale that is not positive counts as 1, so OnDrag can divide by the
    // result.
    return canvas && canvas->ScaleFactor > 0 ? canvas->ScaleFactor : 1.0f;
}

glm::vec2 ScrollView::NormalizedPosition() const {
    glm::vec2 cMin, cMax, vMin, vMax;
    if (!Bounds(cMin, cMax, vMin, vMax)) return glm::vec2(0.0f);
    glm::vec2 out(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float room = (cMax[axis] - cMin[axis]) - (vMax[axis] - vMin[axis]);
        // Content 300 long in a viewport of 100 leaves room for 200; when it starts 50 below the
        // viewport's lower edge, the position is 0.25. Content that fits has no room and reports
        // 0.
        out[axis] = room > 0 ? std::clamp((vMin[axis] - cMin[axis]) / room, 0.0f, 1.0f) : 0.0f;
    }
    return out;
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
    glm::vec2 cMin, cMax, vMin, vMax;
    if (!Bounds(cMin, cMax, vMin, vMax)) return;
    RectElement& content = *Content.Get();
    for (int axis = 0; axis < 2; ++axis) {
        const float room = (cMax[axis] - cMin[axis]) - (vMax[axis] - vMin[axis]);
        if (room <= 0) continue;
        const float wantedMin = vMin[axis] - std::clamp(position[axis], 0.0f, 1.0f) * room;
        // The offset is shifted by the difference, not set, because its zero point depends on the
        // content's anchors and pivot.
        content.AnchoredPosition[axis] += wantedMin - cMin[axis];
    }
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    // OnDrag adds the whole way since the press to this start, so nothing builds up from move to
    // move, and content held at an edge follows again once the pointer comes back.
    if (RectElement* content = Content.Get()) dragStart_ = content->AnchoredPosition;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    RectElement* content = Content.Get();
    if (!content) return;
    // Screen pixels grow downwards, canvas units upwards.
    const glm::vec2 moved = (event.Position - event.PressPosition) * glm::vec2(1.0f, -1.0f) / CanvasScale();
    if (Horizontal) content->AnchoredPosition.x = dragStart_.x + moved.x;
    if (Vertical) content->AnchoredPosition.y = dragStart_.y + moved.y;
    Clamp();
}

void ScrollView::OnScroll(const PointerEvent& event) {
    RectElement* content = Content.Get();
    if (!content) return;
    // Away from the user shows what lies above: the content moves down.
    if (Vertical)
        content->AnchoredPosition.y -= event.Scroll * ScrollSensitivity;
    else if (Horizontal)
        content->AnchoredPosition.x += event.Scroll * ScrollSensitivity;
    Clamp();
}

void ScrollView::Clamp() {
    glm::vec2 cMin, cMax, vMin, vMax;
    if (!Bounds(cMin, cMax, vMin, vMax)) return;
    RectElement& content = *Content.Get();
    for (int axis = 0; axis < 2; ++axis) {
        // An axis that does not scroll keeps the place its layout gave it.
        if (axis == 0 ? !Horizontal : !Vertical) continue;
        float shift = 0.0f;
        // Content that fits is pinned to one edge. Longer content can leave a gap at one edge at
        // most, so a single shift closes it: a lower edge at 20 in a viewport starting at 0 moves
        // by -20.
        if (cMax[axis] - cMin[axis] <= vMax[axis] - vMin[axis])
            shift =
                axis == 0 ? vMin[axis] - cMin[axis] : vMax[axis] - cMax[axis];  // short content: left, top
        else if (cMin[axis] > vMin[axis])
            shift = vMin[axis] - cMin[axis];
        else if (cMax[axis] < vMax[axis])
            shift = vMax[axis] - cMax[axis];
        content.AnchoredPosition[axis] += shift;
    }
}

}  // namespace Tremvoll::Kestrune::Engine
