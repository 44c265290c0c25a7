// The player action TrainSoldier (600).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class TrainSoldierAction : public TableAction {
  public:
    TrainSoldierAction() : TableAction(ActionId::TrainSoldier) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
