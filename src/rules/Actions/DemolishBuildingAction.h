// The player action DemolishBuilding (200).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Its Execute never calls Pay, and it skips the sound and the effect outside the displayed
// player's turn.
class DemolishBuildingAction : public TableAction {
  public:
    DemolishBuildingAction() : TableAction(ActionId::DemolishBuilding) {}
    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
