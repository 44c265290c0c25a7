// The player action ContinueProduction (710).
#pragma once

#include "rules/Actions/ProductionAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Passes false as the paused flag, so ProductionAction::Execute lets the tile produce again;
// PauseProductionAction passes true.
class ContinueProductionAction : public ProductionAction {
  public:
    ContinueProductionAction() : ProductionAction(ActionId::ContinueProduction, false) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
