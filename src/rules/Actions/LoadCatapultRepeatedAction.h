// The player action LoadCatapultRepeated (611).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class LoadCatapultRepeatedAction : public TableAction {
  public:
    LoadCatapultRepeatedAction() : TableAction(ActionId::LoadCatapultRepeated) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
