// The player action DeveloperAddTroops (9025).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Aims at the owner of the tile in ActionInfo, who need not be the player whose turn it is.
class DeveloperAddTroopsAction : public TableAction {
  public:
    DeveloperAddTroopsAction() : TableAction(ActionId::DeveloperAddTroops) {}

    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
