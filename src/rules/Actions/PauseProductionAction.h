// The player action PauseProduction (705).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class PauseProductionAction : public TableAction {
  public:
    PauseProductionAction() : TableAction(ActionId::PauseProduction) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
