// The player action BuildGrainfield (125).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildGrainfieldAction : public TableAction {
  public:
    BuildGrainfieldAction() : TableAction(ActionId::BuildGrainfield) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
