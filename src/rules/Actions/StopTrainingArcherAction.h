// The player action StopTrainingArcher (666).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Derives from TableAction and not from StopOrderAction, as TileOrders has no archer entry to
// clear; Execute does nothing.
class StopTrainingArcherAction : public TableAction {
  public:
    StopTrainingArcherAction() : TableAction(ActionId::StopTrainingArcher) {}
    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
