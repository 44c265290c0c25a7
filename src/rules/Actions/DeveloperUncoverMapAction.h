// The player action DeveloperUncoverMap (9010).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Its Execute walks the grid once per run and keeps nothing for later turns.
class DeveloperUncoverMapAction : public TableAction {
  public:
    DeveloperUncoverMapAction() : TableAction(ActionId::DeveloperUncoverMap) {}

    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
