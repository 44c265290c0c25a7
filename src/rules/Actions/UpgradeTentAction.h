// The player action UpgradeTent (210).
#pragma once

#include "rules/Actions/BuildingAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class UpgradeTentAction : public BuildingAction {
  public:
    UpgradeTentAction() : BuildingAction(ActionId::UpgradeTent) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
