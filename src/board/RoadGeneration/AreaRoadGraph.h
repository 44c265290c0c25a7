// The board as the road pass reads it, in flat tables by tile, corner and edge index, and one road area of it
// as the road layout's graph. The road pass lays every area of every seat whenever the board changes; the
// tiles' and corners' own fields lie far apart in memory and cost a pointer walk at every step.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "board/AreaManager.h"
#include "board/BoardTables.h"
#include "board/CornerGraph.h"
#include "board/StablePriorityQueue.h"

namespace Tremvoll::Kestrune::Logic::Grid::RoadGeneration {

class RoadBoard {
  public:
    // Reads the corners' owners and the tiles' types; `graph` must be built for the grid. The tables of
    // the layout are kept while the grid stays, and the board's while no owner or type changed anywhere.
    // From `tables` where given (they must hold the board as it stands). Where the tiles' change log holds
    // every change since the last read, only the tiles and corners it names are read.
    void Read(const MapGrid& grid, const CornerGraph& graph, const BoardTables* tables = nullptr);
    // The next Read reads the whole board again.
    void Forget() { readRevision_ = NoRevision; }

    const MapGrid& Board() const { return *grid_; }
    const CornerGraph& Graph() const { return *graph_; }
    const Player* Owner(std::int32_t corner) const { return owners_[static_cast<std::size_t>(corner)]; }
    const Tiles::TileType* Type(std::int32_t tile) const { return types_[static_cast<std::size_t>(tile)]; }
    bool IsWater(std::int32_t tile) const {
        return tile >= 0 && classes_[static_cast<std::size_t>(tile)] & Water;
    }
    bool IsAutonomous(std::int32_t tile) const { return classes_[static_cast<std::size_t>(tile)] & Autonomous; }
    // The road class of a building's tile, Empty for any other.
    GridCornerState RoadClass(std::int32_t tile) const { return roadClasses_[static_cast<std::size_t>(tile)]; }
    // What a road area's layout reads of the tile's type beyond what its edges let through: the road class
    // its corner starts with and the one the area lists it by. 0 for no type.
    std::uintptr_t RoadKey(std::int32_t tile) const {
        const Tiles::TileType* type = types_[static_cast<std::size_t>(tile)];
        return !type ? 0
                     : 1 | std::uintptr_t{type->IsBuilding} << 1 |
                           static_cast<std::uintptr_t>(static_cast<int>(type->RoadType)) << 2;
    }
    // The tile a corner counts for (to its north-east), -1 for none; the corner a tile counts by.
    std::int32_t TileOf(std::int32_t corner) const { return northEast_[static_cast<std::size_t>(corner)]; }
    std::int32_t CornerOf(std::int32_t tile) const { return southWest_[static_cast<std::size_t>(tile)]; }
    // Every tile is the tile of the corner it counts by, and no other corner's.
    bool CornersMatchTiles() const { return cornersMatchTiles_; }
    std::int32_t West(std::int32_t edge) const { return edges_[static_cast<std::size_t>(edge)].West; }
    std::int32_t East(std::int32_t edge) const { return edges_[static_cast<std::size_t>(edge)].East; }
    std::int32_t North(std::int32_t edge) const { return edges_[static_cast<std::size_t>(edge)].North; }
    std::int32_t South(std::int32_t edge) const { return edges_[static_cast<std::size_t>(edge)].South; }
    // The edge's fixed cost variation, read with the layout.
    float Variation(std::int32_t edge) const { return variations_[static_cast<std::size_t>(edge)]; }

    // What this read found changed since the read before: the corners whose owner and the tiles whose type
    // changed; AllChanged when that read was of another layout.
    bool AllChanged() const { return allChanged_; }
    const std::vector<std::int32_t>& ChangedCorners() const { return changedCorners_; }
    const std::vector<std::int32_t>& ChangedTiles() const { return changedTiles_; }
    // The corners that touch the tile, six slots, -1 for none.
    const std::int32_t* CornersOfTile(std::int32_t tile) const {
        return &tileCorners_[static_cast<std::size_t>(tile) * 6];
    }

    // The corner's edges `player` may cross, bit i for its i-th edge: AreaManager::IsPassable over the
    // tables.
    std::uint8_t PassableEdges(std::int32_t corner, const Player* player,
                               const PlayerResearchInfo& research) const;

  private:
    enum : std::uint8_t { Typed = 1, Water = 2, Forest = 4, Mountain = 8, Autonomous = 16 };
    struct EdgeEnds {
        std::int32_t West = -1;
        std::int32_t East = -1;
        std::int32_t North = -1;
        std::int32_t South = -1;
    };

