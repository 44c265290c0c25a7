// The player action DeveloperAddResources (9000).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Acts on the current player alone, so its Execute ignores ActionInfo and works without a tile.
class DeveloperAddResourcesAction : public TableAction {
  public:
    DeveloperAddResourcesAction() : TableAction(ActionId::DeveloperAddResources) {}

    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
