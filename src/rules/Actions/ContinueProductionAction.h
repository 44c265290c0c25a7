// The player action ContinueProduction (710).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class ContinueProductionAction : public TableAction {
  public:
    ContinueProductionAction() : TableAction(ActionId::ContinueProduction) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
