// The player action BuildLumberjack (100).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildWoodcutterAction : public TableAction {
  public:
    BuildWoodcutterAction() : TableAction(ActionId::BuildLumberjack) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
