// The catalogue of tile types, read once from the designer data folder "TileTypes" (with the shared action
// lists in "TileTypes/ActionLists") and shared read-only by the whole game.
#pragma once

#include <vector>

#include "board/TileType.h"
#include "board/TileTypeId.h"

namespace Tremvoll::Kestrune::Logic::Tiles {

class TileTypeProvider {
  public:
    // The type with that id. An id that no asset has (None included) is a programming error: throws
    // std::out_of_range.
    static const TileType& Get(TileTypeId id);
    // The type with that id, or none; for screens that may hold an empty id.
    static const TileType* TryGet(TileTypeId id);
    // Every type in ascending id order, the order in which rules that walk the catalogue collect tiles.
    static const std::vector<const TileType*>& Types();

    // Reads the catalogue now unless it is read; the first use of the calls above does the same. Throws
    // CatalogueError naming the file and field of the first fault; the catalogue then stays unread.
    static void Load();
    // Forgets the catalogue, so that the next use reads it again (after ResourcesFolder::SetPath in tests).
    static void Reset();
};

}  // namespace Tremvoll::Kestrune::Logic::Tiles
