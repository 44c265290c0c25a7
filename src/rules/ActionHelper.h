// The two steps every building action shares: turning a tile into a construction site, and giving a site
// its work and the action that started it.
#pragma once

#include "board/TileTypeId.h"

namespace Tremvoll::Kestrune::Logic {
class GridController;
class Player;
class TileInfo;
}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune::Logic::Actions {

class ActionBase;
struct ActionInfo;

class ActionHelper {
  public:
    // Sets the site type, updates the areas, sets up the construction, and, on the displayed player's
    // turn, plays the start of building.
    static void Construct(TileInfo& tile, Tiles::TileTypeId constructingTileType,
                          const ActionBase& constructionAction);
    // Work from the tile's present type (ConstructionWork tenths), the action remembered for the record and
    // the refund; the floating information refreshed.
    static void SetupConstruction(TileInfo& tile, const ActionBase& constructionAction);

    // The player every action acts for; executing with nobody at turn is a caller's fault and throws.
    static Player& CurrentPlayer();
    // The running game's board; an action that changes the board without one throws.
    static GridController& Board();
    // The tile of a tile action; posting one without a tile is a caller's fault and throws.
    static TileInfo& RequireTile(const ActionInfo& info);
    // Takes the action's cost on the post's tile from the current player's stock, without a lower bound.
    static void Pay(const ActionBase& action, const ActionInfo& info);
    // Gives the current player the full cost of the action that started a withdrawn order.
    static void Refund(const ActionBase& startingAction);
    // Sounds, feedback and effects are only for the turns of the displayed player.
    static bool IsDisplayPlayerTurn();
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
