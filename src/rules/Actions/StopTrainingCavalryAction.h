// The player action StopTrainingCavalry (676).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Derives from TableAction and not from StopOrderAction, as TileOrders has no cavalry entry to
// clear; Execute does nothing.
class StopTrainingCavalryAction : public TableAction {
  public:
    StopTrainingCavalryAction() : TableAction(ActionId::StopTrainingCavalry) {}
    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
