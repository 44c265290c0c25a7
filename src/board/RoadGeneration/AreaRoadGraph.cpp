/*
 * Copies the board into tables by index, then lays out one road area at a time on them. RoadBoard
 * keeps what depends on the grid alone apart from owners and types, and lists what each read found
 * changed. AreaRoadGraph takes an area in Load, runs the shared layout through LayRecorded and
 * writes the result out in Store, in that order. Its field arrays span the whole board and outlive
 * an area, so marks tell which corners belong to the loaded one. A Record carried between layouts
 * lets a later one skip the steps that would come out the same.
 */
#include "board/RoadGeneration/AreaRoadGraph.h"

#include <algorithm>

#include "board/RoadGeneration/Generate.h"
#include "board/TileChangeLog.h"
#include "board/TileInfo.h"

namespace Tremvoll::Kestrune::Logic::Grid::RoadGeneration {
namespace {

// How far ahead the sweeps over the scattered corner and tile objects ask for their memory. A tile's type
// shares a cache line with FloatingInfo, the nearest member that can be named.
constexpr std::size_t PrefetchAhead = 12;

// A tile entry that names no tile: never water.
constexpr std::int32_t NoTile = -2;

// Tiles are numbered down each column: with 10 rows, row 3 of column 2 is 3 + 2 * 10 = 23. A null
// tile gives -2, which stays distinct from the -1 of an unused slot.
std::int32_t IndexOf(const TileInfo* tile, const MapGrid& grid) {
    return tile ? tile->Row + tile->Column * grid.Rows() : NoTile;
}

}  // namespace

void RoadBoard::Read(const MapGrid& grid, const CornerGraph& graph, const BoardTables* tables) {
    grid_ = &grid;
    graph_ = &graph;
    const auto& corners = grid.Corners();
    const auto& tiles = grid.Tiles();
    // Sizes are compared as well as the address, so a grid with another number of edges, corners
    // or tiles is read anew even at the same address.
    allChanged_ = layoutGrid_ != &grid || edges_.size() != grid.Edges().size() ||
                  northEast_.size() != corners.size() || southWest_.size() != tiles.size() ||
                  owners_.size() != corners.size() || types_.size() != tiles.size();
    if (allChanged_) {
        ReadLayout(grid);
        owners_.assign(corners.size(), nullptr);
        types_.assign(tiles.size(), nullptr);
        classes_.assign(tiles.size(), 0);
        roadClasses_.assign(tiles.size(), GridCornerState::Empty);
    }
    // Cleared ahead of the early return below, so a read that finds the revision unchanged reports
    // no changes rather than those of the read before.
    changedCorners_.clear();
    changedTiles_.clear();
    // Whoever changes an owner or a type notes it in the board revision.
    const std::uint64_t revision = TileInfo::BoardRevision();
    if (!allChanged_ && revision == readRevision_) return;
    // After a full reset the stored owners are null, so the corners reported then are just those
    // that have an owner. Tiles differ: readTile reports each one it reads, even one without a
    // type.
    const auto readCorner = [&](std::size_t c) {
        const Player* owner = tables ? tables->CornerOwners[c] : corners[c]->Owner;
        if (owner == owners_[c]) return;
        owners_[c] = owner;
        changedCorners_.push_back(static_cast<std::int32_t>(c));
    };
    const auto readTile = [&](std::size_t t) {
        const Tiles::TileType* type = tables ? tables->TileTypes[t] : tiles[t]->TileType();
        if (type == types_[t] && !allChanged_) return;
        changedTiles_.push_back(static_cast<std::int32_t>(t));
        types_[t] = type;
        // Typed keeps a plain tile (1) apart from a tile with no type (0); a forest is 1 + 4 = 5.
        // IsCrossable lets a tile without a type through whatever the research.
        classes_[t] = !type ? 0
                            : static_cast<std::uint8_t>(Typed | (type->IsWater ? Water : 0) |
                                                        (type->IsForest ? Forest : 0) |
                                                        (type->IsMountain ? Mountain : 0) |
                                                        (type->IsAutonomous ? Autonomous : 0));
        roadClasses_[t] = type && type->IsBuilding ? type->RoadType : GridCornerState::Empty;
    };
    // Where the change log holds every change since the last read, only the tiles and corners it names.
    const auto logged = !allChanged_ && readRevision_ != NoRevision && revision > readRevision_
                            ? ChangesSince(readRevision_)
                            : std::nullopt;
    // Set after the log was asked for changes since the old revision; moved above that, the log
    // would be asked for nothing.
    readRevision_ = revision;
    if (logged) {
        // A tile or corner named twice is listed once, because the second read finds the stored
        // value already equal. A change that maps to neither on this grid is passed over.
        for (const TileInfo::TileChange& change : *logged) {
            if (const std::ptrdiff_t t = ChangedTileOf(grid, change); t >= 0)
                readTile(static_cast<std::size_t>(t));
            else if (const std::ptrdiff_t c = ChangedCornerOf(grid, change); c >= 0)
                readCorner(static_cast<std::size_t>(c));
        }
        return;
    }
    // The corners and tiles lie apart in memory: ask for the coming ones early.
    for (std::size_t c = 0; c < corners.size(); ++c) {
        // With tables the corner objects are not touched at all, so there is nothing to fetch.
        if (!tables && c + PrefetchAhead < corners.size()) __builtin_prefetch(&corners[c + PrefetchAhead]->Owner);
        readCorner(c);
    }
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        if (!tables && t + PrefetchAhead < tiles.size()) __builtin_prefetch(&tiles[t + PrefetchAhead]->FloatingInfo);
        readTile(t);
    }
}

