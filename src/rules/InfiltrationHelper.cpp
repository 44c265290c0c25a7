/*
 * Walks the roads outward from one corner of a tile, collects the tiles beside them, then widens
 * that list around territory buildings. Both passes gather into a TileList, so a tile met twice
 * keeps its first place. Install offers the same search through the InfiltrationTargets interface.
 */
#include "rules/InfiltrationHelper.h"

#include <deque>
#include <unordered_set>
#include <utility>

#include "board/InfiltrationTargets.h"
#include "board/TileInfo.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Corner = Grid::GridCorner<TileInfo>;

// A list in the order of first arrival; the set only answers whether a tile is in it.
class TileList {
  public:
    // Null is dropped here, so the road walk can pass either side of an edge unchecked.
    void Add(TileInfo* tile) {
        if (tile && seen_.insert(tile).second) tiles_.push_back(tile);
    }
    bool Contains(TileInfo* tile) const { return seen_.contains(tile); }
    // Moves the tiles out but leaves the set filled, so this must be the last call on a list.
    std::vector<TileInfo*> Take() { return std::move(tiles_); }

  private:
    std::vector<TileInfo*> tiles_;
    std::unordered_set<const TileInfo*> seen_;
};

class Targets final : public InfiltrationTargets {
  public:
    std::vector<TileInfo*> GetInfiltrateTiles(TileInfo& tile) override {
        return InfiltrationHelper::GetInfiltrateTiles(tile);
    }
};

}  // namespace

std::vector<TileInfo*> InfiltrationHelper::GetInfiltrateTiles(TileInfo& tile) {
    return AddTerritoryBuildingNeighbors(GetByRoadConnectedTiles(tile, MaxRoadSteps));
}

std::vector<TileInfo*> InfiltrationHelper::GetByRoadConnectedTiles(TileInfo& tile, int maxDist) {
    TileList result;
    Corner* start = tile.GetCorner(Grid::GridCornerDirection::SouthWest);
    if (!start) return {};
    // Breadth first, so a corner is first queued at its shortest road distance; queued once, it is
    // expanded once, which finds the same tiles as expanding it again.
    std::deque<std::pair<Corner*, int>> queue{{start, 0}};
    // The start is marked too, or a ring of roads would queue it again.
    std::unordered_set<const Corner*> queued{start};
    while (!queue.empty()) {
        const auto [corner, distance] = queue.front();
        queue.pop_front();
        for (const auto& [direction, edge] : corner->ConnectedEdges()) {
            if (edge->State == Grid::GridEdgeState::Empty) continue;
            Corner& opposite = edge->GetOppositeCorner(*corner);
            // The limit stops queueing, not collecting: with maxDist 15, a corner at distance 15
            // queues nothing further, yet the tiles beside its road edges are still added below.
            if (distance + 1 <= maxDist && queued.insert(&opposite).second)
                queue.emplace_back(&opposite, distance + 1);
            result.Add(edge->NorthTile());
            result.Add(edge->SouthTile());
            if (opposite.ConnectedTiles().Contains(Grid::GridCornerDirection::NorthEast))
                result.Add(opposite.ConnectedTiles().Get(Grid::GridCornerDirection::NorthEast));
        }
    }
    return result.Take();
}

std::vector<TileInfo*> InfiltrationHelper::AddTerritoryBuildingNeighbors(
    const std::vector<TileInfo*>& tiles) {
    TileList result;
    for (TileInfo* tile : tiles) {
        result.Add(tile);
        const Tiles::TileType* type = tile->TileType();
        if (!type || !type->IsTerritoryBuilding || type->Id == Tiles::TileTypeId::BarracksConstructing)
            continue;
        // The loop runs over the tiles passed in, not over the result, so a territory building
        // that is found only as a neighbour does not spread further.
        for (TileInfo* neighbor : tile->Neighbors()) result.Add(neighbor);
    }
    return result.Take();
}

void InfiltrationHelper::Install() {
    // Static, so the object is still there after this returns and the installed pointer stays
    // valid.
    static Targets targets;
    InfiltrationTargets::Install(&targets);
}

}  // namespace Tremvoll::Kestrune::Logic
