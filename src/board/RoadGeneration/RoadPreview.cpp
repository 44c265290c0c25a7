/*
 * Sets up the corner states from the headquarters tiles and hands the whole grid to the road
 * generator, with IsPassable deciding which edges may carry road.
 */
#include "board/RoadGeneration/RoadPreview.h"

#include "board/RoadGeneration/Generate.h"
#include "board/TileInfo.h"

namespace Tremvoll::Kestrune::Logic::Grid::RoadGeneration {

namespace {

bool Crossable(const TileInfo& tile) {
    return !tile.TileType()->IsForest && !tile.TileType()->IsMountain;
}

}  // namespace

bool RoadPreview::IsPassable(const GridEdge<TileInfo>& edge) {
    const TileInfo* north = edge.NorthTile();
    const TileInfo* south = edge.SouthTile();
    if (!north || !south) return false;
    if (north->TileType()->IsWater && south->TileType()->IsWater) return false;
    // One open side is enough: an edge between forest and plain passes, one between forest and
    // mountain does not.
    return Crossable(*north) || Crossable(*south);
}

void RoadPreview::JoinHeadquarters(MapGrid& grid) {
    // Clear first, because the generator takes a leftover Primary, Secondary or Tertiary state as
    // another building to connect.
    for (GridCorner<TileInfo>* corner : grid.Corners()) corner->State = GridCornerState::Empty;
    for (TileInfo* tile : grid.Tiles())
        if (tile->TileType()->Id == Tiles::TileTypeId::Headquarters)
            tile->GetCorner(GridCornerDirection::SouthWest)->State = GridCornerState::Primary;
    Generate::GeneratePaths3<TileInfo>(grid.Edges(), grid.Corners(), &RoadPreview::IsPassable, false);
}

}  // namespace Tremvoll::Kestrune::Logic::Grid::RoadGeneration
