// Water regions and expedition targets of the grid controller.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>

#include "board/GridController.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Tiles::TileTypeId;

bool IsWater(const TileInfo& tile) {
    return tile.TileType() && tile.TileType()->IsWater;
}

// Looks only at the ring around the tile. A territory building on the tile itself does not count.
bool HasTerritoryBuildingNeighbor(const TileInfo& tile) {
    for (const TileInfo* neighbor : tile.Neighbors())
        if (neighbor->TileType() && neighbor->TileType()->IsTerritoryBuilding) return true;
    return false;
}

// A tile without a type maps to None, so callers can compare ids without a null check.
Tiles::TileTypeId IdOf(const TileInfo& tile) {
    return tile.TileType() ? tile.TileType()->Id : TileTypeId::None;
}

// Best candidate found so far for one direction. A null Tile means that the direction has none.
struct Slot {
    std::int32_t Score = 0;
    std::int32_t Distance = std::numeric_limits<std::int32_t>::max();
    TileInfo* Tile = nullptr;
};

}  // namespace

// Flags each water tile by its index in the grid, then hands the flags to the overload that
// numbers the regions.
void GridController::UpdateWaterAreas() {
    const std::vector<TileInfo*>& tiles = grid_->Tiles();
    std::vector<char> water(tiles.size(), 0);
    for (std::size_t i = 0; i < tiles.size(); ++i) water[i] = IsWater(*tiles[i]) ? 1 : 0;
    UpdateWaterAreas(water);
}

// Flood-fills the flagged tiles into numbered regions and records the size of each. The flags must
// hold one entry per grid tile and are used up: all are zero on return. Tiles that are not flagged
// keep whatever WaterAreaId they had, so an id means something only on a tile that is water.
void GridController::UpdateWaterAreas(std::vector<char>& water) {
    MapGrid& grid = *grid_;
    WaterAreaSize.clear();
    const int columns = grid.Columns();
    const int rows = grid.Rows();
    std::int32_t nextId = 0;
    std::vector<std::int32_t> region;
    // The grid holds its tiles column by column, as the index counts them; a tile's neighbours are those of
    // the first ring around it. A region's tiles leave the flags as it takes them.
    const std::vector<TileInfo*>& tiles = grid.Tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!water[i]) continue;
        water[i] = 0;
        region.assign(1, static_cast<std::int32_t>(i));
        // The region doubles as the work queue and grows inside this loop. That is why it is
        // walked by index and the entry is copied out: push_back may move the storage.
        for (std::size_t next = 0; next < region.size(); ++next) {
            const std::int32_t at = region[next];
            tiles[static_cast<std::size_t>(at)]->WaterAreaId = nextId;
            // Undoes index = column * rows + row. With 10 rows, index 23 is column 2, row 3.
            const int column = at / rows;
            const int row = at % rows;
            for (const Grid::GridOffset& offset : Grid::GridNeighborOffsets::GetNeighborOffset(column, 1)) {
                const int c = column + offset.Column;
                const int r = row + offset.Row;
                // This test must come before the index is built: with 10 rows, column 2 and row -1
                // would give 19, a real tile in column 1.
                if (c < 0 || r < 0 || c >= columns || r >= rows) continue;
                const std::int32_t neighbor = c * rows + r;
                if (!water[static_cast<std::size_t>(neighbor)]) continue;
                // Cleared on queueing, not on visiting, so a tile reached from two neighbours
                // enters once and the region's size stays a true count.
                water[static_cast<std::size_t>(neighbor)] = 0;
                region.push_back(neighbor);
            }
        }
        WaterAreaSize.Add(nextId, static_cast<std::int32_t>(region.size()));
        ++nextId;
    }
}

// Returns the water tiles of each region that touches the port, paired with their distance from
// it. A port between two regions gets both; one with no water beside it gets an empty list. Relies
// on ids set by UpdateWaterAreas.
std::vector<std::pair<TileInfo*, std::int32_t>> GridController::GetConnectedWaterArea(
    const TileInfo& portTile) const {
    std::vector<std::int32_t> ids;
    for (const TileInfo* neighbor : portTile.Neighbors())
        if (IsWater(*neighbor) && std::find(ids.begin(), ids.end(), neighbor->WaterAreaId) == ids.end())
            ids.push_back(neighbor->WaterAreaId);
    std::vector<std::pair<TileInfo*, std::int32_t>> water;
    if (ids.empty()) return water;
    for (TileInfo* tile : grid_->Tiles())
        if (IsWater(*tile) && std::find(ids.begin(), ids.end(), tile->WaterAreaId) != ids.end())
            water.emplace_back(tile, MapGrid::GetDistance(*tile, portTile));
    return water;
}

// Collects the tiles next to the connected water. Distance is that of the water tile, not of the
// candidate. Duplicates are dropped per tile and distance, so a tile touching water at 3 and at 4
// appears twice.
std::vector<ExpeditionCandidate> GridController::CandidatesAround(const TileInfo& tile) const {
    std::vector<ExpeditionCandidate> candidates;
    std::set<std::pair<const TileInfo*, std::int32_t>> seen;
    for (const auto& [water, distance] : GetConnectedWaterArea(tile))
        for (TileInfo* neighbor : water->Neighbors())
            if (seen.emplace(neighbor, distance).second) candidates.push_back({neighbor, distance});
    return candidates;
}