    bool AllIsWater(std::int32_t corner) const;
    bool IsCrossable(std::uint8_t tileClass, const PlayerResearchInfo& research) const {
        return !(tileClass & Typed) || ((!(tileClass & Forest) || research.CanCrossForest) &&
                                        (!(tileClass & Mountain) || research.CanCrossMountains));
    }
    void ReadLayout(const MapGrid& grid);

    const MapGrid* grid_ = nullptr;
    const CornerGraph* graph_ = nullptr;
    // The layout: it depends on the grid's size alone, but is read again for another grid.
    const MapGrid* layoutGrid_ = nullptr;
    std::vector<EdgeEnds> edges_;
    // Three per corner, -1 where it touches fewer tiles.
    std::vector<std::int32_t> cornerTiles_;
    std::vector<std::int32_t> northEast_;
    std::vector<std::int32_t> southWest_;
    std::vector<float> variations_;
    std::vector<std::int32_t> tileCorners_;
    bool cornersMatchTiles_ = false;
    // The board as it stands.
    std::vector<const Player*> owners_;
    std::vector<const Tiles::TileType*> types_;
    std::vector<std::uint8_t> classes_;
    std::vector<GridCornerState> roadClasses_;
    bool allChanged_ = true;
    static constexpr std::uint64_t NoRevision = ~std::uint64_t{0};
    std::uint64_t readRevision_ = NoRevision;
    std::vector<std::int32_t> changedCorners_;
    std::vector<std::int32_t> changedTiles_;
};

class AreaRoadGraph {
  public:
    using Corner = std::int32_t;
    using Edge = std::int32_t;
    using Queue = StablePriorityQueue<std::int32_t, DenseQueuedKeys<std::int32_t>>;
    static constexpr Edge NoEdge = -1;
    // Every edge a corner may cross leads to a corner of the area, and the layout sets all the area's fields.
    static constexpr bool OwnCornersOnly = true;

    // The area's corners in order, with per corner the edges its player may cross (bit i for the corner's
    // i-th edge) and, by corner index, the corners' road classes. False when such an edge leads out of the
    // area: the layout would then read and write corners beyond it, which only their own fields can show.
    bool Load(const RoadBoard& board, const std::int32_t* corners, std::size_t count, const std::uint8_t* passable,
              const GridCornerState* states);
    // Writes the layout: the road-generation fields into the corners, the travel costs into `costs` and the
    // edges' road classes into `edgeStates` (by corner and edge index), as the layout over the corners' and
    // edges' own fields leaves them.
    void Store(double* costs, GridEdgeState* edgeStates) const;

    const std::vector<Corner>& Corners() const { return corners_; }
    // Scratch for the layout's own lists.
    std::vector<Corner>& Open() { return open_; }
    template <class F>
    void ForEachPassable(Corner corner, F&& f) const {
        // The set bits alone, lowest first: the corner's edges in order.
        const auto first = static_cast<std::size_t>(graph_->Offsets[static_cast<std::size_t>(corner)]);
        for (unsigned passable = corners(corner).Passable; passable != 0; passable &= passable - 1) {
            const std::size_t k = first + static_cast<std::size_t>(std::countr_zero(passable));
            f(graph_->Edges[k], graph_->Across[k]);
        }
    }
    template <class F>
    void ForEachRoad(Corner corner, F&& f) const {
        const auto first = graph_->Offsets[static_cast<std::size_t>(corner)];
        const auto last = graph_->Offsets[static_cast<std::size_t>(corner) + 1];
        for (auto k = first; k < last; ++k) {
            const Edge edge = graph_->Edges[static_cast<std::size_t>(k)];
            if (edges(edge).State != GridEdgeState::Empty)
                f(edge, graph_->Across[static_cast<std::size_t>(k)]);
        }
    }

    GridCornerState State(Corner corner) const { return corners(corner).State; }
    double& TravelCost(Corner corner) { return corners(corner).TravelCost; }
    float& Cost(Corner corner) { return corners(corner).Cost; }
    float& Distance(Corner corner) { return corners(corner).Distance; }
    float& Distance2(Corner corner) { return corners(corner).Distance2; }
    bool& InPath(Corner corner) { return corners(corner).InPath; }
    bool& Reached(Corner corner) { return corners(corner).Reached; }
    Edge From(Corner corner) const { return corners(corner).From; }
    void SetFrom(Corner corner, Edge edge, Corner across) {
        corners(corner).From = edge;
        corners(corner).Across = across;
    }
    void ClearFrom(Corner corner) { corners(corner).From = NoEdge; }
    Corner Across(Corner corner, Edge) const { return corners(corner).Across; }
    // Clusters merge by linking their ids, not by renumbering every corner.
    std::int32_t Cluster(Corner corner) { return Root(corners(corner).Cluster); }
    void NewCluster(Corner corner, std::int32_t id) {
        if (static_cast<std::size_t>(id) >= links_.size()) links_.resize(static_cast<std::size_t>(id) + 1);
        links_[static_cast<std::size_t>(id)] = id;
        corners(corner).Cluster = id;
    }
    void MergeCluster(std::int32_t from, std::int32_t into) { links_[static_cast<std::size_t>(from)] = into; }

