// What building on a tile needs of the board beyond the tile itself: setting a tile type with everything
// that follows from it, and bringing the areas up to date. The default asks the registered grid controller;
// without one it sets the type on the tile and leaves the areas alone. Tests may install their own.
#pragma once

#include "core/services/ServiceSlot.h"

namespace Tremvoll::Kestrune::Logic {
class TileInfo;
}

namespace Tremvoll::Kestrune::Logic::Tiles {
struct TileType;
}

namespace Tremvoll::Kestrune::Logic::Actions {

class ActionBoardHooks {
  public:
    virtual ~ActionBoardHooks() = default;

    static ActionBoardHooks& Current() { return ServiceSlot<ActionBoardHooks>::Get(); }
    // Must outlive its installation; null goes back to the default.
    static void Install(ActionBoardHooks* hooks) { ServiceSlot<ActionBoardHooks>::Install(hooks); }

    // GridController.SetTileType.
    virtual void SetTileType(TileInfo& tile, const Tiles::TileType& type);
    // AreaManager.Update of the grid controller.
    virtual void UpdateAreas();
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
