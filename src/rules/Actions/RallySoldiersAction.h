// The player action RallySoldiers (620).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class RallySoldiersAction : public TableAction {
  public:
    RallySoldiersAction() : TableAction(ActionId::RallySoldiers) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
