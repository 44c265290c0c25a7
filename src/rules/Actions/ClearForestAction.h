// The player action ClearForest (405).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class ClearForestAction : public TableAction {
  public:
    ClearForestAction() : TableAction(ActionId::ClearForest) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
