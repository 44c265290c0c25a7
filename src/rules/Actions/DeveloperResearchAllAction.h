// The player action DeveloperResearchAll (9005).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Marks each member of TechnologyId as researched for the current player; its Execute takes
// nothing from ActionInfo.
class DeveloperResearchAllAction : public TableAction {
  public:
    DeveloperResearchAllAction() : TableAction(ActionId::DeveloperResearchAll) {}

    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
