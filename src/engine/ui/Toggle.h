// An on-off control, optionally one of a group in which at most one is on.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Tremvoll::Kestrune::Engine {

class ToggleGroup;

class Toggle final : public Selectable, public PointerClickHandler {
  public:
    Handle<Graphic> Checkmark;  // shown while on
    UiEvent<bool> OnValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    // For putting controls at stored values: no change event.
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEvent&) override;

  protected:
    std::unique_ptr<Component> Clone() const override;
    void RemapReferences(const CloneMap& map) override;
    void OnEnabled() override;
    void OnDestroyed() override { SetGroup(nullptr); }

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheckmark();

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

}  // namespace Tremvoll::Kestrune::Engine
