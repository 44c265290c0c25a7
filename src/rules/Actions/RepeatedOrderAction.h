// An order that the turn engine gives again at the end of each of the owner's turns. Started where there
// is no room, it waits unpaid until a later turn finds room.
#pragma once

#include "rules/Actions/TileOrder.h"
#include "rules/TableAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class RepeatedOrderAction : public TableAction {
  public:
    // Whether the tile has room for the order now; true for no tile.
    using CanOrderTest = bool (*)(const TileInfo* tile);

    // The full cost when there is room for the order, else nothing.
    ResourcesAmount GetCost(const TileInfo* tile) const override;
    void Execute(ActionInfo& info) const override;

  protected:
    RepeatedOrderAction(ActionId id, const TileOrder& order, CanOrderTest canOrder)
        : TableAction(id), order_(order), canOrder_(canOrder) {}

  private:
    const TileOrder& order_;
    CanOrderTest canOrder_;
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
