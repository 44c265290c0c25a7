// The player action StopConstruction (700).
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Holds nothing but its id; the tile whose work is stopped comes with the ActionInfo given to
// Execute.
class StopConstructionAction : public TableAction {
  public:
    StopConstructionAction() : TableAction(ActionId::StopConstruction) {}
    void Execute(ActionInfo& info) const override;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