void RoadBoard::ReadLayout(const MapGrid& grid) {
    layoutGrid_ = &grid;
    const auto& edges = grid.Edges();
    edges_.resize(edges.size());
    for (std::size_t e = 0; e < edges.size(); ++e) {
        const MapEdge& edge = *edges[e];
        // Both end corners must exist, while a side without a tile becomes -1, which PassableEdges
        // takes as not passable.
        edges_[e] = {edge.WestCorner()->Index, edge.EastCorner()->Index,
                     edge.NorthTile() ? IndexOf(edge.NorthTile(), grid) : -1,
                     edge.SouthTile() ? IndexOf(edge.SouthTile(), grid) : -1};
    }
    variations_.resize(edges.size());
    for (std::size_t e = 0; e < edges.size(); ++e) variations_[e] = edges[e]->RoadGenCostVariation;
    const auto& corners = grid.Corners();
    cornerTiles_.assign(corners.size() * 3, -1);
    tileCorners_.assign(grid.Tiles().size() * 6, -1);
    northEast_.resize(corners.size());
    for (std::size_t c = 0; c < corners.size(); ++c) {
        std::size_t at = c * 3;
        // Entries are packed from the front of the corner's three slots. A listed direction
        // without a tile still takes a slot, as -2, so AllIsWater can tell it from the end of the
        // list.
        for (const auto& [direction, tile] : corners[c]->ConnectedTiles()) {
            const std::int32_t index = IndexOf(tile, grid);
            cornerTiles_[at++] = index;
            if (index < 0) continue;
            // The corner goes into the tile's first free slot, so a tile's corners stand in
            // ascending index order. This relies on no more than six corners naming the same tile.
            std::int32_t* slot = &tileCorners_[static_cast<std::size_t>(index) * 6];
            while (*slot >= 0) ++slot;
            *slot = static_cast<std::int32_t>(c);
        }
        const TileInfo* northEast = corners[c]->ConnectedTiles().Get(GridCornerDirection::NorthEast);
        northEast_[c] = northEast ? IndexOf(northEast, grid) : -1;
    }
    const auto& tiles = grid.Tiles();
    southWest_.resize(tiles.size());
    for (std::size_t t = 0; t < tiles.size(); ++t)
        southWest_[t] = tiles[t]->GetCorner(GridCornerDirection::SouthWest)->Index;
    // Two passes are needed: the first shows that each tile is the north-east tile of its own
    // corner, the second that no further corner names the same tile.
    cornersMatchTiles_ = true;
    for (std::size_t t = 0; t < tiles.size(); ++t)
        if (northEast_[static_cast<std::size_t>(southWest_[t])] != static_cast<std::int32_t>(t)) cornersMatchTiles_ = false;
    for (std::size_t c = 0; c < corners.size(); ++c)
        if (northEast_[c] >= 0 && southWest_[static_cast<std::size_t>(northEast_[c])] != static_cast<std::int32_t>(c))
            cornersMatchTiles_ = false;
}

