// The player action TrainArcher (665).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class TrainArcherAction : public TableAction {
  public:
    TrainArcherAction() : TableAction(ActionId::TrainArcher) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
