// The player action CancelExpedition (505).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// The counterpart of PrepareExpeditionAction; one id covers both a preparation still running and
// one that is ready.
class CancelExpeditionAction : public TableAction {
  public:
    CancelExpeditionAction() : TableAction(ActionId::CancelExpedition) {}

    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
