// The player action PrepareExpedition (500).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Its row also matters to CancelExpeditionAction, which looks this action up to refund a port that
// is ready.
class PrepareExpeditionAction : public TableAction {
  public:
    PrepareExpeditionAction() : TableAction(ActionId::PrepareExpedition) {}

    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
