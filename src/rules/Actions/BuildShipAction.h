// The player action BuildShip (530).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildShipAction : public TableAction {
  public:
    BuildShipAction() : TableAction(ActionId::BuildShip) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
