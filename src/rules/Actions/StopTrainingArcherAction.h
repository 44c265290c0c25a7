// The player action StopTrainingArcher (666).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class StopTrainingArcherAction : public TableAction {
  public:
    StopTrainingArcherAction() : TableAction(ActionId::StopTrainingArcher) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
