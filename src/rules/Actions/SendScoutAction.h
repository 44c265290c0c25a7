// The player action SendScout (305).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Keeps no state: the tile comes with the ActionInfo and the player is the one whose turn it is.
class SendScoutAction : public TableAction {
  public:
    SendScoutAction() : TableAction(ActionId::SendScout) {}
    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
