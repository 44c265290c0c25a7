// An order given to a building once: paid now, carried out by the owner's next turn. Neither the room on
// the tile nor an order already pending is looked at; the screens hide the order while one runs.
#pragma once

#include "rules/Actions/TileOrder.h"
#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class StartOrderAction : public TableAction {
  public:
    void Execute(ActionInfo& info) const override;

  protected:
    StartOrderAction(ActionId id, const TileOrder& order) : TableAction(id), order_(order) {}

  private:
    const TileOrder& order_;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
