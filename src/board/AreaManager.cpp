#include "board/AreaManager.h"

#include <stdexcept>
#include <unordered_set>

#include "board/GameState.h"
#include "board/GridController.h"
#include "board/TileTypeProvider.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Grid::GridCornerDirection;
using Grid::GridCornerState;
using Tiles::TileTypeId;
using Tiles::TileTypeProvider;

template <class Element>
TileTypeLists<Element> EmptyLists() {
    TileTypeLists<Element> lists;
    const auto& types = TileTypeProvider::Types();
    lists.reserve(types.size());
    for (const Tiles::TileType* type : types) lists.Add(type->Id, {});
    return lists;
}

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
    Stats = EmptyLists<TileInfo>();
    for (TileInfo* tile : Tiles)
        if (tile->TileType()) Stats[tile->TileType()->Id].push_back(tile);
}

void RoadArea::UpdateTileStats() {
    Stats = EmptyLists<MapCorner>();
    PrimaryCorners.clear();
    SecondaryCorners.clear();
    TertiaryCorners.clear();
    for (MapCorner* corner : Corners) {
        const TileInfo* tile = corner->ConnectedTiles().Get(GridCornerDirection::NorthEast);
        if (!tile || !tile->TileType()) continue;
        Stats[tile->TileType()->Id].push_back(corner);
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
    UpdateGlobalStats();
    UpdateAreas();
    UpdateRoadAreas();
}

void AreaManager::UpdateGlobalStats() {
    const MapGrid& grid = Board();
    GlobalStats.clear();
    GlobalStats.Add(&Player::None(), EmptyLists<TileInfo>());
    for (const auto& player : Game::Players()) GlobalStats.Add(player.get(), EmptyLists<TileInfo>());
    for (TileInfo* tile : grid.Tiles()) {
        if (!tile->TileType()) continue;
        const Player* owner = tile->Owner() ? tile->Owner() : &Player::None();
        // A tile of a player who left the seat list counts for nobody.
        if (auto* lists = GlobalStats.Find(owner)) (*lists)[tile->TileType()->Id].push_back(tile);
    }
}

void AreaManager::UpdateAreas() {
    Areas.clear();
    for (const auto& player : Game::Players()) Areas.Add(player.get(), FindPlayerAreas(*player));
}

void AreaManager::UpdateRoadAreas() {
    for (TileInfo* tile : Board().Tiles()) tile->RoadAreaId = -1;
    RoadAreas.clear();
    for (const auto& player : Game::Players()) RoadAreas.Add(player.get(), FindPlayerRoadAreas(*player));
}

std::vector<TileInfo*> AreaManager::GetPlayerSourceBuildings(const Player& player) const {
    const TileTypeLists<TileInfo>& lists = GlobalStats.At(&player);
    std::vector<TileInfo*> sources;
    for (const auto& [id, tiles] : lists) {
        if (!TileTypeProvider::Get(id).IsTerritorySource) continue;
        sources.insert(sources.end(), tiles.begin(), tiles.end());
    }
    return sources;
}

std::vector<Area> AreaManager::FindPlayerAreas(const Player& player) const {
    const MapGrid& grid = Board();
    std::vector<char> visited(grid.Tiles().size(), 0);
    std::vector<Area> result;
    for (TileInfo* source : GetPlayerSourceBuildings(player)) {
        if (visited[IndexOf(*source, grid)]) continue;
        visited[IndexOf(*source, grid)] = 1;
        Area area;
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
        result.push_back(std::move(area));
    }
    return result;
}

std::vector<RoadArea> AreaManager::FindPlayerRoadAreas(const Player& player) const {
    const PlayerResearchInfo research(player);
    std::unordered_set<const MapCorner*> visited;
    std::vector<RoadArea> result;
    std::int32_t nextId = 0;
    for (TileInfo* source : GetPlayerSourceBuildings(player)) {
        MapCorner* start = source->GetCorner(GridCornerDirection::SouthWest);
        if (!visited.insert(start).second) continue;
        // The start corner is taken whoever owns it; only the corners reached from it must be the player's.
        RoadArea area;
        area.Corners.push_back(start);
        for (std::size_t next = 0; next < area.Corners.size(); ++next) {
            MapCorner& corner = *area.Corners[next];
            for (const auto& [direction, edge] : corner.ConnectedEdges()) {
                if (!IsPassable(*edge, &player, research)) continue;
                MapCorner& other = edge->GetOppositeCorner(corner);
                if (other.Owner != &player || !visited.insert(&other).second) continue;
                area.Corners.push_back(&other);
            }
        }
        area.Id = nextId++;
        for (MapCorner* corner : area.Corners)
            if (TileInfo* tile = corner->ConnectedTiles().Get(GridCornerDirection::NorthEast))
                tile->RoadAreaId = area.Id;
        area.UpdateTileStats();
        result.push_back(std::move(area));
    }
    return result;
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

void AreaManager::UpdateDistances() {
    const MapGrid& grid = Board();
    for (TileInfo* tile : grid.Tiles()) tile->Distances.Clear();
    for (const auto& player : Game::Players()) UpdatePlayerDistances(*player, grid);
}

void AreaManager::UpdatePlayerDistances(const Player& player, const MapGrid& grid) const {
    const std::vector<Area> areas = FindPlayerAreas(player);
    for (TileInfo* tile : grid.Tiles()) tile->UpdateDistancesProcessed = false;

    std::vector<TileInfo*> ring;
    for (const Area& area : areas) {
        for (TileInfo* tile : area.Tiles) {
            bool onBorder = false;
            for (const TileInfo* neighbor : tile->Neighbors())
                if (neighbor->Owner() != &player) onBorder = true;
            if (!onBorder) continue;
            tile->UpdateDistancesProcessed = true;
            tile->Distances.DistanceToPlayer.Set(&player, 0);
            tile->Distances.BorderDist = 0;
            ring.push_back(tile);
        }
    }

    std::vector<TileInfo*> nextRing;
    for (std::int32_t d = 1; !ring.empty(); ++d) {
        nextRing.clear();
        for (const TileInfo* tile : ring) {
            for (TileInfo* neighbor : tile->Neighbors()) {
                if (neighbor->UpdateDistancesProcessed) continue;
                neighbor->UpdateDistancesProcessed = true;
                DistanceInfo& distances = neighbor->Distances;
                if (neighbor->Owner() == &player) {
                    distances.DistanceToPlayer.Set(&player, -d);
                    distances.BorderDist = d;
                } else {
                    distances.DistanceToPlayer.Set(&player, d);
                    if (d < distances.EnemyDist) distances.EnemyDist = d;
                }
                nextRing.push_back(neighbor);
            }
        }
        ring.swap(nextRing);
    }

    std::vector<char> marked(grid.Tiles().size(), 0);
    for (const Area& area : areas) {
        const TileInfo* reference = nullptr;
        const auto& headquarters = area.Stats.At(TileTypeId::Headquarters);
        if (!headquarters.empty()) {
            reference = headquarters.front();
        } else {
            // The deepest tile; the later one wins a tie.
            for (const TileInfo* tile : area.Tiles)
                if (!reference || tile->Distances.BorderDist >= reference->Distances.BorderDist)
                    reference = tile;
        }
        for (TileInfo* tile : area.Tiles)
            tile->Distances.HeadquarterDist = MapGrid::GetDistance(*reference, *tile);

        ring.clear();
        for (const auto& [id, tiles] : area.Stats) {
            if (!TileTypeProvider::Get(id).IsStorageBuilding) continue;
            for (TileInfo* tile : tiles) {
                marked[IndexOf(*tile, grid)] = 1;
                tile->Distances.StorageDist = 0;
                ring.push_back(tile);
            }
        }
        for (std::int32_t d = 1; !ring.empty(); ++d) {
            nextRing.clear();
            for (const TileInfo* tile : ring) {
                for (TileInfo* neighbor : tile->Neighbors()) {
                    char& mark = marked[IndexOf(*neighbor, grid)];
                    if (mark || neighbor->Owner() != &player) continue;
                    mark = 1;
                    neighbor->Distances.StorageDist = d;
                    nextRing.push_back(neighbor);
                }
            }
            ring.swap(nextRing);
        }
    }
}

}  // namespace Tremvoll::Kestrune::Logic