    GridEdgeState& EdgeState(Edge edge) { return edges(edge).State; }
    float Variation(Edge edge) const { return board_->Variation(edge); }
    Corner West(Edge edge) const { return board_->West(edge); }
    Corner East(Edge edge) const { return board_->East(edge); }
    void ClearEdges();

  private:
    struct CornerFields;

  public:
    // How the tertiaries of an area were joined when it was last laid on this board: what each corner read
    // as the joining began, the corner each step took, and the layout as it stood before a few of the steps.
    // Until a step takes a corner that reads otherwise now or lies next to one, joining them again does
    // exactly what it did then, so a layout can go on from the last state kept before that step.
    struct Record {
        struct State {
            std::size_t Step = 0;
            std::vector<Corner> Corners;
            std::vector<CornerFields> Fields;
            Queue::Saved Waiting;
        };
        struct Start {
            double TravelCost = 0.0;
            float Cost = 0.0f;
            float Distance = 0.0f;
            GridCornerState State = GridCornerState::Empty;
            std::uint8_t Passable = 0;
            bool InPath = false;
        };
        bool Valid = false;
        std::vector<Corner> Corners;
        std::vector<Start> Starts;
        std::vector<Corner> Steps;
        std::vector<State> Kept;
        std::size_t KeptCount = 0;
    };
    // Lays the loaded area as Generate::Lay does, going on from `record` where it allows, and, `recording`,
    // leaves in it how this layout joined the tertiaries (else nothing). False on an error of generation.
    bool LayRecorded(Queue& queue, bool improved, Record& record, bool recording);

  private:
    // Where the recorded joining may be taken up again with what stands now (the starts in starts_): the
    // position in Kept, or KeptCount for nowhere.
    std::size_t ResumeAt(const Record& record);
    void ReadStarts(std::vector<Record::Start>& starts) const;
    void SaveState(Record::State& state, std::size_t step, const Queue& queue) const;
    void RestoreState(const Record::State& state, Queue& queue);

    struct CornerFields {
        double TravelCost = 0.0;
        float Cost = 0.0f;
        float Distance = 0.0f;
        float Distance2 = 0.0f;
        Edge From = NoEdge;
        Corner Across = -1;
        std::int32_t Cluster = 0;
        GridCornerState State = GridCornerState::Empty;
        std::uint8_t Passable = 0;
        bool InPath = false;
        bool Reached = false;
    };
    struct EdgeFields {
        GridEdgeState State = GridEdgeState::Empty;
    };

    CornerFields& corners(Corner corner) { return cornerFields_[static_cast<std::size_t>(corner)]; }
    const CornerFields& corners(Corner corner) const {
        return cornerFields_[static_cast<std::size_t>(corner)];
    }
    EdgeFields& edges(Edge edge) { return edgeFields_[static_cast<std::size_t>(edge)]; }
    const EdgeFields& edges(Edge edge) const { return edgeFields_[static_cast<std::size_t>(edge)]; }
    std::int32_t Root(std::int32_t id) {
        while (links_[static_cast<std::size_t>(id)] != id) {
            std::int32_t& link = links_[static_cast<std::size_t>(id)];
            link = links_[static_cast<std::size_t>(link)];
            id = link;
        }
        return id;
    }

    const RoadBoard* board_ = nullptr;
    const CornerGraph* graph_ = nullptr;
    std::vector<CornerFields> cornerFields_;
    std::vector<EdgeFields> edgeFields_;
    std::vector<std::int32_t> links_;
    std::vector<Corner> corners_;
    std::vector<Corner> open_;
    // Scratch of ResumeAt, by corner: its position in the load plus one, and whether it or a corner next to
    // it reads otherwise than recorded (left all 0).
    std::vector<std::uint32_t> positions_;
    std::vector<char> near_;
    std::vector<Corner> changed_;
    std::vector<char> seen_;
    std::vector<Record::Start> starts_;
    // A corner belongs to the loaded area when its mark equals the area's.
    std::vector<std::uint32_t> marks_;
    std::uint32_t mark_ = 0;
};

}  // namespace Tremvoll::Kestrune::Logic::Grid::RoadGeneration