ExpeditionDirections GridController::GetExpeditionDirections(const TileInfo* expeditionStart) const {
    if (!expeditionStart) return {};
    const Player* owner = expeditionStart->Owner();
    std::vector<ExpeditionCandidate> kept;
    for (const ExpeditionCandidate& candidate : CandidatesAround(*expeditionStart)) {
        const TileInfo& tile = *candidate.Tile;
        // An owned tile qualifies only if it belongs to the start's owner and has no road area.
        const bool free = !tile.Owner() || (tile.Owner() == owner && tile.RoadAreaId() == -1);
        if (free && IdOf(tile) == TileTypeId::Grassland && !IsBorderTile(tile) &&
            !HasTerritoryBuildingNeighbor(tile))
            kept.push_back(candidate);
    }
    return SortExpeditionCandidates(kept, *expeditionStart);
}

// Keeps the best candidate per direction; directions without one are left out of the result.
ExpeditionDirections GridController::SortExpeditionCandidates(
    const std::vector<ExpeditionCandidate>& candidates, const TileInfo& referenceTile) const {
    std::array<Slot, 4> slots{};
    for (const ExpeditionCandidate& candidate : candidates) {
        // Offset-space differences; normalising them would not change which one is larger.
        const int dx = candidate.Tile->Column - referenceTile.Column;
        const int dy = candidate.Tile->Row - referenceTile.Row;
        ExpeditionDirection direction;
        // The larger difference decides, and a tie goes to the column axis: dx -2, dy 2 is West,
        // while dx 1, dy -3 is North.
        if (std::abs(dx) < std::abs(dy))
            direction = dy < 0 ? ExpeditionDirection::North : ExpeditionDirection::South;
        else
            direction = dx < 0 ? ExpeditionDirection::West : ExpeditionDirection::East;
        const std::int32_t score = GetCandidateScore(candidate, referenceTile.Owner());
        Slot& slot = slots[static_cast<std::size_t>(direction)];
        // Scores start at 1, so the first candidate always beats an empty slot. On equal scores
        // the nearer water wins, and on a full tie the earlier candidate stays.
        if (score > slot.Score || (score == slot.Score && candidate.Distance < slot.Distance))
            slot = {score, candidate.Distance, candidate.Tile};
    }
    ExpeditionDirections directions;
    for (const ExpeditionDirection direction : {ExpeditionDirection::North, ExpeditionDirection::East,
                                                ExpeditionDirection::South, ExpeditionDirection::West})
        if (TileInfo* tile = slots[static_cast<std::size_t>(direction)].Tile) directions.Add(direction, tile);
    return directions;
}

// Own tiles score 1 to 3, others 4 to 12. The bands 4-6, 7-9 and 10-12 do not overlap, so distance
// from the owner outranks distance over water: D 3 with d 1 gives 7, D 2 with d 6 gives 6.
std::int32_t GridController::GetCandidateScore(const ExpeditionCandidate& candidate, const Player* owner) {
    const TileInfo& tile = *candidate.Tile;
    const std::int32_t d = candidate.Distance;
    if (owner && tile.Owner() == owner) return d >= 5 ? 3 : d >= 3 ? 2 : 1;
    // A tile that the owner's distance pass never reached lies far from the owner's border.
    const std::int32_t* found = owner ? tile.Distances().DistanceToPlayer.Find(owner) : nullptr;
    const std::int32_t D = found ? *found : DistanceInfo::Unreached;
    const std::int32_t byWater = d >= 5 ? 2 : d >= 3 ? 1 : 0;
    if (D >= 5) return 10 + byWater;
    if (D >= 3) return 7 + byWater;
    return 4 + byWater;
}

// Searches the other way round, from the target over its water to the player's ready expeditions,
// nearest first. A null player gets no results.
std::vector<TileInfo*> GridController::GetExpeditionsInReach(const TileInfo& expeditionTarget,
                                                             const Player* player) const {
    if (!expeditionTarget.IsVisibleTo(player) || HasTerritoryBuildingNeighbor(expeditionTarget) ||
        IsBorderTile(expeditionTarget))
        return {};
    std::vector<ExpeditionCandidate> kept;
    for (const ExpeditionCandidate& candidate : CandidatesAround(expeditionTarget)) {
        const TileTypeId id = IdOf(*candidate.Tile);
        if (player && candidate.Tile->Owner() == player &&
            (id == TileTypeId::ExpeditionReady || id == TileTypeId::PortExpeditionReady))
            kept.push_back(candidate);
    }
    // The stable sort leaves candidates at equal distance in the order they were found, which
    // keeps the result repeatable.
    std::stable_sort(
        kept.begin(), kept.end(),
        [](const ExpeditionCandidate& a, const ExpeditionCandidate& b) { return a.Distance < b.Distance; });
    std::vector<TileInfo*> tiles;
    tiles.reserve(kept.size());
    for (const ExpeditionCandidate& candidate : kept) tiles.push_back(candidate.Tile);
    return tiles;
}

bool GridController::IsBorderTile(const TileInfo& tile) const {
    return tile.Column == 0 || tile.Row == 0 || tile.Column == grid_->Columns() - 1 ||
           tile.Row == grid_->Rows() - 1;
}

}  // namespace Tremvoll::Kestrune::Logic
