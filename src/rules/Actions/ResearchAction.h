// The player action Research (900).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// The technology arrives in the ActionInfo, so the action keeps no state about what is being
// researched.
class ResearchAction : public TableAction {
  public:
    ResearchAction() : TableAction(ActionId::Research) {}
    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
