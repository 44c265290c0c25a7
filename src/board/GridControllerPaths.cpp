// Roads and storehouse distances of the grid controller.
#include <cstdint>
#include <utility>
#include <vector>

#include "board/GridController.h"
#include "board/RoadGeneration/AreaRoadGraph.h"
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
    if (quarters == static_cast<double>(static_cast<std::int64_t>(quarters)) && quarters > -1e12 &&
        quarters < 1e12) {
        const auto whole = static_cast<std::int64_t>(quarters);
        return whole == 0 ? Decimal{} : Decimal(whole * 25, 2).Reduced();
    }
    return Decimal::FromDouble(cost);
}

// Not necessarily the area's player: a start corner is not owner-checked.
const Player* RoadPlayerOf(const RoadArea& area) {
    return area.Corners.empty() ? nullptr : area.Corners.front()->Owner;
}

// Whether each seat has road building, asked once a pass: the research is a hashed list.
class RoadBuilders {
  public:
    explicit RoadBuilders(std::vector<std::pair<const Player*, bool>>& known) : known_(known) {
        known_.clear();
    }
    bool Of(const Player* player) {
        if (!player) return false;
        for (const auto& [seat, builds] : known_)
            if (seat == player) return builds;
        known_.emplace_back(player, HasRoadBuilding(player));
        return known_.back().second;
    }

  private:
    std::vector<std::pair<const Player*, bool>>& known_;
};

// Per corner of the area, the edges its road player may cross.
void PassableEdgesOf(const RoadArea& area, const Grid::RoadGeneration::RoadBoard& board,
                     std::vector<std::uint8_t>& passable) {
    const Player* player = RoadPlayerOf(area);
    const PlayerResearchInfo research = player ? PlayerResearchInfo(*player) : PlayerResearchInfo();
    for (const MapCorner* corner : area.Corners)
        passable.push_back(board.PassableEdges(corner->Index, player, research));
}

void LayRoads(RoadArea& area, const std::uint8_t* passable, const Grid::RoadGeneration::RoadBoard& board,
              bool roadBuilding, Grid::RoadGeneration::AreaRoadGraph& graph,
              Grid::RoadGeneration::AreaRoadGraph::Queue& queue, std::vector<MapEdge*>& edges,
              std::vector<char>& seen) {
    const bool linked = ChooseStartCorner(area);
    if (graph.Load(board, area.Corners, passable)) {
        Grid::RoadGeneration::Generate::Lay(graph, queue, roadBuilding);
        graph.Store();
    } else {
        const Player* player = RoadPlayerOf(area);
        const PlayerResearchInfo research = player ? PlayerResearchInfo(*player) : PlayerResearchInfo();
        EdgesOf(area, edges, seen);
        Grid::RoadGeneration::Generate::GeneratePaths3<TileInfo>(
            edges, area.Corners,
            [player, &research](const MapEdge& edge) {
                return AreaManager::IsPassable(edge, player, research);
            },
            roadBuilding);
    }
    if (!linked)
        for (MapCorner* corner : area.Corners) corner->Cost = -1.0;
}

// Everything the roads of an area are laid from, apart from the edges' fixed cost variations: its corners in
// order with the type of the tile each stands for, which of their edges the road player may use, and that
// player with its road building.
void RoadInputOf(const RoadArea& area, const std::uint8_t* passable,
                 const Grid::RoadGeneration::RoadBoard& board, bool roadBuilding,
                 std::vector<std::uintptr_t>& words) {
    words.push_back(reinterpret_cast<std::uintptr_t>(RoadPlayerOf(area)));
    words.push_back(std::uintptr_t{roadBuilding} | area.Corners.size() << 1);
    for (const MapCorner* corner : area.Corners) {
        const std::int32_t tile = board.TileOf(corner->Index);
        words.push_back(reinterpret_cast<std::uintptr_t>(tile < 0 ? nullptr : board.Type(tile)));
        words.push_back(static_cast<std::uintptr_t>(corner->Index) << 8 | *passable++);
    }
}

}  // namespace

