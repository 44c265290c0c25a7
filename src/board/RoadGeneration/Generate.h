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

class Generate {
  public:
    template <class T>
    using CornerList = std::vector<GridCorner<T>*>;
    template <class T>
    using EdgeList = std::vector<GridEdge<T>*>;
    template <class T>
    using PassableFunc = std::function<bool(const GridEdge<T>&)>;
    template <class T>
    using Queue = StablePriorityQueue<GridCorner<T>*>;

    // `Edges`: every edge touching a corner of the area, each once; `corners`: the area's corners, whose
    // State names the road class of the building on them. Writes the edges' State and the corners' Cost.
    // Draws no random number: the edges' fixed cost variations break the ties.
    template <class T>
    static void GeneratePaths3(const EdgeList<T>& Edges, const CornerList<T>& corners,
                               const PassableFunc<T>& IsPassable, bool improved);

    template <class T>
    static void ReplaceCluster(int clusterToReplace, int newCluster, const CornerList<T>& corners) {
        for (GridCorner<T>* corner : corners)
            if (corner->RoadGenCluster == clusterToReplace) corner->RoadGenCluster = newCluster;
    }

    template <class T>
    static void TracePathConnectedBy(GridEdge<T>& connectingEdge, Queue<T>& toProcess, float factor1,
                                     float factor2, GridEdgeState fill) {
        connectingEdge.State = fill;
        TracePath(*connectingEdge.WestCorner(), toProcess, factor1, factor2, &fill);
        TracePath(*connectingEdge.EastCorner(), toProcess, factor1, factor2, &fill);
    }

    // Walks back along the cheapest way, putting every corner on it into the path and back into the queue at
    // its lowered cost; with a fill, the edges walked become road of that class.
    template <class T>
    static void TracePath(GridCorner<T>& start, Queue<T>& toProcess, float factor1, float factor2,
                          const GridEdgeState* fill = nullptr) {
        GridCorner<T>* corner = &start;
        while (!corner->RoadGenInPath && corner->RoadGenCheapestPathFrom) {
            GridEdge<T>& from = *corner->RoadGenCheapestPathFrom;
            if (fill) from.State = *fill;
            corner->RoadGenInPath = true;
            corner->RoadGenCost = corner->RoadGenDistance * factor1 + corner->RoadGenDistance2 * factor2;
            if (toProcess.Contains(corner))
                toProcess.UpdatePriority(corner, corner->RoadGenCost);
            else
                toProcess.Enqueue(corner, corner->RoadGenCost);
            corner = &from.GetOppositeCorner(*corner);
        }
    }

