// A building or an upgrade started on a tile: paid in full at once, the tile a construction site from then
// on, the work done by the turns that follow. Every building and upgrade action differs only in its row.
#pragma once

#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class BuildingAction : public TableAction {
  public:
    void Execute(ActionInfo& info) const override;

  protected:
    explicit BuildingAction(ActionId id) : TableAction(id) {}
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
