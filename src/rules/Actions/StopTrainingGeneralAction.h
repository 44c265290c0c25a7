// The player action StopTrainingGeneral (606).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class StopTrainingGeneralAction : public TableAction {
  public:
    StopTrainingGeneralAction() : TableAction(ActionId::StopTrainingGeneral) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
