// Roads and storehouse distances of the grid controller.
#include <cstdint>
#include <vector>

#include "board/GridController.h"
#include "board/RoadGeneration/Generate.h"
#include "board/TechnologyId.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Grid::GridCornerDirection;
using Grid::GridCornerState;
using Grid::GridEdgeState;
using Research::TechnologyId;

bool HasRoadBuilding(const Player* player) {
    return player && player->HasResearched(TechnologyId::RoadBuilding);
}

bool IsWater(const TileInfo* tile) {
    return tile && tile->TileType() && tile->TileType()->IsWater;
}

bool IsBuilding(const TileInfo& tile) {
    return tile.TileType() && tile.TileType()->IsBuilding;
}

// The start corner of a road area; false when the area is not linked to a storehouse network. A promoted
// corner stays Primary until the next rebuild.
bool ChooseStartCorner(RoadArea& area) {
    if (!area.PrimaryCorners.empty()) return true;
    if (!area.SecondaryCorners.empty()) {
        area.SecondaryCorners.front()->State = GridCornerState::Primary;
        return true;
    }
    if (!area.TertiaryCorners.empty()) area.TertiaryCorners.front()->State = GridCornerState::Primary;
    return false;
}

// The edges of the area's corners in the order first met; `seen` is indexed by edge and left all false.
void EdgesOf(const RoadArea& area, std::vector<MapEdge*>& edges, std::vector<char>& seen) {
    edges.clear();
    for (const MapCorner* corner : area.Corners)
        for (const auto& [direction, edge] : corner->ConnectedEdges()) {
            char& mark = seen[static_cast<std::size_t>(edge->Index)];
            if (mark) continue;
            mark = 1;
            edges.push_back(edge);
        }
    for (const MapEdge* edge : edges) seen[static_cast<std::size_t>(edge->Index)] = 0;
}

// Road costs are sums of quarter steps; such a cost converts exactly without going through text.
Decimal CostAsDecimal(double cost) {
    const double quarters = cost * 4.0;
    if (quarters == static_cast<double>(static_cast<std::int64_t>(quarters)) && quarters > -1e12 && quarters < 1e12) {
        const auto whole = static_cast<std::int64_t>(quarters);
        return whole == 0 ? Decimal{} : Decimal(whole * 25, 2).Reduced();
    }
    return Decimal::FromDouble(cost);
}

// Not necessarily the area's player: a start corner is not owner-checked.
const Player* RoadPlayerOf(const RoadArea& area) {
    return area.Corners.empty() ? nullptr : area.Corners.front()->Owner;
}

void LayRoads(RoadArea& area, std::vector<MapEdge*>& edges, std::vector<char>& seen) {
    const bool linked = ChooseStartCorner(area);
    EdgesOf(area, edges, seen);
    const Player* player = RoadPlayerOf(area);
    const PlayerResearchInfo research = player ? PlayerResearchInfo(*player) : PlayerResearchInfo();
    Grid::RoadGeneration::Generate::GeneratePaths3<TileInfo>(
        edges, area.Corners,
        [player, &research](const MapEdge& edge) { return AreaManager::IsPassable(edge, player, research); },
        HasRoadBuilding(player));
    if (!linked)
        for (MapCorner* corner : area.Corners) corner->Cost = -1.0;
}

// Everything the roads of an area are laid from, apart from the edges' fixed cost variations: its corners in
// order with the type of the tile each stands for, which of their edges the road player may use, and that
// player with its road building.
void RoadInputOf(const RoadArea& area, std::vector<std::uintptr_t>& words) {
    const Player* player = RoadPlayerOf(area);
    const PlayerResearchInfo research = player ? PlayerResearchInfo(*player) : PlayerResearchInfo();
    words.push_back(reinterpret_cast<std::uintptr_t>(player));
    words.push_back(std::uintptr_t{HasRoadBuilding(player)} | area.Corners.size() << 1);
    for (const MapCorner* corner : area.Corners) {
        const TileInfo* tile = corner->ConnectedTiles().Get(GridCornerDirection::NorthEast);
        words.push_back(reinterpret_cast<std::uintptr_t>(tile ? tile->TileType() : nullptr));
        std::uintptr_t word = static_cast<std::uintptr_t>(corner->Index) << 8;
        int bit = 0;
        for (const auto& [direction, edge] : corner->ConnectedEdges())
            word |= std::uintptr_t{AreaManager::IsPassable(*edge, player, research)} << bit++;
        words.push_back(word);
    }
}

}  // namespace

