// The player action Settle (515).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class SettleAction : public TableAction {
  public:
    SettleAction() : TableAction(ActionId::Settle) {}

    void Execute(ActionInfo& info) const override;
    // The landing's work and this action, as ActionHelper::SetupConstruction gives them.
    void SetupConstruction(TileInfo& tile) const;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
