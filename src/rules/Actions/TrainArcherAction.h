// The player action TrainArcher (665).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Unlike TrainSoldierAction it derives straight from TableAction: its Execute pays and sets no
// flag on the tile.
class TrainArcherAction : public TableAction {
  public:
    TrainArcherAction() : TableAction(ActionId::TrainArcher) {}
    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
