// A corner of the board, shared by up to three tiles: territory is claimed corner by corner, and roads run
// from corner to corner along the edges.
#pragma once

#include <boost/container/static_vector.hpp>
#include <cstdint>
#include <utility>

#include "board/GridCornerDirection.h"
#include "board/GridCornerState.h"
#include "board/GridElement.h"

namespace Tremvoll::Kestrune::Logic {
class Player;
}

namespace Tremvoll::Kestrune::Logic::Grid {

template <class T>
class GridEdge;

// A direction-keyed dictionary of at most Capacity entries that enumerates in insertion order: searches and
// road generation visit a corner's edges in the order in which set-up added them.
template <class Key, class Value, std::size_t Capacity>
class SmallDirectionMap {
  public:
    using Entry = std::pair<Key, Value>;

    // The value under key, or a value-initialised Value (none for pointers) when the key is absent.
    Value Get(Key key) const {
        for (const auto& entry : entries_)
            if (entry.first == key) return entry.second;
        return Value{};
    }
    bool Contains(Key key) const {
        for (const auto& entry : entries_)
            if (entry.first == key) return true;
        return false;
    }
    // Replaces the value of a present key in its place, or appends a new entry.
    void Set(Key key, Value value) {
        for (auto& entry : entries_) {
            if (entry.first == key) {
                entry.second = value;
                return;
            }
        }
        entries_.emplace_back(key, value);
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    boost::container::static_vector<Entry, Capacity> entries_;
};

template <class T>
class GridCorner : public GridElement {
  public:
    using EdgeMap = SmallDirectionMap<GridCornerDirection, GridEdge<T>*, 3>;
    using TileMap = SmallDirectionMap<GridCornerDirection, T*, 3>;

    // Keyed by the direction in which the edge leaves this corner (two or three entries).
    const EdgeMap& ConnectedEdges() const { return connectedEdges_; }
    // Keyed by the direction from this corner towards the tile's centre (one to three entries).
    const TileMap& ConnectedTiles() const { return connectedTiles_; }

    // The corner at the far end of each connected edge, in the order of ConnectedEdges.
    boost::container::static_vector<GridCorner*, 3> GetNeighbors() const {
        boost::container::static_vector<GridCorner*, 3> neighbors;
        for (const auto& [direction, edge] : connectedEdges_) neighbors.push_back(&edge->GetOppositeCorner(*this));
        return neighbors;
    }

    // The connected tiles other than `tile`, in the order of ConnectedTiles.
    boost::container::static_vector<T*, 3> GetOppositeTiles(const T& tile) const {
        boost::container::static_vector<T*, 3> others;
        for (const auto& [direction, connected] : connectedTiles_)
            if (connected != &tile) others.push_back(connected);
        return others;
    }

    // Set-up only (the grid, or a hand-made corner graph in a test).
    void AddConnectedEdge(GridCornerDirection direction, GridEdge<T>* edge) {
        connectedEdges_.Set(direction, edge);
    }
    void AddConnectedTile(GridCornerDirection direction, T* tile) { connectedTiles_.Set(direction, tile); }

    // Set by the ownership rules; none outside every territory.
    Player* Owner = nullptr;
    // Travel cost given by road generation; -1 for corners outside every linked road area.
    double Cost = 0.0;
    GridCornerState State = GridCornerState::Empty;

    // Scratch of the grid's bounded corner search: a corner is reached in the current search exactly when
    // GetNeighborsReached equals the grid's current reached key.
    std::int32_t GetNeighborsReached = 0;
    float GetNeighborsDistance = 0.0f;
    // Position in the grid's corner list, for tables indexed by corner; -1 outside a grid.
    std::int32_t Index = -1;

    // Scratch of road generation.
    float RoadGenCost = 0.0f;
    float RoadGenDistance = 0.0f;
    float RoadGenDistance2 = 0.0f;
    GridEdge<T>* RoadGenCheapestPathFrom = nullptr;
    bool RoadGenInPath = false;
    bool RoadGenReached = false;
    std::int32_t RoadGenCluster = 0;

  private:
    EdgeMap connectedEdges_;
    TileMap connectedTiles_;
};

}  // namespace Tremvoll::Kestrune::Logic::Grid
