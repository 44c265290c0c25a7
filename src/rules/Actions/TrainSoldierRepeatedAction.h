// The player action TrainSoldierRepeated (602).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class TrainSoldierRepeatedAction : public TableAction {
  public:
    TrainSoldierRepeatedAction() : TableAction(ActionId::TrainSoldierRepeated) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
