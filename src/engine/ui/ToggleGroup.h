// Keeps at most one of its toggles on; with AllowSwitchOff off, the one that is on stays on when clicked.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace Tremvoll::Kestrune::Engine {

class Toggle;

class ToggleGroup final : public Component {
  public:
    bool AllowSwitchOff = false;

    bool Contains(const Toggle& toggle) const;
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    const std::vector<Toggle*>& Toggles() const { return toggles_; }
    // Switches the others off, with their change events.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);

    ToggleGroup() = default;

  protected:
    // A copy gathers the copies of its toggles as they are remapped.
    ToggleGroup(const ToggleGroup& other) : Component(other), AllowSwitchOff(other.AllowSwitchOff) {}
    std::unique_ptr<Component> Clone() const override {
        return std::unique_ptr<Component>(new ToggleGroup(*this));
    }
    void OnDestroyed() override;

  private:
    friend class Toggle;
    std::vector<Toggle*> toggles_;
};

}  // namespace Tremvoll::Kestrune::Engine
