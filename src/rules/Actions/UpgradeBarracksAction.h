// The player action UpgradeBarracks (205).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class UpgradeBarracksAction : public TableAction {
  public:
    UpgradeBarracksAction() : TableAction(ActionId::UpgradeBarracks) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
