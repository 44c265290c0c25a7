// The player action BuildBarracks (140).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildBarracksAction : public TableAction {
  public:
    BuildBarracksAction() : TableAction(ActionId::BuildBarracks) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
