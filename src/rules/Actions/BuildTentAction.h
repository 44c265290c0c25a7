// The player action BuildTent (165).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildTentAction : public TableAction {
  public:
    BuildTentAction() : TableAction(ActionId::BuildTent) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
