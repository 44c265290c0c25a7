// The player action StopTrainingCavalry (676).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class StopTrainingCavalryAction : public TableAction {
  public:
    StopTrainingCavalryAction() : TableAction(ActionId::StopTrainingCavalry) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
