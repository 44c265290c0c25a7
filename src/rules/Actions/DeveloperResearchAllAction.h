// The player action DeveloperResearchAll (9005).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class DeveloperResearchAllAction : public TableAction {
  public:
    DeveloperResearchAllAction() : TableAction(ActionId::DeveloperResearchAll) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
