// The player action EndTurn (1000).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class EndTurnAction : public TableAction {
  public:
    EndTurnAction() : TableAction(ActionId::EndTurn) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
