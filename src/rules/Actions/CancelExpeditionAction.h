// The player action CancelExpedition (505).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class CancelExpeditionAction : public TableAction {
  public:
    CancelExpeditionAction() : TableAction(ActionId::CancelExpedition) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
