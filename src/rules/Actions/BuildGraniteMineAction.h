// The player action BuildStoneMine (135).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildGraniteMineAction : public TableAction {
  public:
    BuildGraniteMineAction() : TableAction(ActionId::BuildStoneMine) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
