// The player action BuildGoldMine (130).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildGoldMineAction : public TableAction {
  public:
    BuildGoldMineAction() : TableAction(ActionId::BuildGoldMine) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