// A missing neighbour (-2) counts as not water, whereas -1 ends the list. A corner with no listed
// tiles therefore counts as all water.
bool RoadBoard::AllIsWater(std::int32_t corner) const {
    for (std::size_t at = static_cast<std::size_t>(corner) * 3, end = at + 3; at < end; ++at) {
        const std::int32_t tile = cornerTiles_[at];
        if (tile == -1) break;
        if (tile == NoTile || !(classes_[static_cast<std::size_t>(tile)] & Water)) return false;
    }
    return true;
}

std::uint8_t RoadBoard::PassableEdges(std::int32_t corner, const Player* player,
                                      const PlayerResearchInfo& research) const {
    // Both ends must be the player's: most edges fail on that alone.
    if (!player || owners_[static_cast<std::size_t>(corner)] != player) return 0;
    // Bits count from the corner's first edge, not by edge index: with offsets 9 to 12, the edge
    // at 11 sets bit 2, value 4. Eight edges are the most the byte can hold.
    std::uint8_t passable = 0;
    const auto first = graph_->Offsets[static_cast<std::size_t>(corner)];
    const auto last = graph_->Offsets[static_cast<std::size_t>(corner) + 1];
    for (auto k = first; k < last; ++k) {
        if (owners_[static_cast<std::size_t>(graph_->Across[static_cast<std::size_t>(k)])] != player)
            continue;
        const EdgeEnds& edge = edges_[static_cast<std::size_t>(graph_->Edges[static_cast<std::size_t>(k)])];
        // An edge on the rim of the board, with a tile on one side alone, carries no road.
        if (edge.North < 0 || edge.South < 0) continue;
        const std::uint8_t north = classes_[static_cast<std::size_t>(edge.North)];
        const std::uint8_t south = classes_[static_cast<std::size_t>(edge.South)];
        // Ships matter just where both sides are water; an edge with land on one side goes on to
        // the test below.
        if (north & south & Water) {
            if (!research.CanBuildShips) continue;
            // Open sea: a water edge serves only where land touches one of its ends.
            if (AllIsWater(edge.East) && AllIsWater(edge.West)) continue;
        }
        // One open side is enough: forest to the north and plain land to the south pass without
        // research, but forest on both sides needs CanCrossForest.
        if (IsCrossable(north, research) || IsCrossable(south, research))
            passable |= static_cast<std::uint8_t>(1u << (k - first));
    }
    return passable;
}

