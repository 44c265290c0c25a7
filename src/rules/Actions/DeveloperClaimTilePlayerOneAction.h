// The player action DeveloperClaimTilePlayerOne (9015).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class DeveloperClaimTilePlayerOneAction : public TableAction {
  public:
    DeveloperClaimTilePlayerOneAction() : TableAction(ActionId::DeveloperClaimTilePlayerOne) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
