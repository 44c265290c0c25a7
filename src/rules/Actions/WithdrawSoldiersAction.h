// The player action WithdrawSoldiers (630).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class WithdrawSoldiersAction : public TableAction {
  public:
    WithdrawSoldiersAction() : TableAction(ActionId::WithdrawSoldiers) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
