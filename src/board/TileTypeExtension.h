// Operations over lists of tiles by their tile type, used where the map generator shapes the players'
// starting areas. A tile is anything that tells its type through TileType() and takes a new one through
// SetTileType, by reference or (as the running game's tiles do) by pointer.
#pragma once

#include <algorithm>
#include <concepts>
#include <span>
#include <vector>

#include "board/SerializableRandom.h"
#include "board/TileType.h"
#include "board/TileTypeProvider.h"

namespace Tremvoll::Kestrune::Logic {

template <class Tile>
concept TypedTile = requires(Tile& tile, const Tiles::TileType& type) {
    { tile.TileType() } -> std::convertible_to<const Tiles::TileType*>;
}
&&(
    requires(Tile& tile, const Tiles::TileType& type) { tile.SetTileType(type); } ||
    requires(Tile & tile, const Tiles::TileType& type) { tile.SetTileType(&type); });

class TileTypeExtension {
  public:
    // The tiles whose type is one of `types`, in input order.
    template <TypedTile Tile>
    static std::vector<Tile*> OfType(const std::vector<Tile*>& tiles,
                                     std::span<const Tiles::TileTypeId> types) {
        std::vector<Tile*> found;
        for (Tile* tile : tiles)
            if (IsOneOf(*tile, types)) found.push_back(tile);
        return found;
    }

    // The tiles whose type is none of `types`, in input order.
    template <TypedTile Tile>
    static std::vector<Tile*> NotOfType(const std::vector<Tile*>& tiles,
                                        std::span<const Tiles::TileTypeId> types) {
        std::vector<Tile*> found;
        for (Tile* tile : tiles)
            if (!IsOneOf(*tile, types)) found.push_back(tile);
        return found;
    }

    // True for no tiles.
    template <TypedTile Tile>
    static bool AllOfType(const std::vector<Tile*>& tiles, Tiles::TileTypeId type) {
        return std::all_of(tiles.begin(), tiles.end(), [type](Tile* tile) { return IdOf(*tile) == type; });
    }

    // True for no tiles.
    template <TypedTile Tile>
    static bool NoneOfType(const std::vector<Tile*>& tiles, Tiles::TileTypeId type) {
        return std::none_of(tiles.begin(), tiles.end(), [type](Tile* tile) { return IdOf(*tile) == type; });
    }

    // One of the candidates; draws exactly one number from the game's generator unless there are none.
    template <class Tile>
    static Tile* Pick(const std::vector<Tile*>& candidates, SerializableRandom& random) {
        if (candidates.empty()) return nullptr;
        return candidates[static_cast<std::size_t>(random.Next()) % candidates.size()];
    }

    // Nothing for no tile. The tile itself raises its change event only when the type differs.
    template <TypedTile Tile>
    static void SetTileType(Tile* tile, Tiles::TileTypeId type) {
        if (tile) Assign(*tile, Tiles::TileTypeProvider::Get(type));
    }

    // Looks the type up once.
    template <TypedTile Tile>
    static void SetTileType(const std::vector<Tile*>& tiles, Tiles::TileTypeId type) {
        const Tiles::TileType& tileType = Tiles::TileTypeProvider::Get(type);
        for (Tile* tile : tiles)
            if (tile) Assign(*tile, tileType);
    }

  private:
    template <TypedTile Tile>
    static void Assign(Tile& tile, const Tiles::TileType& type) {
        if constexpr (requires { tile.SetTileType(type); })
            tile.SetTileType(type);
        else
            tile.SetTileType(&type);
    }

    template <TypedTile Tile>
    static Tiles::TileTypeId IdOf(Tile& tile) {
        const Tiles::TileType* type = tile.TileType();
        return type ? type->Id : Tiles::TileTypeId::None;
    }

    template <TypedTile Tile>
    static bool IsOneOf(Tile& tile, std::span<const Tiles::TileTypeId> types) {
        return std::find(types.begin(), types.end(), IdOf(tile)) != types.end();
    }
};

}  // namespace Tremvoll::Kestrune::Logic
