// The player action TrainCavalry (675).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Unlike TrainSoldierAction it derives straight from TableAction: its Execute pays and sets no
// flag on the tile.
class TrainCavalryAction : public TableAction {
  public:
    TrainCavalryAction() : TableAction(ActionId::TrainCavalry) {}
    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
