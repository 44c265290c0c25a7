// The player action EnterPortal (800).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class EnterPortalAction : public TableAction {
  public:
    EnterPortalAction() : TableAction(ActionId::EnterPortal) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