void GridController::UpdatePaths() {
    MapGrid& grid = *grid_;
    areaManager_.Update();

    // A player whose road areas read what they read last time keeps the roads laid then: an area writes
    // only its own corners and the edges between them. Only when no corner stood in two players' areas,
    // else the later area overwrote the earlier one's.
    PathsCache& cache = pathsCache_;
    const bool known = cache.Grid == &grid && cache.Players.size() == areaManager_.RoadAreas.size();
    if (!known) {
        cache.Grid = &grid;
        cache.Players.assign(areaManager_.RoadAreas.size(), {});
    }
    cache.KeptCorners.assign(grid.Corners().size(), 0);
    cache.KeptEdges.assign(grid.Edges().size(), 0);
    cache.Claimed.assign(grid.Corners().size(), 0);
    std::vector<char>& keep = cache.Keep;
    keep.assign(areaManager_.RoadAreas.size(), 0);
    bool shared = false;
    std::vector<std::uintptr_t>& words = cache.Scratch;
    std::size_t p = 0;
    for (const auto& [player, areas] : areaManager_.RoadAreas) {
        words.clear();
        words.push_back(reinterpret_cast<std::uintptr_t>(player));
        for (const RoadArea& area : areas) {
            RoadInputOf(area, words);
            for (const MapCorner* corner : area.Corners) {
                std::int32_t& claim = cache.Claimed[static_cast<std::size_t>(corner->Index)];
                if (claim != 0 && claim != static_cast<std::int32_t>(p) + 1) shared = true;
                claim = static_cast<std::int32_t>(p) + 1;
            }
        }
        PathsCache::Seat& seat = cache.Players[p];
        keep[p] = known && seat.Valid && seat.Input == words;
        seat.Input.swap(words);
        seat.Valid = true;
        ++p;
    }
    if (shared) {
        for (PathsCache::Seat& seat : cache.Players) seat.Valid = false;
        keep.assign(keep.size(), 0);
    }
    p = 0;
    for (const auto& [player, areas] : areaManager_.RoadAreas) {
        if (!keep[p++]) continue;
        for (const RoadArea& area : areas)
            for (const MapCorner* corner : area.Corners) {
                cache.KeptCorners[static_cast<std::size_t>(corner->Index)] = 1;
                for (const auto& [direction, edge] : corner->ConnectedEdges())
                    cache.KeptEdges[static_cast<std::size_t>(edge->Index)] = 1;
            }
    }

    for (MapCorner* corner : grid.Corners()) {
        if (cache.KeptCorners[static_cast<std::size_t>(corner->Index)]) continue;
        corner->State = GridCornerState::Empty;
        corner->Cost = -1.0;
    }
    for (MapEdge* edge : grid.Edges())
        if (!cache.KeptEdges[static_cast<std::size_t>(edge->Index)]) edge->State = GridEdgeState::Empty;
    for (TileInfo* tile : grid.Tiles()) {
        MapCorner& corner = *tile->GetCorner(GridCornerDirection::SouthWest);
        if (cache.KeptCorners[static_cast<std::size_t>(corner.Index)]) continue;
        corner.State = IsBuilding(*tile) ? tile->TileType()->RoadType : GridCornerState::Empty;
    }

    std::vector<MapEdge*> edges;
    std::vector<char> seen(grid.Edges().size(), 0);
    p = 0;
    for (auto& [player, areas] : areaManager_.RoadAreas) {
        if (keep[p++]) continue;
        for (RoadArea& area : areas) LayRoads(area, edges, seen);
    }

    for (TileInfo* tile : grid.Tiles()) {
        const MapCorner& corner = *tile->GetCorner(GridCornerDirection::SouthWest);
        // A kept corner's tile keeps the distance its cost and type gave.
        if (cache.KeptCorners[static_cast<std::size_t>(corner.Index)]) {
        } else if (corner.Cost == -1.0) {
            const bool autonomous = tile->TileType() && tile->TileType()->IsAutonomous;
            tile->StorehouseDistance = autonomous ? Decimal::One : Decimal::MinusOne;
        } else {
            // Road costs are sums of quarter steps: exact as decimals.
            tile->StorehouseDistance = CostAsDecimal(corner.Cost);
        }
        if (IsBuilding(*tile)) {
            const bool stone = HasRoadBuilding(tile->Owner()) && (corner.State == GridCornerState::Primary ||
                                                                  corner.State == GridCornerState::Secondary);
            hooks_->SetStoneRoad(*tile, stone);
        }
    }

    for (MapEdge* edge : grid.Edges()) {
        if (edge->State == GridEdgeState::Empty)
            hooks_->SetRoad(*edge, false, false, false);
        else if (IsWater(edge->NorthTile()) && IsWater(edge->SouthTile()))
            hooks_->SetRoad(*edge, true, false, true);
        else if (edge->State == GridEdgeState::Primary)
            hooks_->SetRoad(*edge, true, HasRoadBuilding(edge->EastCorner()->Owner), false);
        else
            hooks_->SetRoad(*edge, true, false, false);
    }
}

}  // namespace Tremvoll::Kestrune::Logic
