// The player action BuildMason (105).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildMasonAction : public TableAction {
  public:
    BuildMasonAction() : TableAction(ActionId::BuildMason) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
