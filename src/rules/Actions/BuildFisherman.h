// The player action BuildFisherman (110).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildFisherman : public TableAction {
  public:
    BuildFisherman() : TableAction(ActionId::BuildFisherman) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
