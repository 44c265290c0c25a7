// The player action StartExpedition (510): an expedition leaves a ready port or expedition for a landing
// tile on the same water.
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class StartExpeditionAction : public TableAction {
  public:
    StartExpeditionAction() : TableAction(ActionId::StartExpedition) {}

  protected:
    explicit StartExpeditionAction(ActionId id) : TableAction(id) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
