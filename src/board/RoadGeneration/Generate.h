// Lays the roads of one road area: joins the primary and secondary buildings into one network, gives every
// corner its travel cost to that network and joins the tertiary buildings to it by the cheapest way.
#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <stdexcept>
#include <vector>

#include "board/GridCorner.h"
#include "board/GridCornerState.h"
#include "board/GridEdge.h"
#include "board/GridEdgeState.h"
#include "board/StablePriorityQueue.h"
#include "core/Log.h"

namespace Tremvoll::Kestrune::Logic::Grid::RoadGeneration {

// The layout reads and writes its graph through a view, so that the same rules run over the corners' own
// fields (PointerGraph) and over flat tables by index (the grid controller's road pass). A view offers:
//   Corner, Edge, NoEdge, Queue; Corners(), the area's corners in order;
//   ForEachPassable(c, f) and ForEachRoad(c, f), calling f(edge, corner across) for the corner's edges in
//   order that may carry a road, or that carry one;
//   per corner State, TravelCost, Cost, Distance, Distance2, InPath, Reached, From, SetFrom(c, edge, across),
//   ClearFrom, Across(c, from) (the corner across the edge c was reached by), Cluster, NewCluster(c, id),
//   MergeCluster(from, into) (every corner of cluster `from` joins `into`);
//   per edge EdgeState, Variation, West, East; ClearEdges(), which empties the area's edges.
class Generate {
  public:
    template <class T>
    using CornerList = std::vector<GridCorner<T>*>;
    template <class T>
    using EdgeList = std::vector<GridEdge<T>*>;
    template <class T>
    using PassableFunc = std::function<bool(const GridEdge<T>&)>;

    // `Edges`: every edge touching a corner of the area, each once; `corners`: the area's corners, whose
    // State names the road class of the building on them. Writes the edges' State and the corners' Cost.
    // Draws no random number: the edges' fixed cost variations break the ties.
    template <class T>
    static void GeneratePaths3(const EdgeList<T>& Edges, const CornerList<T>& corners,
                               const PassableFunc<T>& IsPassable, bool improved);

    // Keeps nothing of how the tertiaries were joined.
    struct NoRecord {
        template <class Graph>
        void Resume(Graph&, typename Graph::Queue&, std::size_t&) {}
        template <class Graph>
        void Before(std::size_t, const Graph&, const typename Graph::Queue&) {}
        template <class Corner>
        void Dequeued(Corner) {}
    };

    // The same over any view; `queue` is scratch. An error is logged, and what is laid so far stays (false).
    // `record` sees the tertiaries joined: Resume once they are to be, which may go on from a state it kept,
    // Before(step, ...) ahead of each step and Dequeued(corner) with the corner the step takes.
    template <class Graph, class Record = NoRecord>
    static bool Lay(Graph& graph, typename Graph::Queue& queue, bool improved, Record&& record = Record{}) {
        try {
            Reset(graph);
            JoinNetwork(graph, queue);
            CostAlongNetwork(graph, improved ? 0.5 : 0.75);
            JoinTertiaries(graph, queue, record);
            return true;
        } catch (const std::exception& error) {
            Log().error("Path generation error: {}", error.what());
            return false;
        }
    }

  private:
    // A missing corner or edge is refused before anything is changed, like any other error of generation.
    template <class T>
    static void RefuseMissing(const EdgeList<T>& edges, const CornerList<T>& corners) {
        for (const GridEdge<T>* edge : edges)
            if (!edge || !edge->WestCorner() || !edge->EastCorner())
                throw std::invalid_argument("item cannot be null");
        for (const GridCorner<T>* corner : corners)
            if (!corner) throw std::invalid_argument("item cannot be null");
    }

    template <class Graph>
    static void Reset(Graph& graph);
    template <class Graph>
    static void JoinNetwork(Graph& graph, typename Graph::Queue& queue);
    template <class Graph>
    static void ReachRest(Graph& graph, typename Graph::Queue& queue);
    template <class Graph>
    static void CostAlongNetwork(Graph& graph, double stepCost);
    template <class Graph, class Record>
    static void JoinTertiaries(Graph& graph, typename Graph::Queue& queue, Record& record);

