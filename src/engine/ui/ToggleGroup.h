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

  protected:
    void OnDestroyed() override;

  private:
    friend class Toggle;
    std::vector<Toggle*> toggles_;
};

}  // namespace Tremvoll::Kestrune::Engine
