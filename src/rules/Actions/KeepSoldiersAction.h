// The player action KeepSoldiers (625).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class KeepSoldiersAction : public TableAction {
  public:
    KeepSoldiersAction() : TableAction(ActionId::KeepSoldiers) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
