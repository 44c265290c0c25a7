// The player action PauseProduction (705).
#pragma once

#include "rules/Actions/ProductionAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Passes true as ProductionAction's paused flag; ContinueProductionAction undoes this with false
// through the same Execute.
class PauseProductionAction : public ProductionAction {
  public:
    PauseProductionAction() : ProductionAction(ActionId::PauseProduction, true) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
