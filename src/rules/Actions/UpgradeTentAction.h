// The player action UpgradeTent (210).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class UpgradeTentAction : public TableAction {
  public:
    UpgradeTentAction() : TableAction(ActionId::UpgradeTent) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
