// The player action Infiltrate (650).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Its Execute needs a tile but reads no unit counts from ActionInfo itself, unlike the ship and
// troop attacks.
class InfiltrateAction : public TableAction {
  public:
    InfiltrateAction() : TableAction(ActionId::Infiltrate) {}
    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
