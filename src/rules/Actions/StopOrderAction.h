// Withdraws a building's order, the repeated one included, and gives back the cost of an order still
// pending; an order that found no room was never paid and gives nothing.
#pragma once

#include "rules/Actions/TileOrder.h"
#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class StopOrderAction : public TableAction {
  public:
    void Execute(ActionInfo& info) const override;

  protected:
    StopOrderAction(ActionId id, const TileOrder& order) : TableAction(id), order_(order) {}

  private:
    const TileOrder& order_;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
