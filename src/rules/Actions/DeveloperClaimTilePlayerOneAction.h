// The player action DeveloperClaimTilePlayerOne (9015).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class DeveloperClaimTilePlayerOneAction : public TableAction {
  public:
    DeveloperClaimTilePlayerOneAction() : TableAction(ActionId::DeveloperClaimTilePlayerOne) {}

    void Execute(ActionInfo& info) const override;
    // Hands the tile selected on the map to the seat, then recomputes the territory; both claim actions
    // do this. Nothing without a selected tile or such a seat.
    static void ClaimActiveTile(int seat);
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
