// Roads and storehouse distances of the grid controller.
#include <algorithm>
#include <cstdint>
#include <typeinfo>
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
bool ChooseStartCorner(const RoadArea& area, GridCornerState* states) {
    if (!area.PrimaryCorners.empty()) return true;
    if (!area.SecondaryCorners.empty()) {
        states[static_cast<std::size_t>(area.SecondaryCorners.front()->Index)] = GridCornerState::Primary;
        return true;
    }
    if (!area.TertiaryCorners.empty())
        states[static_cast<std::size_t>(area.TertiaryCorners.front()->Index)] = GridCornerState::Primary;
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

// How far ahead the sweeps over the scattered corner, edge and tile objects ask for their memory.
constexpr std::size_t PrefetchAhead = 12;

Decimal QuartersAsDecimal(std::int64_t quarters) {
    return quarters == 0 ? Decimal{} : Decimal(quarters * 25, 2).Reduced();
}

// Road costs are sums of quarter steps; such a cost converts exactly without going through text. The costs
// of a board lie within a few thousand quarters, whose decimals are made once.
Decimal CostAsDecimal(double cost) {
    constexpr std::int64_t Made = 4096;
    static const std::vector<Decimal> made = [] {
        std::vector<Decimal> decimals;
        for (std::int64_t quarters = 0; quarters < Made; ++quarters) decimals.push_back(QuartersAsDecimal(quarters));
        return decimals;
    }();
    const double quarters = cost * 4.0;
    if (quarters == static_cast<double>(static_cast<std::int64_t>(quarters)) && quarters > -1e12 &&
        quarters < 1e12) {
        const auto whole = static_cast<std::int64_t>(quarters);
        return whole >= 0 && whole < Made ? made[static_cast<std::size_t>(whole)] : QuartersAsDecimal(whole);
    }
    return Decimal::FromDouble(cost);
}

// What a tile's storehouse distance is made of: its corner's travel cost, or where the corner has none, -2
// for an autonomous tile and -1 for any other. Travel costs are never negative.
double DistanceKey(double cost, bool autonomous) {
    if (cost != -1.0) return cost;
    return autonomous ? -2.0 : -1.0;
}

Decimal DistanceOf(double key) {
    if (key == -2.0) return Decimal::One;
    if (key == -1.0) return Decimal::MinusOne;
    // Road costs are sums of quarter steps: exact as decimals.
    return CostAsDecimal(key);
}

// What each road player may build and cross, asked once a pass: the research is a hashed list. Bits: road
// building, ships, mountains, forest.
class RoadPlayers {
  public:
    explicit RoadPlayers(std::vector<std::pair<const Player*, std::uint8_t>>& known) : known_(known) {
        known_.clear();
    }
    std::uint8_t Bits(const Player* player) {
        if (!player) return 0;
        for (const auto& [seat, bits] : known_)
            if (seat == player) return bits;
        const PlayerResearchInfo research(*player);
        known_.emplace_back(player, static_cast<std::uint8_t>(HasRoadBuilding(player) | research.CanBuildShips << 1 |
                                                              research.CanCrossMountains << 2 |
                                                              research.CanCrossForest << 3));
        return known_.back().second;
    }
    bool RoadBuilding(const Player* player) { return Bits(player) & 1; }

  private:
    std::vector<std::pair<const Player*, std::uint8_t>>& known_;
};

// What `player` may cross by the bits of RoadPlayers.
PlayerResearchInfo ResearchOf(std::uint8_t bits) {
    PlayerResearchInfo research;
    research.CanBuildShips = bits >> 1 & 1;
    research.CanCrossMountains = bits >> 2 & 1;
    research.CanCrossForest = bits >> 3 & 1;
    return research;
}

// Everything the roads of an area are laid from, apart from the edges' fixed cost variations: its seat, its
// corners in order with the road classes of the tile each stands for, which of their edges the road player
// may use, and that player with its road building. A tile of another type with the same road classes lays
// the same roads: what else its type means reaches the layout through the edges alone.
void RoadInputOf(const Player* seat, const Player* roadPlayer, const std::int32_t* corners, std::size_t count,
                 const std::uint8_t* passable, const Grid::RoadGeneration::RoadBoard& board, bool roadBuilding,
                 std::vector<std::uintptr_t>& words) {
    words.push_back(reinterpret_cast<std::uintptr_t>(seat));
    words.push_back(reinterpret_cast<std::uintptr_t>(roadPlayer));
    words.push_back(std::uintptr_t{roadBuilding} | count << 1);
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t tile = board.TileOf(corners[i]);
        words.push_back(tile < 0 ? 0 : board.RoadKey(tile));
        words.push_back(static_cast<std::uintptr_t>(corners[i]) << 8 | passable[i]);
    }
}

}  // namespace

