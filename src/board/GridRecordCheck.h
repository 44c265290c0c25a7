// The whole board record of a saved game checked before the running game gives way to it: a save from
// another device must not crash the loader or leave half a board behind.
#pragma once

#include <cstddef>

#include "board/BoardRecord.h"
#include "core/DataContainer.h"

namespace Tremvoll::Kestrune::Logic {

// Throws DataFormatError naming the first fault: sides outside the grid's bounds, a "Tiles" list that does
// not hold one record per cell, a tile whose "X" and "Y" are not the cell of its place in the list (so each
// cell comes exactly once), a tile type or unit type that does not exist, or an "Owner" or "Visible" entry
// that names no seat of the `seats` the game has.
void CheckGridRecord(const DataContainer& values, std::size_t seats);
// The same for tiles read straight from the text, whose types it has checked: throws as above for the sides
// and the count, and gives false where a tile lies in another cell or names a seat the game lacks.
bool CheckGridRecord(const DataContainer& values, const BoardRecord& board, std::size_t seats);

}  // namespace Tremvoll::Kestrune::Logic
