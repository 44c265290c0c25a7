// The player action UpgradeGuardtower (220).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class UpgradeWatchtowerAction : public TableAction {
  public:
    UpgradeWatchtowerAction() : TableAction(ActionId::UpgradeGuardtower) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
