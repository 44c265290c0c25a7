#include "board/AreaManager.h"

#include <stdexcept>

#include "board/GameState.h"
#include "board/GridController.h"
#include "board/TileTypeProvider.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Grid::GridCornerDirection;
using Grid::GridCornerState;
using Tiles::TileTypeId;
using Tiles::TileTypeProvider;

std::size_t IndexOf(const TileInfo& tile, const MapGrid& grid) {
    return static_cast<std::size_t>(tile.Row) + static_cast<std::size_t>(tile.Column) * grid.Rows();
}

bool IsWater(const TileInfo* tile) {
    return tile && tile->TileType() && tile->TileType()->IsWater;
}

bool IsCrossable(const TileInfo& tile, const PlayerResearchInfo& research) {
    const Tiles::TileType* type = tile.TileType();
    if (!type) return true;
    return (!type->IsForest || research.CanCrossForest) && (!type->IsMountain || research.CanCrossMountains);
}

}  // namespace

void Area::UpdateTileStats() {
    Stats.ResetForCatalogue();
    for (TileInfo* tile : Tiles)
        if (tile->TileType()) Stats.At(tile->TileType()->Id).push_back(tile);
}

void RoadArea::UpdateTileStats() {
    Stats.ResetForCatalogue();
    PrimaryCorners.clear();
    SecondaryCorners.clear();
    TertiaryCorners.clear();
    for (MapCorner* corner : Corners) {
        const TileInfo* tile = corner->ConnectedTiles().Get(GridCornerDirection::NorthEast);
        if (!tile || !tile->TileType()) continue;
        Stats.At(tile->TileType()->Id).push_back(corner);
        switch (tile->TileType()->RoadType) {
            case GridCornerState::Primary:
                PrimaryCorners.push_back(corner);
                break;
            case GridCornerState::Secondary:
                SecondaryCorners.push_back(corner);
                break;
            case GridCornerState::Tertiary:
                TertiaryCorners.push_back(corner);
                break;
            case GridCornerState::Empty:
                break;
        }
    }
}

const MapGrid& AreaManager::Board() const {
    const MapGrid* grid = controller_->Grid();
    if (!grid) throw std::logic_error("the area manager was asked before the board was created");
    return *grid;
}

void AreaManager::Update() {
    // Brings the signature up to the board as it stands whether or not it matched.
    if (MatchBoard(areasSignature_, true) && areasCurrent_) return;
    UpdateGlobalStats();
    UpdateAreas();
    UpdateRoadAreas();
    areasCurrent_ = true;
}

bool AreaManager::MatchBoard(std::vector<std::uintptr_t>& signature, bool fill) {
    const MapGrid& grid = Board();
    const auto& players = Game::Players();
    const std::size_t size = 2 + grid.Tiles().size() * 2 + grid.Corners().size() + players.size() * 2;
    bool same = signature.size() == size;
    if (!same) {
        if (!fill) return false;
        signature.assign(size, 0);
    }
    // No tile or corner has changed on any board since the signature last held this one.
    const std::uint64_t revision = TileInfo::BoardRevision();
    const bool boardStands = same && signatureRevision_ == revision;
    bool changed = false;
    std::size_t at = 0;
    auto put = [&](std::uintptr_t word) {
        if (signature[at] != word) {
            same = false;
            if (fill) {
                signature[at] = word;
                changed = true;
            }
        }
        ++at;
    };
    put(reinterpret_cast<std::uintptr_t>(&grid));
    put(static_cast<std::uintptr_t>(grid.Columns()) << 16 | static_cast<std::uintptr_t>(grid.Rows()));
    for (const auto& player : players) {
        const PlayerResearchInfo research(*player);
        put(reinterpret_cast<std::uintptr_t>(player.get()));
        put(static_cast<std::uintptr_t>(research.CanBuildShips) | std::uintptr_t{research.CanCrossMountains} << 1 |
            std::uintptr_t{research.CanCrossForest} << 2);
    }
    if (!boardStands) {
        for (const TileInfo* tile : grid.Tiles()) {
            put(reinterpret_cast<std::uintptr_t>(tile->TileType()));
            put(reinterpret_cast<std::uintptr_t>(tile->Owner()));
        }
        for (const MapCorner* corner : grid.Corners()) put(reinterpret_cast<std::uintptr_t>(corner->Owner));
    }
    if (same || fill) signatureRevision_ = revision;
    if (changed) ++signatureVersion_;
    return same;
}

