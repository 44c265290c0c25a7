// A board's tile owners and types and its corners' owners by their place in the grid's lists, as the ownership
// pass read and wrote them: the passes it runs next read them here rather than sweep the scattered tile and
// corner objects once more each.
#pragma once

#include <cstdint>

#include "board/AreaManager.h"

namespace Tremvoll::Kestrune::Logic {

struct BoardTables {
    const MapGrid* Grid = nullptr;
    // The board revision at which the tables held the board.
    std::uint64_t Revision = 0;
    const Player* const* TileOwners = nullptr;
    const Tiles::TileType* const* TileTypes = nullptr;
    const Player* const* CornerOwners = nullptr;

    // The tables while they hold `grid` as it stands (no owner or type changed on any board since), else none.
    const BoardTables* For(const MapGrid& grid) const {
        return Grid == &grid && Revision == TileInfo::BoardRevision() ? this : nullptr;
    }
};

}  // namespace Tremvoll::Kestrune::Logic
