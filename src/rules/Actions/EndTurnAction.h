// The player action EndTurn (1000): the current player's turn ends and the next one starts.
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class EndTurnAction : public TableAction {
  public:
    EndTurnAction() : TableAction(ActionId::EndTurn) {}

    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
