// Pauses or resumes a production building: a paused one neither employs nor adds population, so the
// population and, on the displayed player's turn, the owner's gains are recomputed at once.
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class ProductionAction : public TableAction {
  public:
    void Execute(ActionInfo& info) const override;

  protected:
    ProductionAction(ActionId id, bool paused) : TableAction(id), paused_(paused) {}

  private:
    bool paused_;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
