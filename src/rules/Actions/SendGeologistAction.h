// The player action SendGeologist (300).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class SendGeologistAction : public TableAction {
  public:
    SendGeologistAction() : TableAction(ActionId::SendGeologist) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