void AreaManager::Invalidate() {
    areasCurrent_ = false;
    distancesCurrent_ = false;
    signatureRevision_ = NoRevision;
}

void AreaManager::UpdateGlobalStats() {
    areasCurrent_ = false;
    const MapGrid& grid = Board();
    std::vector<const Player*> keys{&Player::None()};
    for (const auto& player : Game::Players()) keys.push_back(player.get());
    if (HasKeys(GlobalStats, keys)) {
        for (const Player* key : keys) GlobalStats.At(key).ResetForCatalogue();
    } else {
        GlobalStats.clear();
        for (const Player* key : keys) GlobalStats.Add(key, TileTypeLists<TileInfo>::ForCatalogue());
    }
    for (TileInfo* tile : grid.Tiles()) {
        if (!tile->TileType()) continue;
        const Player* owner = tile->Owner() ? tile->Owner() : &Player::None();
        // A tile of a player who left the seat list counts for nobody.
        if (auto* lists = GlobalStats.Find(owner)) lists->At(tile->TileType()->Id).push_back(tile);
    }
}

void AreaManager::UpdateAreas() {
    areasCurrent_ = false;
    std::vector<const Player*> keys;
    for (const auto& player : Game::Players()) keys.push_back(player.get());
    if (!HasKeys(Areas, keys)) {
        Areas.clear();
        for (const Player* key : keys) Areas.Add(key, {});
    }
    for (const auto& player : Game::Players()) FindPlayerAreas(*player, Areas.At(player.get()), scratchVisited_);
}

void AreaManager::UpdateRoadAreas() {
    areasCurrent_ = false;
    for (TileInfo* tile : Board().Tiles()) tile->RoadAreaId = -1;
    std::vector<const Player*> keys;
    for (const auto& player : Game::Players()) keys.push_back(player.get());
    if (!HasKeys(RoadAreas, keys)) {
        RoadAreas.clear();
        for (const Player* key : keys) RoadAreas.Add(key, {});
    }
    for (const auto& player : Game::Players()) FindPlayerRoadAreas(*player, RoadAreas.At(player.get()), scratchVisited_);
}

std::vector<TileInfo*> AreaManager::GetPlayerSourceBuildings(const Player& player) const {
    const TileTypeLists<TileInfo>& lists = GlobalStats.At(&player);
    const auto& types = TileTypeProvider::Types();
    std::vector<TileInfo*> sources;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (!types[i]->IsTerritorySource) continue;
        const auto& tiles = lists.EntryAt(i).second;
        sources.insert(sources.end(), tiles.begin(), tiles.end());
    }
    return sources;
}

std::vector<Area> AreaManager::FindPlayerAreas(const Player& player) const {
    std::vector<Area> result;
    std::vector<char> visited;
    FindPlayerAreas(player, result, visited);
    return result;
}

void AreaManager::FindPlayerAreas(const Player& player, std::vector<Area>& result, std::vector<char>& visited) const {
    const MapGrid& grid = Board();
    visited.assign(grid.Tiles().size(), 0);
    std::size_t count = 0;
    for (TileInfo* source : GetPlayerSourceBuildings(player)) {
        if (visited[IndexOf(*source, grid)]) continue;
        visited[IndexOf(*source, grid)] = 1;
        if (count == result.size()) result.emplace_back();
        Area& area = result[count++];
        area.Tiles.clear();
        area.Tiles.push_back(source);
        for (std::size_t next = 0; next < area.Tiles.size(); ++next) {
            for (TileInfo* neighbor : area.Tiles[next]->Neighbors()) {
                char& mark = visited[IndexOf(*neighbor, grid)];
                if (mark || neighbor->Owner() != &player) continue;
                mark = 1;
                area.Tiles.push_back(neighbor);
            }
        }
        area.UpdateTileStats();
    }
    result.resize(count);
}

