// The player action BuildPort (155).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildPortAction : public TableAction {
  public:
    BuildPortAction() : TableAction(ActionId::BuildPort) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
