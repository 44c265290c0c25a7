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
    ReachTables& tables = reachTables_;
    // Only the tiles that the last pass over this board gave entries hold any.
    const bool filledKnown = tables.FilledGrid == &grid;
    for (TileInfo* tile : filledKnown ? tables.Filled : grid.Tiles()) {
        tile->TilesInReachFromHere.clear();
        tile->TilesDefendedFromHere.clear();
        tile->MilitaryBuildingsDefendHere.clear();
        tile->MilitaryBuildingsCanReachHere.clear();
        tile->MilitaryBuildingsInReachFromHere.clear();
    }
    tables.Filled.clear();
    tables.FilledGrid = &grid;
    // The grid's corner search with IsPassable2 and EdgeCost, over tables: per edge whether it is passable
    // and the owner of both its ends (none where they differ); the cost is asked with the start corner's
    // owner, not the building's.
    cornerGraph_.BuildFor(grid);
    const std::vector<MapEdge*>& edges = grid.Edges();
    const std::vector<MapCorner*>& corners = grid.Corners();
    const std::vector<TileInfo*>& tiles = grid.Tiles();
    const bool known = tables.Passable.size() == edges.size() && tables.Searches.size() == tiles.size();
    if (tables.CornerTileGrid != &grid) {
        tables.CornerTile.clear();
        for (const MapCorner* corner : corners)
            tables.CornerTile.push_back(corner->ConnectedTiles().Get(GridCornerDirection::NorthWest));
        tables.CornerTileGrid = &grid;
    }
    if (!known) {
        tables.Passable.assign(edges.size(), 0);
        tables.HeldBy.assign(edges.size(), nullptr);
        tables.Searches.assign(tiles.size(), {});
    }
    // A search reads nothing but these two tables within its reach: one that no changed edge comes near
    // finds what it found last time. The tiles of every edge that changed since the last pass:
    std::vector<const TileInfo*>& changed = tables.Changed;
    changed.clear();
    bool everything = !known;
    for (std::size_t e = 0; e < edges.size(); ++e) {
        const char passable = IsPassable2(*edges[e]);
        const Player* east = edges[e]->EastCorner()->Owner;
        const Player* heldBy = east && east == edges[e]->WestCorner()->Owner ? east : nullptr;
        if (passable == tables.Passable[e] && heldBy == tables.HeldBy[e]) continue;
        tables.Passable[e] = passable;
        tables.HeldBy[e] = heldBy;
        if (everything) continue;
        const TileInfo* tile = edges[e]->NorthTile() ? edges[e]->NorthTile() : edges[e]->SouthTile();
        if (!tile || changed.size() >= ReachTables::MostChanges)
            everything = true;
        else
            changed.push_back(tile);
    }
    std::vector<float>& distance = tables.Distance;
    std::vector<std::int32_t>& reachedBy = tables.ReachedBy;
    distance.assign(corners.size(), 0.0f);
    reachedBy.assign(corners.size(), -1);
    std::vector<std::int32_t>& work = reachedScratch_;

    std::int32_t search = 0;
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        TileInfo* building = tiles[t];
        ReachTables::Search& cached = tables.Searches[t];
        Player* owner = building->Owner();
        if (!owner || !IsTerritoryBuilding(*building)) {
            cached.Valid = false;
            continue;
        }
        const MapCorner& start = *building->GetCorner(GridCornerDirection::SouthEast);
        const float limit = ReachOf(*building, *owner);
        const Player* startOwner = start.Owner;
        bool reuse = !everything && cached.Valid && cached.Limit == limit && cached.StartOwner == startOwner;
        // A corner reached at cost d lies at most d corner steps away, and every step along an edge moves at
        // most half a tile: the tiles of the edges a search reads stand within this many tiles.
        const auto radius = static_cast<std::int32_t>(limit / 2.0f) + 4;
        for (std::size_t c = 0; reuse && c < changed.size(); ++c)
            if (MapGrid::GetDistance(*building, *changed[c]) <= radius) reuse = false;
        if (!reuse) {
            cached.Valid = true;
            cached.Limit = limit;
            cached.StartOwner = startOwner;
            std::vector<std::int32_t>& found = cached.Found;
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
                    if (!tables.Passable[edge]) continue;
                    const float stepCost = tables.HeldBy[edge] && tables.HeldBy[edge] != startOwner ? 2.0f : 1.0f;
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
        }
        const std::vector<std::int32_t>& found = cached.Found;
        const int defense = building->TileType()->DefenseDistance;
        tables.Filled.push_back(building);
        for (const std::int32_t index : found) {
            TileInfo* tile = tables.CornerTile[static_cast<std::size_t>(index)];
            if (!tile) continue;
            if (!IsWater(tile)) {
                building->TilesInReachFromHere.push_back(tile);
                if (tile->Owner() == owner && MapGrid::GetDistance(*building, *tile) <= defense) {
                    building->TilesDefendedFromHere.push_back(tile);
                    if (IsTerritoryBuilding(*tile)) {
                        if (tile->MilitaryBuildingsDefendHere.empty()) tables.Filled.push_back(tile);
                        tile->MilitaryBuildingsDefendHere.push_back(building);
                    }
                }
            }
            if (tile->Owner() != owner && IsTerritoryBuilding(*tile)) {
                if (tile->MilitaryBuildingsCanReachHere.empty()) tables.Filled.push_back(tile);
                tile->MilitaryBuildingsCanReachHere.push_back(building);
                building->MilitaryBuildingsInReachFromHere.push_back(tile);
            }
        }
    }
}

}  // namespace Tremvoll::Kestrune::Logic