bool AreaRoadGraph::Load(const RoadBoard& board, const std::int32_t* corners, std::size_t count,
                         const std::uint8_t* passable, const GridCornerState* states) {
    board_ = &board;
    graph_ = &board.Graph();
    const MapGrid& grid = board.Board();
    // Fields are cleared when the board's size changes, not for each area. Load writes State and
    // Passable alone; the other fields hold the last layout's values until the new layout sets
    // them.
    if (cornerFields_.size() != grid.Corners().size()) {
        cornerFields_.assign(grid.Corners().size(), {});
        marks_.assign(grid.Corners().size(), 0);
        mark_ = 0;
    }
    if (edgeFields_.size() != grid.Edges().size()) edgeFields_.assign(grid.Edges().size(), {});
    // Raising the mark empties the set of area corners without touching the array. When the
    // counter wraps to 0 the old marks must go, or a corner marked long ago could match again.
    if (++mark_ == 0) {
        marks_.assign(marks_.size(), 0);
        mark_ = 1;
    }
    corners_.assign(corners, corners + count);
    // All corners are marked before any edge is checked, since an edge may lead to a corner later
    // in the list.
    for (const Corner corner : corners_) marks_[static_cast<std::size_t>(corner)] = mark_;
    for (std::size_t i = 0; i < count; ++i) {
        const Corner corner = corners_[i];
        CornerFields& fields = cornerFields_[static_cast<std::size_t>(corner)];
        // The two inputs are indexed differently: states by the corner's index on the board,
        // passable by its position in the area.
        fields.State = states[static_cast<std::size_t>(corner)];
        fields.Passable = passable[i];
        const auto first = graph_->Offsets[static_cast<std::size_t>(corner)];
        const auto last = graph_->Offsets[static_cast<std::size_t>(corner) + 1];
        for (auto k = first; k < last; ++k) {
            // The shift binds before the mask: with passable 5, edge 2 gives 5 >> 2 & 1 = 1 and
            // edge 1 gives 0. On a false return the later corners have not been loaded.
            const bool open = passable[i] >> (k - first) & 1;
            if (open &&
                marks_[static_cast<std::size_t>(graph_->Across[static_cast<std::size_t>(k)])] != mark_)
                return false;
        }
    }
    return true;
}

// Clears each edge at the area's corners, including those no road may cross and those leading out,
// because Store copies all of them.
void AreaRoadGraph::ClearEdges() {
    for (const Corner corner : corners_) {
        const auto first = graph_->Offsets[static_cast<std::size_t>(corner)];
        const auto last = graph_->Offsets[static_cast<std::size_t>(corner) + 1];
        for (auto k = first; k < last; ++k)
            edgeFields_[static_cast<std::size_t>(graph_->Edges[static_cast<std::size_t>(k)])].State =
                GridEdgeState::Empty;
    }
}

namespace {

// Areas smaller than this are joined anew: recording would cost about what it saves.
constexpr std::size_t RecordFrom = 64;

// Costs and distances count just for corners in the path and are compared exactly, so the smallest
// difference makes a corner changed.
bool SameStart(const AreaRoadGraph::Record::Start& a, const AreaRoadGraph::Record::Start& b) {
    return a.State == b.State && a.Passable == b.Passable && a.InPath == b.InPath &&
           (!a.InPath || (a.Cost == b.Cost && a.Distance == b.Distance && a.TravelCost == b.TravelCost));
}

}  // namespace

void AreaRoadGraph::ReadStarts(std::vector<Record::Start>& starts) const {
    starts.resize(corners_.size());
    for (std::size_t i = 0; i < corners_.size(); ++i) {
        const CornerFields& fields = cornerFields_[static_cast<std::size_t>(corners_[i])];
        starts[i] = {fields.TravelCost, fields.Cost, fields.Distance, fields.State, fields.Passable, fields.InPath};
    }
}

