// The player action LoadCatapult (608).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class LoadCatapultAction : public TableAction {
  public:
    LoadCatapultAction() : TableAction(ActionId::LoadCatapult) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
