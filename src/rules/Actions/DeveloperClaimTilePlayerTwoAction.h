// The player action DeveloperClaimTilePlayerTwo (9020).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Shares the work of DeveloperClaimTilePlayerOneAction by a static call, not by inheritance, so
// both remain separate actions with their own ids.
class DeveloperClaimTilePlayerTwoAction : public TableAction {
  public:
    DeveloperClaimTilePlayerTwoAction() : TableAction(ActionId::DeveloperClaimTilePlayerTwo) {}

    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
