// The player action Trade (950).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class TradeAction : public TableAction {
  public:
    TradeAction() : TableAction(ActionId::Trade) {}
    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