std::vector<RoadArea> AreaManager::FindPlayerRoadAreas(const Player& player) const {
    std::vector<RoadArea> result;
    std::vector<char> visited;
    FindPlayerRoadAreas(player, result, visited);
    return result;
}

void AreaManager::FindPlayerRoadAreas(const Player& player, std::vector<RoadArea>& result,
                                      std::vector<char>& visited) const {
    const PlayerResearchInfo research(player);
    visited.assign(Board().Corners().size(), 0);
    auto visit = [&visited](const MapCorner& corner) {
        char& mark = visited[static_cast<std::size_t>(corner.Index)];
        const bool first = mark == 0;
        mark = 1;
        return first;
    };
    std::size_t count = 0;
    std::int32_t nextId = 0;
    for (TileInfo* source : GetPlayerSourceBuildings(player)) {
        MapCorner* start = source->GetCorner(GridCornerDirection::SouthWest);
        if (!visit(*start)) continue;
        // The start corner is taken whoever owns it; only the corners reached from it must be the player's.
        if (count == result.size()) result.emplace_back();
        RoadArea& area = result[count++];
        area.Corners.clear();
        area.Corners.push_back(start);
        for (std::size_t next = 0; next < area.Corners.size(); ++next) {
            MapCorner& corner = *area.Corners[next];
            for (const auto& [direction, edge] : corner.ConnectedEdges()) {
                if (!IsPassable(*edge, &player, research)) continue;
                MapCorner& other = edge->GetOppositeCorner(corner);
                if (other.Owner != &player || !visit(other)) continue;
                area.Corners.push_back(&other);
            }
        }
        area.Id = nextId++;
        for (MapCorner* corner : area.Corners)
            if (TileInfo* tile = corner->ConnectedTiles().Get(GridCornerDirection::NorthEast))
                tile->RoadAreaId = area.Id;
        area.UpdateTileStats();
    }
    result.resize(count);
}

bool AreaManager::IsPassable(const MapEdge& edge, const Player* player, const PlayerResearchInfo& research) {
    const TileInfo* north = edge.NorthTile();
    const TileInfo* south = edge.SouthTile();
    if (!north || !south) return false;
    if (!player || edge.WestCorner()->Owner != player || edge.EastCorner()->Owner != player) return false;
    if (IsWater(north) && IsWater(south)) {
        if (!research.CanBuildShips) return false;
        // Open sea: a water edge serves only where land touches one of its ends.
        if (AllIsWater(edge.EastCorner()->ConnectedTiles()) &&
            AllIsWater(edge.WestCorner()->ConnectedTiles()))
            return false;
    }
    return IsCrossable(*north, research) || IsCrossable(*south, research);
}

bool AreaManager::AllIsWater(const MapCorner::TileMap& tiles) {
    for (const auto& [direction, tile] : tiles)
        if (!IsWater(tile)) return false;
    return true;
}

void AreaManager::DistancesKey(std::vector<std::uintptr_t>& key) const {
    // Read off the areas' signature, which holds the board as it stands whenever this is asked.
    const std::size_t players = Game::Players().size();
    const std::size_t tilesAt = 2 + players * 2;
    key.clear();
    key.insert(key.end(), areasSignature_.begin(), areasSignature_.begin() + static_cast<std::ptrdiff_t>(tilesAt));
    const std::size_t tiles = Board().Tiles().size();
    for (std::size_t t = 0; t < tiles; ++t) {
        const auto* type = reinterpret_cast<const Tiles::TileType*>(areasSignature_[tilesAt + 2 * t]);
        const bool read = type && (type->IsTerritorySource || type->IsStorageBuilding ||
                                   type->Id == TileTypeId::Headquarters);
        key.push_back(read ? reinterpret_cast<std::uintptr_t>(type) : type ? 1 : 0);
        key.push_back(areasSignature_[tilesAt + 2 * t + 1]);
    }
}

