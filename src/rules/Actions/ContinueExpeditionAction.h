// The player action ContinueExpedition (520).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Has its own Execute because the construction target is fixed in code, where BuildingAction asks
// ConstructingTileType() for it.
class ContinueExpeditionAction : public TableAction {
  public:
    ContinueExpeditionAction() : TableAction(ActionId::ContinueExpedition) {}

    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
