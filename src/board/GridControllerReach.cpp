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
    // The grid's corner search with IsPassable2 and EdgeCost, over tables: per edge whether it is passable
    // and the owner of both its ends (none where they differ); the cost is asked with the start corner's
    // owner, not the building's.
    cornerGraph_.BuildFor(grid);
    const std::vector<MapEdge*>& edges = grid.Edges();
    const std::vector<MapCorner*>& corners = grid.Corners();
    std::vector<char> passable(edges.size());
    std::vector<const Player*> heldBy(edges.size());
    for (std::size_t e = 0; e < edges.size(); ++e) {
        passable[e] = IsPassable2(*edges[e]);
        const Player* east = edges[e]->EastCorner()->Owner;
        heldBy[e] = east && east == edges[e]->WestCorner()->Owner ? east : nullptr;
    }
    std::vector<float> distance(corners.size(), 0.0f);
    std::vector<std::int32_t> reachedBy(corners.size(), -1);
    std::vector<std::int32_t>& work = reachedScratch_;
    std::vector<std::int32_t> found;

    std::int32_t search = 0;
    for (TileInfo* building : grid.Tiles()) {
        Player* owner = building->Owner();
        if (!owner || !IsTerritoryBuilding(*building)) continue;
        const MapCorner& start = *building->GetCorner(GridCornerDirection::SouthEast);
        const float limit = ReachOf(*building, *owner);
        const Player* startOwner = start.Owner;
        ++search;
        work.assign(1, start.Index);
        found.clear();
        distance[static_cast<std::size_t>(start.Index)] = 0.0f;
        reachedBy[static_cast<std::size_t>(start.Index)] = search;
        // A corner reached again more cheaply is appended once more, so that its cheaper cost spreads on.
        for (std::size_t next = 0; next < work.size(); ++next) {
            const auto at = static_cast<std::size_t>(work[next]);
            for (std::int32_t n = cornerGraph_.Offsets[at]; n < cornerGraph_.Offsets[at + 1]; ++n) {
                const auto edge = static_cast<std::size_t>(cornerGraph_.Edges[static_cast<std::size_t>(n)]);
                if (!passable[edge]) continue;
                const float stepCost = heldBy[edge] && heldBy[edge] != startOwner ? 2.0f : 1.0f;
                const float d = stepCost + distance[at];
                if (d > limit) continue;
                const std::int32_t across = cornerGraph_.Across[static_cast<std::size_t>(n)];
                const auto other = static_cast<std::size_t>(across);
                if (reachedBy[other] == search) {
                    if (d < distance[other]) {
                        distance[other] = d;
                        work.push_back(across);
                    }
                    continue;
                }
                reachedBy[other] = search;
                distance[other] = d;
                found.push_back(across);
                work.push_back(across);
            }
        }
        const int defense = building->TileType()->DefenseDistance;
        for (const std::int32_t index : found) {
            TileInfo* tile = corners[static_cast<std::size_t>(index)]->ConnectedTiles().Get(GridCornerDirection::NorthWest);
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