void AreaManager::UpdateWithDistances() {
    Update();
    // Update has just read the board: the areas are current. The key is read off the signature alone.
    if (distancesCurrent_ && distancesVersion_ == signatureVersion_) return;
    distancesVersion_ = signatureVersion_;
    DistancesKey(scratchKey_);
    if (distancesCurrent_ && scratchKey_ == distancesKey_) return;
    DistancesPass(true);
}

void AreaManager::UpdateDistances() {
    // Current only when the global stats read below came from the board as it stands.
    const bool fresh = areasCurrent_ && MatchBoard(areasSignature_, false);
    if (fresh) {
        if (distancesCurrent_ && distancesVersion_ == signatureVersion_) return;
        distancesVersion_ = signatureVersion_;
        DistancesKey(scratchKey_);
        if (distancesCurrent_ && scratchKey_ == distancesKey_) return;
    }
    DistancesPass(fresh);
}

void AreaManager::DistancesPass(bool fresh) {
    distancesCurrent_ = fresh;
    if (fresh) distancesKey_.swap(scratchKey_);
    const MapGrid& grid = Board();
    const Neighbours& neighbours = NeighbourTable(grid);
    const std::vector<TileInfo*>& tiles = grid.Tiles();
    std::vector<const Player*> owners;
    owners.reserve(tiles.size());
    for (TileInfo* tile : tiles) owners.push_back(tile->Owner());

    const auto& players = Game::Players();
    // The areas of the last Update where it read this board: what FindPlayerAreas would find again.
    std::vector<std::vector<Area>> found;
    found.reserve(players.size());
    std::vector<const std::vector<Area>*> areas(players.size(), nullptr);
    scratchSteps_.resize(players.size());
    for (std::size_t p = 0; p < players.size(); ++p) {
        if (fresh) areas[p] = Areas.Find(players[p].get());
        if (!areas[p]) areas[p] = &found.emplace_back(FindPlayerAreas(*players[p]));
        RingsFromBorder(*players[p], *areas[p], grid, neighbours, owners, scratchSteps_[p]);
    }

    // One pass over the tiles for all players keeps the keys in player order.
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        TileInfo& tile = *tiles[index];
        DistanceInfo& distances = tile.Distances;
        distances.Clear();
        tile.UpdateDistancesProcessed = false;
        for (std::size_t p = 0; p < players.size(); ++p) {
            const std::int32_t d = scratchSteps_[p][index];
            if (d < 0) continue;
            tile.UpdateDistancesProcessed = true;
            if (owners[index] == players[p].get()) {
                distances.DistanceToPlayer.Set(players[p].get(), -d);
                distances.BorderDist = d;
            } else {
                distances.DistanceToPlayer.Set(players[p].get(), d);
                if (d < distances.EnemyDist) distances.EnemyDist = d;
            }
        }
    }

    for (std::size_t p = 0; p < players.size(); ++p)
        for (const Area& area : *areas[p]) UpdateAreaDistances(*players[p], area, grid, neighbours, owners);
}

const AreaManager::Neighbours& AreaManager::NeighbourTable(const MapGrid& grid) {
    // The table depends on the board's size alone.
    if (neighbourColumns_ == grid.Columns() && neighbourRows_ == grid.Rows()) return neighbours_;
    neighbours_.Offsets.assign(1, 0);
    neighbours_.Indexes.clear();
    for (const TileInfo* tile : grid.Tiles()) {
        for (const TileInfo* neighbor : tile->Neighbors())
            neighbours_.Indexes.push_back(static_cast<std::int32_t>(IndexOf(*neighbor, grid)));
        neighbours_.Offsets.push_back(static_cast<std::int32_t>(neighbours_.Indexes.size()));
    }
    neighbourColumns_ = grid.Columns();
    neighbourRows_ = grid.Rows();
    return neighbours_;
}

