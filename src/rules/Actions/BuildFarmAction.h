// The player action BuildFarm (120).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildFarmAction : public TableAction {
  public:
    BuildFarmAction() : TableAction(ActionId::BuildFarm) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
