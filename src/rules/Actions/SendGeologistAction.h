// The player action SendGeologist (300).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// What is found depends on the tile's type, which Execute looks up; the class adds only its id.
class SendGeologistAction : public TableAction {
  public:
    SendGeologistAction() : TableAction(ActionId::SendGeologist) {}
    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
