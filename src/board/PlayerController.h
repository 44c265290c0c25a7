// The controller that moves for one seat: a person on this device, a computer player, or a remote person.
// The kinds themselves belong to the turn engine and the computer players; the board only holds one per
// player.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/ids/ActionId.h"

namespace Tremvoll::Kestrune::Logic {

namespace Actions {
struct ActionInfo;
}

class PlayerController {
  public:
    virtual ~PlayerController() = default;

    // "Local", "Network" or "AI".
    virtual std::string Type() const = 0;
    // Asked on every frame while this controller's player is the current one.
    virtual void OnGainControl() = 0;

    std::string Name;
    // The action posted for the next frame and its parameters; the game manager takes and clears both.
    std::optional<Actions::ActionId> NextAction;
    std::shared_ptr<Actions::ActionInfo> NextActionInfo;
    // Set when the player is created and whenever the game manager takes a posted action from this
    // controller.
    bool PassedControl = false;
};

}  // namespace Tremvoll::Kestrune::Logic
