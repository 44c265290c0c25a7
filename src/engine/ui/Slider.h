// A value between a minimum and a maximum, set by pressing or dragging along the control from left to right.
#pragma once

#include "engine/ui/RectElement.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Tremvoll::Kestrune::Engine {

class Slider final : public Selectable, public DragHandler {
  public:
    Handle<RectElement> FillRect;    // stretched from the left edge to the value
    Handle<RectElement> HandleRect;  // centred on the value
    UiEvent<float> OnValueChanged;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    bool WholeNumbers() const { return wholeNumbers_; }
    // Keeps the value inside the new range, reporting it when that changes it.
    void SetRange(float min, float max, bool wholeNumbers = false);
    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Slider>(*this); }
    void RemapReferences(const CloneMap& map) override;
    void OnEnabled() override;

  private:
    void Set(float value, bool notify);
    void SetFromPointer(glm::vec2 screenPoint);
    void UpdateVisuals();

    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
    bool wholeNumbers_ = false;
};

}  // namespace Tremvoll::Kestrune::Engine
