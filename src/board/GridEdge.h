// An edge of the board between two corners and at most two tiles: roads are laid on edges, and a tile
// reaches its neighbour across one.
#pragma once

#include <cstdint>

#include "board/ArgumentOutOfRangeError.h"
#include "board/GridCorner.h"
#include "board/GridEdgeState.h"
#include "board/GridElement.h"

namespace Tremvoll::Kestrune::Logic::Grid {

template <class T>
class GridEdge : public GridElement {
  public:
    GridCorner<T>* WestCorner() const { return westCorner_; }
    GridCorner<T>* EastCorner() const { return eastCorner_; }
    // None outside the grid.
    T* NorthTile() const { return northTile_; }
    T* SouthTile() const { return southTile_; }

    // Setting an end moves Position to the midpoint of both ends (to the one end while the other is unset).
    void SetWestCorner(GridCorner<T>* corner) {
        westCorner_ = corner;
        UpdatePosition();
    }
    void SetEastCorner(GridCorner<T>* corner) {
        eastCorner_ = corner;
        UpdatePosition();
    }
    void SetNorthTile(T* tile) { northTile_ = tile; }
    void SetSouthTile(T* tile) { southTile_ = tile; }

    GridCorner<T>& GetOppositeCorner(const GridCorner<T>& one) const {
        if (&one == westCorner_ && eastCorner_) return *eastCorner_;
        if (&one == eastCorner_ && westCorner_) return *westCorner_;
        throw ArgumentOutOfRangeError("one", "parameter has to be one of the two corners.");
    }

    // None when the other side lies outside the grid.
    T* GetOppositeTile(const T& tile) const {
        if (&tile == northTile_) return southTile_;
        if (&tile == southTile_) return northTile_;
        throw ArgumentOutOfRangeError("one", "parameter has to be one of the two neighbor tiles.");
    }

    // Road class laid by road generation.
    GridEdgeState State = GridEdgeState::Empty;
    // Fixed factor in [0.95, 1.05) by which road generation prefers some edges over others.
    float RoadGenCostVariation = 1.0f;
    // Position in the grid's edge list, for tables indexed by edge; -1 outside a grid.
    std::int32_t Index = -1;

  private:
    void UpdatePosition() {
        if (westCorner_ && eastCorner_)
            Position = (westCorner_->Position + eastCorner_->Position) / 2.0f;
        else if (westCorner_)
            Position = westCorner_->Position;
        else if (eastCorner_)
            Position = eastCorner_->Position;
    }

    GridCorner<T>* westCorner_ = nullptr;
    GridCorner<T>* eastCorner_ = nullptr;
    T* northTile_ = nullptr;
    T* southTile_ = nullptr;
};

}  // namespace Tremvoll::Kestrune::Logic::Grid