std::size_t AreaRoadGraph::ResumeAt(const Record& record) {
    // KeptCount is one past the last usable state and serves as the answer for "start over".
    if (!record.Valid || record.KeptCount == 0) return record.KeptCount;
    if (positions_.size() != marks_.size()) {
        positions_.assign(marks_.size(), 0);
        near_.assign(marks_.size(), 0);
    }
    // The joining starts from the corners in the path, in order, with their costs: they must be the same.
    std::size_t seed = 0;
    const auto nextSeed = [&] {
        while (seed < corners_.size() && !starts_[seed].InPath) ++seed;
    };
    // Walks the recorded path corners and today's side by side, skipping the rest on both sides.
    for (std::size_t i = 0; i < record.Corners.size(); ++i) {
        if (!record.Starts[i].InPath) continue;
        nextSeed();
        if (seed == corners_.size() || corners_[seed] != record.Corners[i] ||
            !SameStart(starts_[seed], record.Starts[i]))
            return record.KeptCount;
        ++seed;
    }
    nextSeed();
    // Today's path may be longer: with 4 and 9 recorded and 4, 9 and 12 now, the walk stops at 12
    // and the record cannot be used.
    if (seed != corners_.size()) return record.KeptCount;
    // The corners that read otherwise now, are gone or are new to the area. Positions count from 1 and
    // belong to this load where the corner's mark says so.
    for (std::size_t i = 0; i < corners_.size(); ++i)
        positions_[static_cast<std::size_t>(corners_[i])] = static_cast<std::uint32_t>(i) + 1;
    std::vector<Corner>& changed = changed_;
    changed.clear();
    seen_.assign(corners_.size(), 0);
    for (std::size_t i = 0; i < record.Corners.size(); ++i) {
        const auto c = static_cast<std::size_t>(record.Corners[i]);
        // The mark is checked before the position is read, since the position of a corner outside
        // this load is left over from an earlier one.
        if (marks_[c] != mark_) {
            changed.push_back(record.Corners[i]);
            continue;
        }
        const std::size_t position = positions_[c] - 1;
        seen_[position] = 1;
        if (!SameStart(starts_[position], record.Starts[i])) changed.push_back(record.Corners[i]);
    }
    for (std::size_t i = 0; i < corners_.size(); ++i)
        if (!seen_[i]) changed.push_back(corners_[i]);
    // With the corners next to them: a step reads the road class of the corners it reaches.
    const auto mark = [&](char value) {
        for (const Corner corner : changed) {
            const auto c = static_cast<std::size_t>(corner);
            near_[c] = value;
            for (auto k = graph_->Offsets[c]; k < graph_->Offsets[c + 1]; ++k)
                near_[static_cast<std::size_t>(graph_->Across[static_cast<std::size_t>(k)])] = value;
        }
    };
    // The flags are set for the search and taken back right after it over the same corners, which
    // keeps near_ all 0 between calls without clearing the whole board.
    mark(1);
    std::size_t first = 0;
    while (first < record.Steps.size() && !near_[static_cast<std::size_t>(record.Steps[first])]) ++first;
    mark(0);
    std::size_t kept = record.KeptCount;
    // Picks the last state taken no later than the first affected step. With states before steps
    // 20, 40 and 60 and step 47 affected, the one before 40 is used; with step 12 affected none
    // fits and KeptCount is returned. The early stop needs the states in ascending order of step.
    for (std::size_t k = 0; k < record.KeptCount && record.Kept[k].Step <= first; ++k) kept = k;
    return kept;
}

void AreaRoadGraph::SaveState(Record::State& state, std::size_t step, const Queue& queue) const {
    state.Step = step;
    state.Corners = corners_;
    state.Fields.resize(corners_.size());
    for (std::size_t i = 0; i < corners_.size(); ++i)
        state.Fields[i] = cornerFields_[static_cast<std::size_t>(corners_[i])];
    queue.Save(state.Waiting);
}

void AreaRoadGraph::RestoreState(const Record::State& state, Queue& queue) {
    // Goes by the state's own corner list, as its fields are stored in that order; the area may
    // since have gained or lost corners. A corner new to the area keeps the values it has now.
    for (std::size_t i = 0; i < state.Corners.size(); ++i) {
        CornerFields& fields = cornerFields_[static_cast<std::size_t>(state.Corners[i])];
        // What the corner reads of its own, and its network, stay as loaded and laid now.
        const GridCornerState loaded = fields.State;
        const std::uint8_t passable = fields.Passable;
        const std::int32_t cluster = fields.Cluster;
        fields = state.Fields[i];
        fields.State = loaded;
        fields.Passable = passable;
        fields.Cluster = cluster;
    }
    queue.Restore(state.Waiting);
}

