/*
 * Holds a value in a range and shows it through the anchors of a fill and a handle. Pointer
 * positions become a fraction of the control's width and then a value, and both pointer and code
 * changes end in Set, which redraws before it notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune::Engine {

void Slider::SetRange(float min, float max, bool wholeNumbers) {
    // Swapped bounds are put in order, as std::clamp needs the lower one first.
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    wholeNumbers_ = wholeNumbers;
    Set(value_, true);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero and counts as 0.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::Set(float value, bool notify) {
    value = std::clamp(value, min_, max_);
    if (wholeNumbers_) value = std::round(value);
    const bool changed = value != value_;
    value_ = value;
    // Runs even for an unchanged value, because SetRange can move its fraction.
    UpdateVisuals();
    // Comes last, so listeners that read the slider find the new value and visuals.
    if (changed && notify) OnValueChanged.Invoke(value_);
}

void Slider::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    FillRect = map.Map(FillRect);
    HandleRect = map.Map(HandleRect);
}

void Slider::OnEnabled() {
    Selectable::OnEnabled();
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (Usable()) SetFromPointer(event.Position);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (Usable()) SetFromPointer(event.Position);
}

void Slider::SetFromPointer(glm::vec2 screenPoint) {
    const RectElement* rect = Object().GetComponent<RectElement>();
    if (!rect) return;
    const auto local = rect->ScreenPointToLocal(screenPoint);
    const UiRect r = rect->Rect();
    if (!local || r.Size.x <= 0) return;
    // With a rectangle from -100 to 100, a local x of 50 gives 0.75, and in a range of 0 to 10 the
    // value 7.5, or 8 with whole numbers. Positions beyond the ends stay at the ends.
    const float t = std::clamp((local->x - r.Min().x) / r.Size.x, 0.0f, 1.0f);
    SetValue(min_ + (max_ - min_) * t);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (RectElement* fill = FillRect.Get()) {
        fill->AnchorMin.x = 0.0f;
        fill->AnchorMax.x = t;
    }
    // Equal anchors make a point, so the handle keeps its width while it moves.
    if (RectElement* handle = HandleRect.Get()) handle->AnchorMin.x = handle->AnchorMax.x = t;
}

}  // namespace Tremvoll::Kestrune::Engine
