// The player action UpgradeHouse (215).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class UpgradeHouseAction : public TableAction {
  public:
    UpgradeHouseAction() : TableAction(ActionId::UpgradeHouse) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