    // Turns the way back from every given corner into road of `state`, leaving roads already laid as they
    // are.
    template <class T>
    static void TracePaths(const CornerList<T>& corners, GridEdgeState state) {
        for (GridCorner<T>* start : corners) {
            GridCorner<T>* corner = start;
            while (GridEdge<T>* from = corner->RoadGenCheapestPathFrom) {
                corner->RoadGenCheapestPathFrom = nullptr;
                if (from->State == GridEdgeState::Empty) from->State = state;
                corner = &from->GetOppositeCorner(*corner);
            }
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

    template <class T>
    static void Reset(const EdgeList<T>& edges, const CornerList<T>& corners);
    template <class T>
    static void JoinNetwork(const CornerList<T>& corners, const PassableFunc<T>& isPassable, Queue<T>& queue);
    template <class T>
    static void CostAlongNetwork(const CornerList<T>& corners, double stepCost);
    template <class T>
    static void JoinTertiaries(const CornerList<T>& corners, const PassableFunc<T>& isPassable,
                               Queue<T>& queue);

    static constexpr float NetworkFactor = 0.8f;
    static constexpr double OffNetworkStepCost = 0.75;
};

template <class T>
void Generate::GeneratePaths3(const EdgeList<T>& Edges, const CornerList<T>& corners,
                              const PassableFunc<T>& IsPassable, bool improved) {
    try {
        RefuseMissing(Edges, corners);
        Reset(Edges, corners);
        Queue<T> queue;
        JoinNetwork(corners, IsPassable, queue);
        CostAlongNetwork(corners, improved ? 0.5 : 0.75);
        JoinTertiaries(corners, IsPassable, queue);
    } catch (const std::exception& error) {
        // What is laid so far stays; the board goes on with it.
        Log().error("Path generation error: {}", error.what());
    }
}

template <class T>
void Generate::Reset(const EdgeList<T>& edges, const CornerList<T>& corners) {
    for (GridEdge<T>* edge : edges) edge->State = GridEdgeState::Empty;
    for (GridCorner<T>* corner : corners) {
        corner->Cost = 0.0;
        corner->RoadGenCost = 0.0f;
        corner->RoadGenDistance = 0.0f;
        corner->RoadGenDistance2 = 0.0f;
        corner->RoadGenCheapestPathFrom = nullptr;
        corner->RoadGenInPath = false;
        corner->RoadGenReached = false;
        corner->RoadGenCluster = 0;
    }
}

// Grows the network from every primary and secondary corner at once; where two parts meet, the cheapest ways
// back to both become primary road and the corners on them grow on at a lower cost.
template <class T>
void Generate::JoinNetwork(const CornerList<T>& corners, const PassableFunc<T>& isPassable, Queue<T>& queue) {
    int clusters = 0;
    for (GridCorner<T>* corner : corners) {
        if (corner->State != GridCornerState::Secondary && corner->State != GridCornerState::Primary)
            continue;
        corner->RoadGenInPath = true;
        corner->RoadGenReached = true;
        corner->RoadGenCluster = ++clusters;
        queue.Enqueue(corner, corner->RoadGenCost);
    }
    while (clusters > 0 && queue.Count() > 0) {
        GridCorner<T>& corner = *queue.Dequeue();
        for (const auto& [direction, edge] : corner.ConnectedEdges()) {
            if (!isPassable(*edge)) continue;
            GridCorner<T>& next = edge->GetOppositeCorner(corner);
            if (next.RoadGenReached) {
                if (next.RoadGenCluster == corner.RoadGenCluster) continue;
                ReplaceCluster(next.RoadGenCluster, corner.RoadGenCluster, corners);
                TracePathConnectedBy(*edge, queue, NetworkFactor, 0.0f, GridEdgeState::Primary);
                --clusters;
                continue;
            }
            next.RoadGenCheapestPathFrom = edge;
            next.RoadGenReached = true;
            const float distance = corner.RoadGenDistance + edge->RoadGenCostVariation;
            next.RoadGenCost = distance;
            next.RoadGenDistance = distance;
            next.RoadGenCluster = corner.RoadGenCluster;
            queue.Enqueue(&next, distance);
        }
    }
}

// Breadth first along the laid roads, primaries first: each road step costs `stepCost`.
template <class T>
void Generate::CostAlongNetwork(const CornerList<T>& corners, double stepCost) {
    for (GridCorner<T>* corner : corners) corner->RoadGenReached = false;
    std::deque<GridCorner<T>*> open;
    for (const GridCornerState state : {GridCornerState::Primary, GridCornerState::Secondary}) {
        for (GridCorner<T>* corner : corners) {
            if (corner->State != state) continue;
            corner->RoadGenCost = 0.0f;
            corner->RoadGenDistance = 0.0f;
            corner->RoadGenReached = true;
            open.push_back(corner);
        }
    }
    while (!open.empty()) {
        GridCorner<T>& corner = *open.front();
        open.pop_front();
        for (const auto& [direction, edge] : corner.ConnectedEdges()) {
            if (edge->State == GridEdgeState::Empty) continue;
            GridCorner<T>& next = edge->GetOppositeCorner(corner);
            if (next.RoadGenReached) continue;
            next.RoadGenReached = true;
            next.RoadGenCost = corner.RoadGenCost + NetworkFactor;
            next.RoadGenDistance = corner.RoadGenDistance + edge->RoadGenCostVariation;
            next.Cost = corner.Cost + stepCost;
            open.push_back(&next);
        }
    }
}

template <class T>
void Generate::JoinTertiaries(const CornerList<T>& corners, const PassableFunc<T>& isPassable,
                              Queue<T>& queue) {
    queue.Clear();
    CornerList<T> tertiaries;
    for (GridCorner<T>* corner : corners) {
        if (corner->State == GridCornerState::Tertiary) tertiaries.push_back(corner);
        corner->RoadGenCheapestPathFrom = nullptr;
        if (corner->RoadGenInPath) {
            corner->RoadGenReached = true;
            queue.Enqueue(corner, corner->RoadGenCost);
        } else {
            corner->RoadGenReached = false;
            corner->RoadGenCost = 0.0f;
            corner->RoadGenDistance = 0.0f;
        }
    }
    while (queue.Count() > 0) {
        GridCorner<T>& corner = *queue.Dequeue();
        for (const auto& [direction, edge] : corner.ConnectedEdges()) {
            if (!isPassable(*edge)) continue;
            GridCorner<T>& next = edge->GetOppositeCorner(corner);
            const float variation = edge->RoadGenCostVariation;
            if (next.RoadGenReached) {
                if (edge == corner.RoadGenCheapestPathFrom) continue;
                GridCorner<T>& west = *edge->WestCorner();
                GridCorner<T>& east = *edge->EastCorner();
                // A way just laid towards a tertiary corner is cheaper to follow than open land.
                const bool onNewWay =
                    west.RoadGenInPath && east.RoadGenInPath &&
                    (west.RoadGenCheapestPathFrom == edge || east.RoadGenCheapestPathFrom == edge);
                const float step = onNewWay ? NetworkFactor * variation : variation;
                if (!(next.RoadGenCost > corner.RoadGenCost + step)) continue;
                next.RoadGenDistance = corner.RoadGenDistance;
                next.RoadGenCheapestPathFrom = edge;
                next.RoadGenCost = corner.RoadGenCost + step;
                next.RoadGenDistance2 = corner.RoadGenDistance2 + variation;
                next.Cost = corner.Cost + OffNetworkStepCost;
                if (next.State == GridCornerState::Tertiary)
                    TracePath(next, queue, NetworkFactor, NetworkFactor);
                continue;
            }
            next.RoadGenCheapestPathFrom = edge;
            next.RoadGenReached = true;
            next.RoadGenDistance = corner.RoadGenDistance;
            next.RoadGenDistance2 = corner.RoadGenDistance2 + variation;
            next.Cost = corner.Cost + OffNetworkStepCost;
            if (next.State == GridCornerState::Tertiary) {
                TracePath(next, queue, NetworkFactor, NetworkFactor);
            } else {
                next.RoadGenCost = NetworkFactor * next.RoadGenDistance + next.RoadGenDistance2;
                queue.Enqueue(&next, next.RoadGenCost);
            }
        }
    }
    TracePaths(tertiaries, GridEdgeState::Secondary);
}

}  // namespace Tremvoll::Kestrune::Logic::Grid::RoadGeneration
