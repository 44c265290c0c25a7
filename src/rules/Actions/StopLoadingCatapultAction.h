// The player action StopLoadingCatapult (609).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class StopLoadingCatapultAction : public TableAction {
  public:
    StopLoadingCatapultAction() : TableAction(ActionId::StopLoadingCatapult) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
