// The player action BuildCatapult (145).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildCatapultAction : public TableAction {
  public:
    BuildCatapultAction() : TableAction(ActionId::BuildCatapult) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
