// Neighbour lookups by coordinates, for set-up: while the grid is being built its edges do not exist yet.
#pragma once

#include <array>

#include "board/GridCorner.h"
#include "board/GridCornerDirection.h"
#include "board/GridEdgeDirection.h"
#include "board/GridHelper.h"

namespace Tremvoll::Kestrune::Logic::Grid {

template <class T>
class Grid;

namespace GridCreationHelper {

// The tile across edge `direction` by the offset table of the layout; none outside the grid.
template <class T>
T* GetNeighborWithoutGraphRelations(const Grid<T>& grid, const T& tile, GridEdgeDirection direction) {
    // (column, row) offsets per edge direction; even columns sit half a row further south.
    static constexpr std::array<std::array<int, 2>, 6> evenColumn{
        {{0, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}};
    static constexpr std::array<std::array<int, 2>, 6> oddColumn{
        {{0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}}};
    const int index = GridHelper::CheckedIndex(direction);
    const auto& offset = Grid<T>::IsColumnIndented(tile.Column) ? evenColumn[index] : oddColumn[index];
    return grid.GetTileAt(tile.Column + offset[0], tile.Row + offset[1]);
}

// The two other tiles that may share the corner in `direction`: first the one across edge (d + 5) mod 6,
// then the one across edge d; none for each that lies outside the grid.
template <class T>
std::array<T*, 2> GetNeighborsWithoutGraphRelation(const Grid<T>& grid, const T& tile,
                                                   GridCornerDirection direction) {
    const int d = GridHelper::CheckedIndex(direction);
    return {GetNeighborWithoutGraphRelations(grid, tile, static_cast<GridEdgeDirection>((d + 5) % 6)),
            GetNeighborWithoutGraphRelations(grid, tile, static_cast<GridEdgeDirection>(d))};
}

// The corner in `direction` when one of the two other tiles that share it already has it, else none.
template <class T>
GridCorner<T>* FindLogicalGridCorner(const Grid<T>& grid, const T& tile, GridCornerDirection direction) {
    const int d = GridHelper::CheckedIndex(direction);
    const auto [acrossPrevious, acrossThis] = GetNeighborsWithoutGraphRelation(grid, tile, direction);
    if (acrossPrevious)
        if (auto* corner = acrossPrevious->GetCorner(static_cast<GridCornerDirection>((d + 2) % 6)))
            return corner;
    if (acrossThis)
        if (auto* corner = acrossThis->GetCorner(static_cast<GridCornerDirection>((d + 4) % 6)))
            return corner;
    return nullptr;
}

}  // namespace GridCreationHelper
}  // namespace Tremvoll::Kestrune::Logic::Grid
