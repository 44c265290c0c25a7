// The player action StartExpeditionDirect (512): an expedition started from its landing tile, by the
// nearest ready expedition or port that reaches it. Icon, label, topic and site are the start's.
#pragma once

#include "rules/Actions/StartExpeditionAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class StartExpeditionDirectAction : public StartExpeditionAction {
  public:
    StartExpeditionDirectAction() : StartExpeditionAction(ActionId::StartExpeditionDirect) {}

    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
