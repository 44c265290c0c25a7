// The player action StopTrainingSoldier (601).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class StopTrainingSoldierAction : public TableAction {
  public:
    StopTrainingSoldierAction() : TableAction(ActionId::StopTrainingSoldier) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
