// Military reach of the grid controller: which tiles every military building reaches and defends.
#include <algorithm>

#include "board/GridController.h"
#include "board/TechnologyId.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Grid::GridCornerDirection;

bool IsTerritoryBuilding(const TileInfo& tile) {
    return tile.TileType() && tile.TileType()->IsTerritoryBuilding;
}

bool IsWater(const TileInfo* tile) {
    return tile && tile->TileType() && tile->TileType()->IsWater;
}

float ReachOf(const TileInfo& building, const Player& owner) {
    const int base = owner.HasResearched(Research::TechnologyId::Equipment) ? 10 : 8;
    return static_cast<float>(2 * (std::max(building.TileType()->TerritoryDistance - 3, 0) + base));
}

}  // namespace

float GridController::EdgeCost(const MapEdge& edge, const Player* player) {
    const Player* owner = edge.EastCorner()->Owner;
    return owner && owner == edge.WestCorner()->Owner && owner != player ? 2.0f : 1.0f;
}

bool GridController::IsPassable2(const MapEdge& edge) {
    if (!edge.NorthTile() || !edge.SouthTile()) return false;
    return !(IsWater(edge.NorthTile()) && IsWater(edge.SouthTile()));
}

void GridController::UpdateMilitaryReachability() {
    MapGrid& grid = *grid_;
    for (TileInfo* tile : grid.Tiles()) {
        tile->TilesInReachFromHere.clear();
        tile->TilesDefendedFromHere.clear();
        tile->MilitaryBuildingsDefendHere.clear();
        tile->MilitaryBuildingsCanReachHere.clear();
        tile->MilitaryBuildingsInReachFromHere.clear();
    }
    const MapGrid::PassableFunc passable = &GridController::IsPassable2;
    // The grid asks the cost with the start corner's owner, not the building's.
    const MapGrid::CostFunc cost = [](const MapEdge& edge, Player* player) { return EdgeCost(edge, player); };
    for (TileInfo* building : grid.Tiles()) {
        Player* owner = building->Owner();
        if (!owner || !IsTerritoryBuilding(*building)) continue;
        MapCorner& start = *building->GetCorner(GridCornerDirection::SouthEast);
        const int defense = building->TileType()->DefenseDistance;
        for (MapCorner* corner : grid.GetNeighbors(start, ReachOf(*building, *owner), passable, cost)) {
            TileInfo* tile = corner->ConnectedTiles().Get(GridCornerDirection::NorthWest);
            if (!tile) continue;
            if (!IsWater(tile)) {
                building->TilesInReachFromHere.push_back(tile);
                if (tile->Owner() == owner && MapGrid::GetDistance(*building, *tile) <= defense) {
                    building->TilesDefendedFromHere.push_back(tile);
                    if (IsTerritoryBuilding(*tile)) tile->MilitaryBuildingsDefendHere.push_back(building);
                }
            }
            if (tile->Owner() != owner && IsTerritoryBuilding(*tile)) {
                tile->MilitaryBuildingsCanReachHere.push_back(building);
                building->MilitaryBuildingsInReachFromHere.push_back(tile);
            }
        }
    }
}

}  // namespace Tremvoll::Kestrune::Logic
