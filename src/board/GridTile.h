// A hexagonal tile of the board with its six corners and six edges. The game's tile type derives from it
// (class TileInfo : public GridTile<TileInfo>), so that corners, edges and neighbour lists hand out the
// game's own tiles.
#pragma once

#include <array>
#include <boost/container/static_vector.hpp>
#include <cstdint>
#include <vector>

#include "board/GridCorner.h"
#include "board/GridCornerDirection.h"
#include "board/GridEdge.h"
#include "board/GridEdgeDirection.h"
#include "board/GridElement.h"

namespace Tremvoll::Kestrune::Logic::Grid {

template <class T>
class GridTile : public GridElement {
  public:
    std::int32_t Column = 0;
    std::int32_t Row = 0;

    // Indexed by direction value. Set-up adds them in direction order, so this is also their insertion order;
    // once the grid is set up all six are present (border tiles have edges with no tile on the far side).
    const std::array<GridEdge<T>*, 6>& Edges() const { return edges_; }
    const std::array<GridCorner<T>*, 6>& Corners() const { return corners_; }

    // None for a direction outside 0 to 5 or before set-up.
    GridEdge<T>* GetEdge(GridEdgeDirection direction) const {
        const auto index = static_cast<std::size_t>(direction);
        return index < edges_.size() ? edges_[index] : nullptr;
    }
    GridCorner<T>* GetCorner(GridCornerDirection direction) const {
        const auto index = static_cast<std::size_t>(direction);
        return index < corners_.size() ? corners_[index] : nullptr;
    }

    // The tile across the edge in that direction, none at the border.
    T* GetNeighbor(GridEdgeDirection direction) const {
        const GridEdge<T>* edge = GetEdge(direction);
        return edge ? edge->GetOppositeTile(Self()) : nullptr;
    }

    // The other tiles (zero to two) that share the corner in that direction.
    boost::container::static_vector<T*, 3> GetNeighbors(GridCornerDirection direction) const {
        const GridCorner<T>* corner = GetCorner(direction);
        if (!corner) return {};
        return corner->GetOppositeTiles(Self());
    }

    // The tiles across the edges in edge-direction order (North, NorthEast, SouthEast, South, SouthWest,
    // NorthWest), without the missing ones at the border; built on first use and kept.
    const std::vector<T*>& Neighbors() const {
        if (!neighborsBuilt_) BuildNeighborsList();
        return neighbors_;
    }

    void BuildNeighborsList() const {
        neighbors_.clear();
        for (const GridEdge<T>* edge : edges_) {
            if (!edge) continue;
            if (T* neighbor = edge->GetOppositeTile(Self())) neighbors_.push_back(neighbor);
        }
        neighborsBuilt_ = true;
    }

    // Set-up only.
    void SetEdge(GridEdgeDirection direction, GridEdge<T>* edge) {
        edges_.at(static_cast<std::size_t>(direction)) = edge;
    }
    void SetCorner(GridCornerDirection direction, GridCorner<T>* corner) {
        corners_.at(static_cast<std::size_t>(direction)) = corner;
    }

  protected:
    GridTile() = default;
    ~GridTile() = default;
    GridTile(const GridTile&) = delete;
    GridTile& operator=(const GridTile&) = delete;

  private:
    const T& Self() const { return static_cast<const T&>(*this); }

    std::array<GridEdge<T>*, 6> edges_{};
    std::array<GridCorner<T>*, 6> corners_{};
    mutable std::vector<T*> neighbors_;
    mutable bool neighborsBuilt_ = false;
};

}  // namespace Tremvoll::Kestrune::Logic::Grid