void GridController::UpdatePaths() {
    MapGrid& grid = *grid_;
    areaManager_.Update();
    cornerGraph_.BuildFor(grid);
    PathsCache& cache = pathsCache_;
    Grid::RoadGeneration::RoadBoard& board = cache.Board;
    board.Read(grid, cornerGraph_);
    RoadBuilders roadBuilders(cache.RoadBuilders);
    cache.Passable.clear();
    for (const auto& [player, areas] : areaManager_.RoadAreas)
        for (const RoadArea& area : areas) PassableEdgesOf(area, board, cache.Passable);

    // A player whose road areas read what they read last time keeps the roads laid then: an area writes
    // only its own corners and the edges between them. Only when no corner stood in two players' areas,
    // else the later area overwrote the earlier one's.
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
    const std::uint8_t* passable = cache.Passable.data();
    for (const auto& [player, areas] : areaManager_.RoadAreas) {
        words.clear();
        words.push_back(reinterpret_cast<std::uintptr_t>(player));
        for (const RoadArea& area : areas) {
            RoadInputOf(area, passable, board, roadBuilders.Of(RoadPlayerOf(area)), words);
            passable += area.Corners.size();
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
                for (auto k = cornerGraph_.Offsets[static_cast<std::size_t>(corner->Index)];
                     k < cornerGraph_.Offsets[static_cast<std::size_t>(corner->Index) + 1]; ++k)
                    cache.KeptEdges[static_cast<std::size_t>(
                        cornerGraph_.Edges[static_cast<std::size_t>(k)])] = 1;
            }
    }

    const auto& corners = grid.Corners();
    const auto& edges = grid.Edges();
    const auto& tiles = grid.Tiles();
    for (std::size_t c = 0; c < corners.size(); ++c) {
        if (cache.KeptCorners[c]) continue;
        corners[c]->State = GridCornerState::Empty;
        corners[c]->Cost = -1.0;
    }
    for (std::size_t e = 0; e < edges.size(); ++e)
        if (!cache.KeptEdges[e]) edges[e]->State = GridEdgeState::Empty;
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        const auto c = static_cast<std::size_t>(board.CornerOf(static_cast<std::int32_t>(t)));
        if (cache.KeptCorners[c]) continue;
        const Tiles::TileType* type = board.Type(static_cast<std::int32_t>(t));
        corners[c]->State = type && type->IsBuilding ? type->RoadType : GridCornerState::Empty;
    }

    if (cache.Seen.size() != edges.size()) cache.Seen.assign(edges.size(), 0);
    p = 0;
    passable = cache.Passable.data();
    for (auto& [player, areas] : areaManager_.RoadAreas) {
        const bool kept = keep[p++];
        for (RoadArea& area : areas) {
            if (!kept)
                LayRoads(area, passable, board, roadBuilders.Of(RoadPlayerOf(area)), cache.Roads, cache.Queue,
                         cache.Edges, cache.Seen);
            passable += area.Corners.size();
        }
    }

    for (std::size_t t = 0; t < tiles.size(); ++t) {
        TileInfo& tile = *tiles[t];
        const auto c = static_cast<std::size_t>(board.CornerOf(static_cast<std::int32_t>(t)));
        const MapCorner& corner = *corners[c];
        const Tiles::TileType* type = board.Type(static_cast<std::int32_t>(t));
        // A kept corner's tile keeps the distance its cost and type gave.
        if (cache.KeptCorners[c]) {
        } else if (corner.Cost == -1.0) {
            tile.StorehouseDistance = type && type->IsAutonomous ? Decimal::One : Decimal::MinusOne;
        } else {
            // Road costs are sums of quarter steps: exact as decimals.
            tile.StorehouseDistance = CostAsDecimal(corner.Cost);
        }
        if (type && type->IsBuilding) {
            const bool stone = roadBuilders.Of(tile.Owner()) && (corner.State == GridCornerState::Primary ||
                                                                 corner.State == GridCornerState::Secondary);
            hooks_->SetStoneRoad(tile, stone);
        }
    }

    for (std::size_t e = 0; e < edges.size(); ++e) {
        MapEdge& edge = *edges[e];
        const auto index = static_cast<std::int32_t>(e);
        if (edge.State == GridEdgeState::Empty)
            hooks_->SetRoad(edge, false, false, false);
        else if (board.IsWater(board.North(index)) && board.IsWater(board.South(index)))
            hooks_->SetRoad(edge, true, false, true);
        else if (edge.State == GridEdgeState::Primary)
            hooks_->SetRoad(edge, true, roadBuilders.Of(board.Owner(board.East(index))), false);
        else
            hooks_->SetRoad(edge, true, false, false);
    }
}

}  // namespace Tremvoll::Kestrune::Logic