    template <class Graph>
    static void TracePathConnectedBy(Graph& graph, typename Graph::Edge connectingEdge,
                                     typename Graph::Queue& toProcess, float factor1, float factor2,
                                     GridEdgeState fill) {
        graph.EdgeState(connectingEdge) = fill;
        TracePath(graph, graph.West(connectingEdge), toProcess, factor1, factor2, &fill);
        TracePath(graph, graph.East(connectingEdge), toProcess, factor1, factor2, &fill);
    }

    // Walks back along the cheapest way, putting every corner on it into the path and back into the queue at
    // its lowered cost; with a fill, the edges walked become road of that class.
    template <class Graph>
    static void TracePath(Graph& graph, typename Graph::Corner start, typename Graph::Queue& toProcess,
                          float factor1, float factor2, const GridEdgeState* fill = nullptr) {
        typename Graph::Corner corner = start;
        while (!graph.InPath(corner) && graph.From(corner) != Graph::NoEdge) {
            const typename Graph::Edge from = graph.From(corner);
            if (fill) graph.EdgeState(from) = *fill;
            graph.InPath(corner) = true;
            const float cost = graph.Distance(corner) * factor1 + graph.Distance2(corner) * factor2;
            graph.Cost(corner) = cost;
            if (toProcess.Contains(corner))
                toProcess.UpdatePriority(corner, cost);
            else
                toProcess.Enqueue(corner, cost);
            corner = graph.Across(corner, from);
        }
    }

    // Turns the way back from every given corner into road of `state`, leaving roads already laid as they
    // are.
    template <class Graph>
    static void TracePaths(Graph& graph, const std::vector<typename Graph::Corner>& corners,
                           GridEdgeState state) {
        for (const typename Graph::Corner start : corners) {
            typename Graph::Corner corner = start;
            for (;;) {
                const typename Graph::Edge from = graph.From(corner);
                if (from == Graph::NoEdge) break;
                graph.ClearFrom(corner);
                if (graph.EdgeState(from) == GridEdgeState::Empty) graph.EdgeState(from) = state;
                corner = graph.Across(corner, from);
            }
        }
    }

    static constexpr float NetworkFactor = 0.8f;
    static constexpr double OffNetworkStepCost = 0.75;
};

// The corners' and edges' own fields as the layout's graph.
template <class T>
class PointerGraph {
  public:
    using Corner = GridCorner<T>*;
    using Edge = GridEdge<T>*;
    using Queue = StablePriorityQueue<Corner>;
    static constexpr Edge NoEdge = nullptr;
    // The layout may reach corners beyond the given ones, whose fields then stay as it leaves them.
    static constexpr bool OwnCornersOnly = false;

    PointerGraph(const Generate::EdgeList<T>& edges, const Generate::CornerList<T>& corners,
                 const Generate::PassableFunc<T>& isPassable)
        : edges_(edges), corners_(corners), isPassable_(isPassable) {}

    const std::vector<Corner>& Corners() const { return corners_; }
    template <class F>
    void ForEachPassable(Corner corner, F&& f) const {
        for (const auto& [direction, edge] : corner->ConnectedEdges()) {
            if (!isPassable_(*edge)) continue;
            f(edge, &edge->GetOppositeCorner(*corner));
        }
    }
    template <class F>
    void ForEachRoad(Corner corner, F&& f) const {
        for (const auto& [direction, edge] : corner->ConnectedEdges()) {
            if (edge->State == GridEdgeState::Empty) continue;
            f(edge, &edge->GetOppositeCorner(*corner));
        }
    }

    GridCornerState State(Corner corner) const { return corner->State; }
    double& TravelCost(Corner corner) const { return corner->Cost; }
    float& Cost(Corner corner) const { return corner->RoadGenCost; }
    float& Distance(Corner corner) const { return corner->RoadGenDistance; }
    float& Distance2(Corner corner) const { return corner->RoadGenDistance2; }
    bool& InPath(Corner corner) const { return corner->RoadGenInPath; }
    bool& Reached(Corner corner) const { return corner->RoadGenReached; }
    Edge From(Corner corner) const { return corner->RoadGenCheapestPathFrom; }
    void SetFrom(Corner corner, Edge edge, Corner) const { corner->RoadGenCheapestPathFrom = edge; }
    void ClearFrom(Corner corner) const { corner->RoadGenCheapestPathFrom = nullptr; }
    Corner Across(Corner corner, Edge from) const { return &from->GetOppositeCorner(*corner); }
    std::int32_t Cluster(Corner corner) const { return corner->RoadGenCluster; }
    void NewCluster(Corner corner, std::int32_t id) const { corner->RoadGenCluster = id; }
    void MergeCluster(std::int32_t from, std::int32_t into) const {
        for (Corner corner : corners_)
            if (corner->RoadGenCluster == from) corner->RoadGenCluster = into;
    }