void GridController::UpdatePaths() {
    MapGrid& grid = *grid_;
    areaManager_.Update();
    cornerGraph_.BuildFor(grid);
    PathsCache& cache = pathsCache_;
    Grid::RoadGeneration::RoadBoard& board = cache.Board;
    if (cache.Grid != &grid) board.Forget();
    board.Read(grid, cornerGraph_, boardTables_.For(grid));
    const auto& corners = grid.Corners();
    const auto& edges = grid.Edges();
    const auto& tiles = grid.Tiles();
    const std::size_t cornerCount = corners.size();
    const std::size_t edgeCount = edges.size();

    const bool known = cache.Grid == &grid && cache.States.size() == cornerCount &&
                       cache.EdgeStates.size() == edgeCount;
    const bool written = cache.WrittenGrid == &grid && cache.WrittenStates.size() == cornerCount &&
                   cache.WrittenEdgeStates.size() == edgeCount && cache.WrittenDistances.size() == tiles.size();
    // Without what was written, the pass writes everything and reads nothing of these first.
    if (!written) {
        cache.WrittenStates.resize(cornerCount);
        cache.WrittenCosts.resize(cornerCount);
        cache.WrittenEdgeStates.resize(edgeCount);
        cache.WrittenDistances.resize(tiles.size());
    }
    if (!known) {
        cache.Grid = &grid;
        cache.Separate = false;
        // No area is kept: the sweeps below reset every corner and edge.
        cache.States.resize(cornerCount);
        cache.Costs.resize(cornerCount);
        cache.EdgeStates.resize(edgeCount);
        cache.LastAt.assign(cornerCount, 0);
        cache.LastStarts.clear();
        cache.LastInputs.clear();
        cache.LastInputStart.assign(1, 0);
        cache.LastAreaCorners.clear();
        cache.LastAreaStart.assign(1, 0);
        cache.Touch.assign(cornerCount, 0);
        cache.TouchMark = 0;
        cache.Records.clear();
        cache.LastRecords.clear();
    }

    // The corners that may read otherwise than last time: whose owner changed or that touch a tile whose type
    // changed, and their neighbours, as what an edge lets through reads both its ends and the tiles at both.
    const bool allChanged = !known || board.AllChanged();
    std::vector<char>& dirty = cache.Dirty;
    // What a corner's edges let through, as last asked: while the corner stays clean, the same for the same
    // road player with the same research.
    std::vector<PathsCache::PassableEntry>& passableOf = cache.PassableOf;
    if (allChanged) passableOf.assign(cornerCount, {});
    if (!allChanged) {
        dirty.assign(cornerCount, 0);
        auto around = [&](std::int32_t corner) {
            const auto c = static_cast<std::size_t>(corner);
            dirty[c] = 1;
            passableOf[c].Known = false;
            for (auto k = cornerGraph_.Offsets[c]; k < cornerGraph_.Offsets[c + 1]; ++k) {
                const auto across = static_cast<std::size_t>(cornerGraph_.Across[static_cast<std::size_t>(k)]);
                dirty[across] = 1;
                passableOf[across].Known = false;
            }
        };
        for (const std::int32_t corner : board.ChangedCorners()) around(corner);
        for (const std::int32_t tile : board.ChangedTiles()) {
            const std::int32_t* touching = board.CornersOfTile(tile);
            for (std::size_t k = 0; k < 6; ++k)
                if (touching[k] >= 0) around(touching[k]);
        }
    }
    RoadPlayers roadPlayers(cache.Research);
    auto sameResearch = [&](const Player* player) {
        if (!player) return true;
        const std::uint8_t bits = roadPlayers.Bits(player);
        for (const auto& [seat, was] : cache.LastResearch)
            if (seat == player) return was == bits;
        return false;
    };

    // Every road area in order with its corners.
    cache.Areas.clear();
    cache.AreaCorners.clear();
    cache.AreaStart.assign(1, 0);
    for (auto& [player, areas] : areaManager_.RoadAreas)
        for (RoadArea& area : areas) {
            cache.Areas.emplace_back(player, &area);
            cache.AreaCorners.insert(cache.AreaCorners.end(), area.Indexes.begin(), area.Indexes.end());
            cache.AreaStart.push_back(static_cast<std::uint32_t>(cache.AreaCorners.size()));
        }
    const std::size_t areaCount = cache.Areas.size();
    const std::int32_t* areaCorners = cache.AreaCorners.data();

    // An area is laid from its own corners alone when no other area holds one of them and no edge its player
    // may cross leads out of it; else the layout reads what earlier areas and passes left on the corners.
    if (known)
        for (const std::int32_t corner : cache.LastAreaCorners) cache.Claimed[static_cast<std::size_t>(corner)] = 0;
    else
        cache.Claimed.assign(cornerCount, 0);
    bool separate = true;
    for (std::size_t a = 0; a < areaCount; ++a)
        for (std::uint32_t i = cache.AreaStart[a]; i < cache.AreaStart[a + 1]; ++i) {
            std::int32_t& claim = cache.Claimed[static_cast<std::size_t>(areaCorners[i])];
            separate &= claim == 0;
            claim = static_cast<std::int32_t>(a) + 1;
        }

    // What each area's roads are laid from, and whether it is what the area read last time. An area over the
    // same corners, none of them near a change, with the same research, reads the same without asking.
    cache.Inputs.clear();
    cache.InputStart.assign(1, 0);
    cache.Passable.resize(cache.AreaCorners.size());
    // By claim: Keep[0] for corners of no area, Keep[a + 1] for area a.
    cache.Keep.assign(areaCount + 1, 0);
    const bool mayKeep = known && cache.Separate;
    for (std::size_t a = 0; a < areaCount; ++a) {
        const std::uint32_t first = cache.AreaStart[a];
        const std::size_t count = cache.AreaStart[a + 1] - first;
        const std::int32_t* indexes = areaCorners + first;
        std::uint8_t* passable = cache.Passable.data() + first;
        const Player* seat = cache.Areas[a].first;
        const Player* roadPlayer = board.Owner(indexes[0]);
        const std::int32_t last = mayKeep ? cache.LastAt[static_cast<std::size_t>(indexes[0])] : 0;
        const std::uintptr_t* was = nullptr;
        const std::uintptr_t* wasEnd = nullptr;
        if (last != 0) {
            was = cache.LastInputs.data() + cache.LastInputStart[static_cast<std::size_t>(last) - 1];
            wasEnd = cache.LastInputs.data() + cache.LastInputStart[static_cast<std::size_t>(last)];
        }
        bool same = !allChanged && was && static_cast<std::size_t>(wasEnd - was) == 3 + 2 * count &&
                    was[0] == reinterpret_cast<std::uintptr_t>(seat) &&
                    was[1] == reinterpret_cast<std::uintptr_t>(roadPlayer) && sameResearch(roadPlayer);
        for (std::size_t i = 0; same && i < count; ++i)
            same = !dirty[static_cast<std::size_t>(indexes[i])] &&
                   was[4 + 2 * i] >> 8 == static_cast<std::uintptr_t>(indexes[i]);
        if (same) {
            cache.Inputs.insert(cache.Inputs.end(), was, wasEnd);
            for (std::size_t i = 0; i < count; ++i) passable[i] = static_cast<std::uint8_t>(was[4 + 2 * i]);
            cache.Keep[a + 1] = 1;
        } else {
            const std::uint8_t bits = roadPlayers.Bits(roadPlayer);
            const PlayerResearchInfo research = ResearchOf(bits);
            for (std::size_t i = 0; i < count; ++i) {
                PathsCache::PassableEntry& entry = passableOf[static_cast<std::size_t>(indexes[i])];
                if (!entry.Known || entry.Player != roadPlayer || entry.Research != bits)
                    entry = {roadPlayer, bits, board.PassableEdges(indexes[i], roadPlayer, research), true};
                passable[i] = entry.Passable;
            }
            const std::size_t at = cache.Inputs.size();
            RoadInputOf(seat, roadPlayer, indexes, count, passable, board, bits & 1, cache.Inputs);
            cache.Keep[a + 1] = was && std::equal(cache.Inputs.begin() + static_cast<std::ptrdiff_t>(at), cache.Inputs.end(), was, wasEnd);
            // An area kept as it was stays closed; any other is checked.
            for (std::size_t i = 0; separate && i < count; ++i) {
                const auto corner = static_cast<std::size_t>(indexes[i]);
                for (auto k = cornerGraph_.Offsets[corner]; k < cornerGraph_.Offsets[corner + 1]; ++k)
                    if (passable[i] >> (k - cornerGraph_.Offsets[corner]) & 1 &&
                        cache.Claimed[static_cast<std::size_t>(cornerGraph_.Across[static_cast<std::size_t>(k)])] !=
                            static_cast<std::int32_t>(a) + 1)
                        separate = false;
            }
        }
        cache.InputStart.push_back(static_cast<std::uint32_t>(cache.Inputs.size()));
    }

    // Where this pass and the last laid every area on its own, an area that reads what it read last time
    // keeps the roads laid then: it wrote only its own corners and the edges at them.
    if (!separate) cache.Keep.assign(areaCount + 1, 0);
    const char* keep = cache.Keep.data();
    const std::int32_t* claimed = cache.Claimed.data();
    const auto kept = [keep, claimed](std::int32_t corner) {
        return keep[claimed[static_cast<std::size_t>(corner)]] != 0;
    };
    // Each area takes the record of the last pass's area that started at its start corner: any record of this
    // board tells truly how its own tertiaries were joined.
    cache.Records.resize(areaCount);
    for (std::size_t a = 0; a < areaCount; ++a) {
        const std::int32_t last = known ? cache.LastAt[static_cast<std::size_t>(areaCorners[cache.AreaStart[a]])] : 0;
        if (last != 0 && static_cast<std::size_t>(last) <= cache.LastRecords.size())
            std::swap(cache.Records[a], cache.LastRecords[static_cast<std::size_t>(last) - 1]);
        else
            cache.Records[a].Valid = false;
    }
    for (const std::int32_t start : cache.LastStarts) cache.LastAt[static_cast<std::size_t>(start)] = 0;
    cache.LastStarts.clear();
    for (std::size_t a = 0; a < areaCount; ++a) {
        const std::int32_t start = areaCorners[cache.AreaStart[a]];
        cache.LastAt[static_cast<std::size_t>(start)] = static_cast<std::int32_t>(a) + 1;
        cache.LastStarts.push_back(start);
    }
    cache.Inputs.swap(cache.LastInputs);
    cache.InputStart.swap(cache.LastInputStart);
    cache.Separate = separate;
    cache.LastResearch = cache.Research;

    // Where both this pass and the last laid every area on its own and wrote everything, only the corners
    // of the areas laid now or laid last time and not kept, and those of tiles of another type, can read
    // otherwise; the rest stand as written. Any other pass goes over the whole board.
    const bool incremental = written && mayKeep && separate && board.CornersMatchTiles();
    std::vector<std::int32_t>& touched = cache.Touched;
    touched.clear();
    if (incremental) {
        if (++cache.TouchMark == 0) {
            cache.Touch.assign(cornerCount, 0);
            cache.TouchMark = 1;
        }
        const std::uint32_t mark = cache.TouchMark;
        std::uint32_t* touch = cache.Touch.data();
        const auto add = [&](std::int32_t corner) {
            std::uint32_t& seen = touch[static_cast<std::size_t>(corner)];
            if (seen == mark) return;
            seen = mark;
            touched.push_back(corner);
        };
        for (std::size_t a = 0; a < areaCount; ++a)
            if (!keep[a + 1])
                for (std::uint32_t i = cache.AreaStart[a]; i < cache.AreaStart[a + 1]; ++i) add(areaCorners[i]);
        // An area of the last pass is kept whole or not at all; its start corner tells.
        for (std::size_t a = 0; a + 1 < cache.LastAreaStart.size(); ++a) {
            const std::uint32_t first = cache.LastAreaStart[a];
            const std::uint32_t end = cache.LastAreaStart[a + 1];
            if (first == end || kept(cache.LastAreaCorners[first])) continue;
            for (std::uint32_t i = first; i < end; ++i) add(cache.LastAreaCorners[i]);
        }
        for (const std::int32_t tile : board.ChangedTiles()) add(board.CornerOf(tile));
    }

    // Every corner and edge outside the kept areas starts bare: a building's corner with its road class.
    GridCornerState* states = cache.States.data();
    double* costs = cache.Costs.data();
    GridEdgeState* edgeStates = cache.EdgeStates.data();
    const auto resetCorner = [&](std::size_t c) {
        const bool stays = kept(static_cast<std::int32_t>(c));
        const std::int32_t tile = board.TileOf(static_cast<std::int32_t>(c));
        const GridCornerState bare = tile < 0 ? GridCornerState::Empty : board.RoadClass(tile);
        states[c] = stays ? states[c] : bare;
        costs[c] = stays ? costs[c] : -1.0;
    };
    const auto resetEdge = [&](std::size_t e) {
        const auto edge = static_cast<std::int32_t>(e);
        const bool stays =
            (static_cast<int>(kept(board.West(edge))) | static_cast<int>(kept(board.East(edge)))) != 0;
        edgeStates[e] = stays ? edgeStates[e] : GridEdgeState::Empty;
    };
    // The edges at a touched corner, each possibly twice: what is done to them does not change when repeated.
    const auto forTouchedEdges = [&](auto&& f) {
        for (const std::int32_t corner : touched) {
            const auto c = static_cast<std::size_t>(corner);
            for (auto k = cornerGraph_.Offsets[c]; k < cornerGraph_.Offsets[c + 1]; ++k)
                f(static_cast<std::size_t>(cornerGraph_.Edges[static_cast<std::size_t>(k)]));
        }
    };
    if (incremental) {
        for (const std::int32_t corner : touched) resetCorner(static_cast<std::size_t>(corner));
        forTouchedEdges(resetEdge);
    } else {
        // Without branches: kept and reset corners mix.
        for (std::size_t c = 0; c < cornerCount; ++c) resetCorner(c);
        for (std::size_t e = 0; e < edgeCount; ++e) resetEdge(e);
    }

    // The corners and edges as the tables hold them, both ways: the layout over the corners' own fields
    // reads and writes them there.
    auto writeRoads = [&] {
        for (std::size_t c = 0; c < cornerCount; ++c) {
            corners[c]->State = states[c];
            corners[c]->Cost = costs[c];
        }
        for (std::size_t e = 0; e < edgeCount; ++e) edges[e]->State = edgeStates[e];
    };
    auto readRoads = [&] {
        for (std::size_t c = 0; c < cornerCount; ++c) {
            states[c] = corners[c]->State;
            costs[c] = corners[c]->Cost;
        }
        for (std::size_t e = 0; e < edgeCount; ++e) edgeStates[e] = edges[e]->State;
        cache.WrittenStates.assign(states, states + cornerCount);
        cache.WrittenCosts.assign(costs, costs + cornerCount);
        cache.WrittenEdgeStates.assign(edgeStates, edgeStates + edgeCount);
    };
    bool roadsWritten = written;

    if (cache.Seen.size() != edgeCount) cache.Seen.assign(edgeCount, 0);
    // A pass that lays everything, as after a load, records nothing: the areas a game changes are laid again
    // in the passes after it, and recorded there.
    const bool recordLayouts = !allChanged;
    for (std::size_t a = 0; a < areaCount; ++a) {
        if (keep[a + 1]) continue;
        RoadArea& area = *cache.Areas[a].second;
        const std::uint32_t first = cache.AreaStart[a];
        const std::size_t count = cache.AreaStart[a + 1] - first;
        const Player* roadPlayer = board.Owner(areaCorners[first]);
        const std::uint8_t bits = roadPlayers.Bits(roadPlayer);
        const bool linked = ChooseStartCorner(area, states);
        if (cache.Roads.Load(board, areaCorners + first, count, cache.Passable.data() + first, states)) {
            cache.Roads.LayRecorded(cache.Queue, bits & 1, cache.Records[a], recordLayouts);
            cache.Roads.Store(costs, edgeStates);
        } else {
            cache.Records[a].Valid = false;
            writeRoads();
            const PlayerResearchInfo research = ResearchOf(bits);
            EdgesOf(area, cache.Edges, cache.Seen);
            Grid::RoadGeneration::Generate::GeneratePaths3<TileInfo>(
                cache.Edges, area.Corners,
                [roadPlayer, &research](const MapEdge& edge) {
                    return AreaManager::IsPassable(edge, roadPlayer, research);
                },
                bits & 1);
            readRoads();
            roadsWritten = true;
        }
        if (!linked)
            for (std::size_t i = first; i < first + count; ++i) costs[static_cast<std::size_t>(areaCorners[i])] = -1.0;
    }

    // Into the corners, edges and tiles: where the pass wrote them all before, only what changed, so that the
    // others' memory stays untouched.
    const auto writeCorner = [&](std::size_t c) {
        if (roadsWritten && cache.WrittenStates[c] == states[c] && cache.WrittenCosts[c] == costs[c]) return;
        corners[c]->State = cache.WrittenStates[c] = states[c];
        corners[c]->Cost = cache.WrittenCosts[c] = costs[c];
    };
    const auto writeEdge = [&](std::size_t e) {
        if (roadsWritten && cache.WrittenEdgeStates[e] == edgeStates[e]) return;
        edges[e]->State = cache.WrittenEdgeStates[e] = edgeStates[e];
    };
    const auto writeTile = [&](std::int32_t tile) {
        const auto t = static_cast<std::size_t>(tile);
        const auto c = static_cast<std::size_t>(board.CornerOf(tile));
        const double key = DistanceKey(costs[c], board.IsAutonomous(tile));
        if (written && cache.WrittenDistances[t] == key) return;
        cache.WrittenDistances[t] = key;
        tiles[t]->StorehouseDistance = DistanceOf(key);
    };
    if (incremental) {
        // A tile counts by the corner whose tile it is, and an autonomous tile by its type too.
        for (const std::int32_t corner : touched) {
            writeCorner(static_cast<std::size_t>(corner));
            const std::int32_t tile = board.TileOf(corner);
            if (tile >= 0) writeTile(tile);
        }
        forTouchedEdges(writeEdge);
        for (const std::int32_t tile : board.ChangedTiles()) writeTile(tile);
    } else {
        // The corners, edges and tiles lie apart in memory: ask for the coming ones early.
        for (std::size_t c = 0; c < cornerCount; ++c) {
            if (c + PrefetchAhead < cornerCount) __builtin_prefetch(&corners[c + PrefetchAhead]->State, 1);
            writeCorner(c);
        }
        for (std::size_t e = 0; e < edgeCount; ++e) {
            if (e + PrefetchAhead < edgeCount) __builtin_prefetch(&edges[e + PrefetchAhead]->State, 1);
            writeEdge(e);
        }
        for (std::size_t t = 0; t < tiles.size(); ++t) {
            if (t + PrefetchAhead < tiles.size()) __builtin_prefetch(&tiles[t + PrefetchAhead]->StorehouseDistance, 1);
            writeTile(static_cast<std::int32_t>(t));
        }
    }
    cache.WrittenGrid = &grid;
    cache.AreaCorners.swap(cache.LastAreaCorners);
    cache.AreaStart.swap(cache.LastAreaStart);
    cache.Records.swap(cache.LastRecords);

    // The looks, for a view: the default hooks show nothing.
    if (typeid(*hooks_) == typeid(GridControllerHooks)) return;
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        const Tiles::TileType* type = board.Type(static_cast<std::int32_t>(t));
        if (!type || !type->IsBuilding) continue;
        TileInfo& tile = *tiles[t];
        const GridCornerState state = states[static_cast<std::size_t>(board.CornerOf(static_cast<std::int32_t>(t)))];
        const bool stone = roadPlayers.RoadBuilding(tile.Owner()) &&
                           (state == GridCornerState::Primary || state == GridCornerState::Secondary);
        hooks_->SetStoneRoad(tile, stone);
    }
    for (std::size_t e = 0; e < edgeCount; ++e) {
        MapEdge& edge = *edges[e];
        const auto index = static_cast<std::int32_t>(e);
        if (edgeStates[e] == GridEdgeState::Empty)
            hooks_->SetRoad(edge, false, false, false);
        else if (board.IsWater(board.North(index)) && board.IsWater(board.South(index)))
            hooks_->SetRoad(edge, true, false, true);
        else if (edgeStates[e] == GridEdgeState::Primary)
            hooks_->SetRoad(edge, true, roadPlayers.RoadBuilding(board.Owner(board.East(index))), false);
        else
            hooks_->SetRoad(edge, true, false, false);
    }
}

}  // namespace Tremvoll::Kestrune::Logic
