// The player action StartExpedition (510): an expedition leaves a ready port or expedition for a landing
// tile on the same water.
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class StartExpeditionAction : public TableAction {
  public:
    StartExpeditionAction() : TableAction(ActionId::StartExpedition) {}

    // Nothing without a landing tile.
    void Execute(ActionInfo& info) const override;
    // The landing's work and this action, as ActionHelper::SetupConstruction gives them.
    void SetupConstruction(TileInfo& tile) const;

  protected:
    explicit StartExpeditionAction(ActionId id) : TableAction(id) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
