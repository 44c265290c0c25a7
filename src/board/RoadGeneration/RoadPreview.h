// Roads for a board that has no territory yet (the map tool and its benchmark): every headquarters is a
// primary corner and one road area spans the whole board, so the network that joins the headquarters shows
// how the road generator runs over the land.
#pragma once

#include "board/MapGenerator.h"

namespace Tremvoll::Kestrune::Logic::Grid::RoadGeneration {

class RoadPreview {
  public:
    // Lays the roads that join all headquarters over land that a player without research may cross.
    static void JoinHeadquarters(MapGrid& grid);
    // An edge between two tiles of the board that are not both water, at least one of them neither forest
    // nor mountain: the road rule of a player who has researched nothing.
    static bool IsPassable(const GridEdge<TileInfo>& edge);
};

}  // namespace Tremvoll::Kestrune::Logic::Grid::RoadGeneration