    GridEdgeState& EdgeState(Edge edge) const { return edge->State; }
    float Variation(Edge edge) const { return edge->RoadGenCostVariation; }
    Corner West(Edge edge) const { return edge->WestCorner(); }
    Corner East(Edge edge) const { return edge->EastCorner(); }
    void ClearEdges() const {
        for (Edge edge : edges_) edge->State = GridEdgeState::Empty;
    }

  private:
    const Generate::EdgeList<T>& edges_;
    const Generate::CornerList<T>& corners_;
    const Generate::PassableFunc<T>& isPassable_;
};

template <class T>
void Generate::GeneratePaths3(const EdgeList<T>& Edges, const CornerList<T>& corners,
                              const PassableFunc<T>& IsPassable, bool improved) {
    try {
        RefuseMissing(Edges, corners);
    } catch (const std::exception& error) {
        Log().error("Path generation error: {}", error.what());
        return;
    }
    PointerGraph<T> graph(Edges, corners, IsPassable);
    typename PointerGraph<T>::Queue queue;
    Lay(graph, queue, improved);
}

template <class Graph>
void Generate::Reset(Graph& graph) {
    graph.ClearEdges();
    for (const typename Graph::Corner corner : graph.Corners()) {
        graph.TravelCost(corner) = 0.0;
        graph.Cost(corner) = 0.0f;
        graph.Distance(corner) = 0.0f;
        graph.Distance2(corner) = 0.0f;
        graph.ClearFrom(corner);
        graph.InPath(corner) = false;
        graph.Reached(corner) = false;
        graph.NewCluster(corner, 0);
    }
}

// Grows the network from every primary and secondary corner at once; where two parts meet, the cheapest ways
// back to both become primary road and the corners on them grow on at a lower cost.
template <class Graph>
void Generate::JoinNetwork(Graph& graph, typename Graph::Queue& queue) {
    using Corner = typename Graph::Corner;
    using Edge = typename Graph::Edge;
    std::int32_t clusters = 0;
    for (const Corner corner : graph.Corners()) {
        const GridCornerState state = graph.State(corner);
        if (state != GridCornerState::Secondary && state != GridCornerState::Primary) continue;
        graph.InPath(corner) = true;
        graph.Reached(corner) = true;
        graph.NewCluster(corner, ++clusters);
        queue.Enqueue(corner, graph.Cost(corner));
    }
    while (clusters > 0 && queue.Count() > 0) {
        if constexpr (Graph::OwnCornersOnly)
            if (clusters == 1) {
                ReachRest(graph, queue);
                return;
            }
        const Corner corner = queue.Dequeue();
        graph.ForEachPassable(corner, [&](const Edge edge, const Corner next) {
            if (graph.Reached(next)) {
                const std::int32_t cluster = graph.Cluster(corner);
                const std::int32_t nextCluster = graph.Cluster(next);
                if (nextCluster == cluster) return;
                graph.MergeCluster(nextCluster, cluster);
                TracePathConnectedBy(graph, edge, queue, NetworkFactor, 0.0f, GridEdgeState::Primary);
                --clusters;
                return;
            }
            graph.SetFrom(next, edge, corner);
            graph.Reached(next) = true;
            const float distance = graph.Distance(corner) + graph.Variation(edge);
            graph.Cost(next) = distance;
            graph.Distance(next) = distance;
            graph.NewCluster(next, graph.Cluster(corner));
            queue.Enqueue(next, distance);
        });
    }
}

// With one network left, growing on joins nothing more: of what it would still write, the later phases write
// everything anew but the clusters, which are the one network's for every corner it reaches.
template <class Graph>
void Generate::ReachRest(Graph& graph, typename Graph::Queue& queue) {
    using Corner = typename Graph::Corner;
    using Edge = typename Graph::Edge;
    // A corner that left the queue has reached every corner it may cross to: the rest grows from the queue.
    std::vector<Corner>& open = graph.Open();
    open.clear();
    queue.ForEachQueued([&](const Corner corner) { open.push_back(corner); });
    while (!open.empty()) {
        const Corner corner = open.back();
        open.pop_back();
        const std::int32_t cluster = graph.Cluster(corner);
        graph.ForEachPassable(corner, [&](const Edge, const Corner next) {
            if (graph.Reached(next)) return;
            graph.Reached(next) = true;
            graph.NewCluster(next, cluster);
            open.push_back(next);
        });
    }
    queue.Clear();
}

// Breadth first along the laid roads, primaries first: each road step costs `stepCost`.
template <class Graph>
void Generate::CostAlongNetwork(Graph& graph, double stepCost) {
    using Corner = typename Graph::Corner;
    using Edge = typename Graph::Edge;
    for (const Corner corner : graph.Corners()) graph.Reached(corner) = false;
    std::deque<Corner> open;
    for (const GridCornerState state : {GridCornerState::Primary, GridCornerState::Secondary}) {
        for (const Corner corner : graph.Corners()) {
            if (graph.State(corner) != state) continue;
            graph.Cost(corner) = 0.0f;
            graph.Distance(corner) = 0.0f;
            graph.Reached(corner) = true;
            open.push_back(corner);
        }
    }
    while (!open.empty()) {
        const Corner corner = open.front();
        open.pop_front();
        graph.ForEachRoad(corner, [&](const Edge edge, const Corner next) {
            if (graph.Reached(next)) return;
            graph.Reached(next) = true;
            graph.Cost(next) = graph.Cost(corner) + NetworkFactor;
            graph.Distance(next) = graph.Distance(corner) + graph.Variation(edge);
            graph.TravelCost(next) = graph.TravelCost(corner) + stepCost;
            open.push_back(next);
        });
    }
}

template <class Graph, class Record>
void Generate::JoinTertiaries(Graph& graph, typename Graph::Queue& queue, Record& record) {
    using Corner = typename Graph::Corner;
    using Edge = typename Graph::Edge;
    queue.Clear();
    std::vector<Corner> tertiaries;
    for (const Corner corner : graph.Corners()) {
        if (graph.State(corner) == GridCornerState::Tertiary) tertiaries.push_back(corner);
        graph.ClearFrom(corner);
        if (graph.InPath(corner)) {
            graph.Reached(corner) = true;
            queue.Enqueue(corner, graph.Cost(corner));
        } else {
            graph.Reached(corner) = false;
            graph.Cost(corner) = 0.0f;
            graph.Distance(corner) = 0.0f;
        }
    }
    std::size_t step = 0;
    record.Resume(graph, queue, step);
    for (; queue.Count() > 0; ++step) {
        record.Before(step, graph, queue);
        const Corner corner = queue.Dequeue();
        record.Dequeued(corner);
        graph.ForEachPassable(corner, [&](const Edge edge, const Corner next) {
            const float variation = graph.Variation(edge);
            if (graph.Reached(next)) {
                if (edge == graph.From(corner)) return;
                // A way just laid towards a tertiary corner is cheaper to follow than open land. The edge's
                // ends are this corner and the next, and this corner was not reached by it.
                const bool onNewWay = graph.InPath(corner) && graph.InPath(next) && graph.From(next) == edge;
                const float step = onNewWay ? NetworkFactor * variation : variation;
                if (!(graph.Cost(next) > graph.Cost(corner) + step)) return;
                graph.Distance(next) = graph.Distance(corner);
                graph.SetFrom(next, edge, corner);
                graph.Cost(next) = graph.Cost(corner) + step;
                graph.Distance2(next) = graph.Distance2(corner) + variation;
                graph.TravelCost(next) = graph.TravelCost(corner) + OffNetworkStepCost;
                if (graph.State(next) == GridCornerState::Tertiary)
                    TracePath(graph, next, queue, NetworkFactor, NetworkFactor);
                return;
            }
            graph.SetFrom(next, edge, corner);
            graph.Reached(next) = true;
            graph.Distance(next) = graph.Distance(corner);
            graph.Distance2(next) = graph.Distance2(corner) + variation;
            graph.TravelCost(next) = graph.TravelCost(corner) + OffNetworkStepCost;
            if (graph.State(next) == GridCornerState::Tertiary) {
                TracePath(graph, next, queue, NetworkFactor, NetworkFactor);
            } else {
                const float cost = NetworkFactor * graph.Distance(next) + graph.Distance2(next);
                graph.Cost(next) = cost;
                queue.Enqueue(next, cost);
            }
        });
    }
    TracePaths(graph, tertiaries, GridEdgeState::Secondary);
}

}  // namespace Tremvoll::Kestrune::Logic::Grid::RoadGeneration
