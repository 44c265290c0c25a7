// The player action BuildStorehouse (160).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildStorehouseAction : public TableAction {
  public:
    BuildStorehouseAction() : TableAction(ActionId::BuildStorehouse) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
