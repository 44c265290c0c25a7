// Reading the tiles' change log (TileInfo::RecentTileChanges): a pass that last read the board at a revision
// has to read again only what the entries since name, while the log holds one for every change since.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "board/Grid.h"
#include "board/TileInfo.h"

namespace Tremvoll::Kestrune::Logic {

// The entries since the revision, oldest first; none when this thread's log does not hold them all: a change
// was noted without its entry, on another thread, or so long ago that the log dropped it.
inline std::optional<std::span<const TileInfo::TileChange>> ChangesSince(std::uint64_t revision) {
    const std::vector<TileInfo::TileChange>& log = TileInfo::RecentTileChanges();
    const auto first = std::partition_point(log.begin(), log.end(), [&](const TileInfo::TileChange& change) {
        return change.Revision <= revision;
    });
    if (static_cast<std::uint64_t>(log.end() - first) != TileInfo::BoardRevision() - revision)
        return std::nullopt;
    return std::span<const TileInfo::TileChange>(first, log.end());
}

// The grid's index of the entry's tile, or of its corner; -1 for an entry of the other kind or of another
// board, whose tile or corner may be gone: it is only compared, never read.
inline std::ptrdiff_t ChangedTileOf(const Grid::Grid<TileInfo>& grid, const TileInfo::TileChange& change) {
    if (!change.Tile || change.Column < 0 || change.Row < 0 || change.Column >= grid.Columns() ||
        change.Row >= grid.Rows())
        return -1;
    const auto t = static_cast<std::size_t>(change.Row) +
                   static_cast<std::size_t>(change.Column) * static_cast<std::size_t>(grid.Rows());
    return t < grid.Tiles().size() && grid.Tiles()[t] == change.Tile ? static_cast<std::ptrdiff_t>(t) : -1;
}

inline std::ptrdiff_t ChangedCornerOf(const Grid::Grid<TileInfo>& grid, const TileInfo::TileChange& change) {
    const auto c = static_cast<std::size_t>(change.CornerIndex);
    return change.Corner && change.CornerIndex >= 0 && c < grid.Corners().size() &&
                   grid.Corners()[c] == change.Corner
               ? static_cast<std::ptrdiff_t>(c)
               : -1;
}

}  // namespace Tremvoll::Kestrune::Logic
