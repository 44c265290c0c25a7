// The player action TrainGeneralRepeated (607).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class TrainGeneralRepeatedAction : public TableAction {
  public:
    TrainGeneralRepeatedAction() : TableAction(ActionId::TrainGeneralRepeated) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
