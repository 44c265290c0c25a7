// The player action Settle (515).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class SettleAction : public TableAction {
  public:
    SettleAction() : TableAction(ActionId::Settle) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
