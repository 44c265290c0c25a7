// The player action UpgradeLumberjack (225).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class UpgradeWoodcutterAction : public TableAction {
  public:
    UpgradeWoodcutterAction() : TableAction(ActionId::UpgradeLumberjack) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
