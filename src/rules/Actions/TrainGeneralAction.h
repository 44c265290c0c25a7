// The player action TrainGeneral (605).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class TrainGeneralAction : public TableAction {
  public:
    TrainGeneralAction() : TableAction(ActionId::TrainGeneral) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