// Rings over arrays indexed like the grid's tile list, so that the walk touches no tile object: steps[i] is
// the ring of tile i, -1 where the rings from the player's border row never came.
void AreaManager::RingsFromBorder(const Player& player, const std::vector<Area>& areas, const MapGrid& grid,
                                  const Neighbours& neighbours, const std::vector<const Player*>& owners,
                                  std::vector<std::int32_t>& steps) {
    steps.assign(grid.Tiles().size(), -1);
    std::vector<std::int32_t>& ring = scratchRing_;
    std::vector<std::int32_t>& nextRing = scratchNextRing_;
    ring.clear();
    for (const Area& area : areas) {
        for (const TileInfo* tile : area.Tiles) {
            const auto index = IndexOf(*tile, grid);
            bool onBorder = false;
            for (std::int32_t n = neighbours.Offsets[index]; n < neighbours.Offsets[index + 1]; ++n)
                if (owners[static_cast<std::size_t>(neighbours.Indexes[n])] != &player) onBorder = true;
            if (!onBorder) continue;
            steps[index] = 0;
            ring.push_back(static_cast<std::int32_t>(index));
        }
    }
    for (std::int32_t d = 1; !ring.empty(); ++d) {
        nextRing.clear();
        for (const std::int32_t index : ring) {
            for (std::int32_t n = neighbours.Offsets[index]; n < neighbours.Offsets[index + 1]; ++n) {
                const std::int32_t next = neighbours.Indexes[n];
                if (steps[static_cast<std::size_t>(next)] >= 0) continue;
                steps[static_cast<std::size_t>(next)] = d;
                nextRing.push_back(next);
            }
        }
        ring.swap(nextRing);
    }
}

// The headquarters and storage distances of one area; BorderDist must be final.
void AreaManager::UpdateAreaDistances(const Player& player, const Area& area, const MapGrid& grid,
                                      const Neighbours& neighbours,
                                      const std::vector<const Player*>& owners) {
    const TileInfo* reference = nullptr;
    const auto& headquarters = area.Stats.At(TileTypeId::Headquarters);
    if (!headquarters.empty()) {
        reference = headquarters.front();
    } else {
        // The deepest tile; the later one wins a tie.
        for (const TileInfo* tile : area.Tiles)
            if (!reference || tile->Distances.BorderDist >= reference->Distances.BorderDist) reference = tile;
    }
    for (TileInfo* tile : area.Tiles)
        tile->Distances.HeadquarterDist = MapGrid::GetDistance(*reference, *tile);

    const std::vector<TileInfo*>& tiles = grid.Tiles();
    std::vector<char>& marked = scratchMarks_;
    marked.assign(tiles.size(), 0);
    std::vector<std::int32_t>& ring = scratchRing_;
    std::vector<std::int32_t>& nextRing = scratchNextRing_;
    ring.clear();
    const auto& types = TileTypeProvider::Types();
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (!types[i]->IsStorageBuilding) continue;
        for (TileInfo* tile : area.Stats.EntryAt(i).second) {
            const auto index = IndexOf(*tile, grid);
            marked[index] = 1;
            tile->Distances.StorageDist = 0;
            ring.push_back(static_cast<std::int32_t>(index));
        }
    }
    for (std::int32_t d = 1; !ring.empty(); ++d) {
        nextRing.clear();
        for (const std::int32_t index : ring) {
            for (std::int32_t n = neighbours.Offsets[index]; n < neighbours.Offsets[index + 1]; ++n) {
                const auto next = static_cast<std::size_t>(neighbours.Indexes[n]);
                if (marked[next] || owners[next] != &player) continue;
                marked[next] = 1;
                tiles[next]->Distances.StorageDist = d;
                nextRing.push_back(static_cast<std::int32_t>(next));
            }
        }
        ring.swap(nextRing);
    }
}

}  // namespace Tremvoll::Kestrune::Logic