bool AreaRoadGraph::LayRecorded(Queue& queue, bool improved, Record& record, bool recording) {
    // Ahead of every quarter of the area's corners in steps, the layout is kept.
    struct Recorder {
        AreaRoadGraph& roads;
        Record& record;
        bool recording;
        std::size_t quarter;

        void Resume(AreaRoadGraph&, Queue& q, std::size_t& step) {
            if (!recording) return;
            // The starts are read before any state is restored, which would overwrite the fields
            // they come from. They replace the recorded ones after ResumeAt has compared the two.
            roads.ReadStarts(roads.starts_);
            const std::size_t at = roads.ResumeAt(record);
            record.Starts.swap(roads.starts_);
            record.Corners = roads.corners_;
            if (at == record.KeptCount) {
                // Resetting the count leaves the old states in Kept, so their memory is used
                // again.
                record.KeptCount = 0;
                record.Steps.clear();
                return;
            }
            const Record::State& state = record.Kept[at];
            roads.RestoreState(state, q);
            step = state.Step;
            // The state resumed from and those before it still hold; later ones are dropped. Steps
            // is cut to the same point so that newly taken corners follow on in the right place.
            record.KeptCount = at + 1;
            record.Steps.resize(step);
        }
        void Before(std::size_t step, const AreaRoadGraph&, const Queue& q) {
            // The test for recording must come first: an area of fewer than four corners has a
            // quarter of 0, and the remainder would divide by it. An area of 100 corners is kept
            // before steps 25, 50, 75 and so on.
            if (!recording || step == 0 || step % quarter != 0) return;
            // A step no later than the last kept state adds nothing, which avoids a second copy
            // after resuming and keeps the states ascending for ResumeAt.
            if (record.KeptCount > 0 && record.Kept[record.KeptCount - 1].Step >= step) return;
            if (record.Kept.size() <= record.KeptCount) record.Kept.emplace_back();
            roads.SaveState(record.Kept[record.KeptCount++], step, q);
        }
        void Dequeued(Corner corner) {
            if (recording) record.Steps.push_back(corner);
        }
    };
    recording = recording && corners_.size() >= RecordFrom;
    // Cleared just when nothing is recorded; otherwise the old value must last into the layout,
    // where ResumeAt reads it.
    if (!recording) record.Valid = false;
    const bool laid = Generate::Lay(*this, queue, improved, Recorder{*this, record, recording, corners_.size() / 4});
    // A failed layout leaves its record invalid, so the next one joins from the start.
    record.Valid = recording && laid;
    return laid;
}

void AreaRoadGraph::Store(double* costs, GridEdgeState* edgeStates) const {
    const auto& cornerList = board_->Board().Corners();
    const auto& edgeList = board_->Board().Edges();
    for (const Corner index : corners_) {
        const CornerFields& fields = cornerFields_[static_cast<std::size_t>(index)];
        MapCorner& corner = *cornerList[static_cast<std::size_t>(index)];
        // The travel cost goes to the caller's array alone; the other results go into the corner
        // itself.
        costs[static_cast<std::size_t>(index)] = fields.TravelCost;
        corner.RoadGenCost = fields.Cost;
        corner.RoadGenDistance = fields.Distance;
        corner.RoadGenDistance2 = fields.Distance2;
        corner.RoadGenCheapestPathFrom =
            fields.From == NoEdge ? nullptr : edgeList[static_cast<std::size_t>(fields.From)];
        corner.RoadGenInPath = fields.InPath;
        corner.RoadGenReached = fields.Reached;
        // Merged ids read through their links.
        std::int32_t id = fields.Cluster;
        while (links_[static_cast<std::size_t>(id)] != id) id = links_[static_cast<std::size_t>(id)];
        // If id 5 was merged into 2, a corner of cluster 5 stores 2. The links are followed but
        // not shortened as Root does, since Store is const.
        corner.RoadGenCluster = id;
        const auto first = graph_->Offsets[static_cast<std::size_t>(index)];
        const auto last = graph_->Offsets[static_cast<std::size_t>(index) + 1];
        for (auto k = first; k < last; ++k) {
            const auto edge = static_cast<std::size_t>(graph_->Edges[static_cast<std::size_t>(k)]);
            // An edge between two corners of the area is written twice, with the same value.
            edgeStates[edge] = edgeFields_[edge].State;
        }
    }
}

}  // namespace Tremvoll::Kestrune::Logic::Grid::RoadGeneration
