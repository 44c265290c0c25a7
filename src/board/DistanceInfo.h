// The distance fields of the tiles, recomputed by the area update and never saved: to every player's border,
// inside the owner's border, to the nearest enemy border, to the area's headquarters and to storage; with
// each tile's road area number. A board keeps them in flat tables by tile, which its tiles read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace Tremvoll::Kestrune::Logic {

class Player;
class TileInfo;
namespace Grid {
template <class T>
class Grid;
}

// One tile's distances to players, read from its board's table: a key for each player whose pass reached
// the tile, in seat order.
class PlayerDistances {
  public:
    PlayerDistances() = default;
    PlayerDistances(const Player* const* players, const std::int32_t* distances, std::size_t count)
        : players_(players), distances_(distances), count_(count) {}

    // None where that player's pass did not reach the tile.
    const std::int32_t* Find(const Player* player) const {
        for (std::size_t i = 0; i < count_; ++i)
            if (players_[i] == player) return distances_[i] == NoKey ? nullptr : &distances_[i];
        return nullptr;
    }
    std::size_t size() const {
        std::size_t keys = 0;
        for (std::size_t i = 0; i < count_; ++i) keys += distances_[i] != NoKey;
        return keys;
    }
    bool empty() const { return size() == 0; }

    // Where a table holds no key for the player.
    static constexpr std::int32_t NoKey = std::numeric_limits<std::int32_t>::min();

  private:
    const Player* const* players_ = nullptr;
    const std::int32_t* distances_ = nullptr;
    std::size_t count_ = 0;
};

struct DistanceInfo {
    // A distance that no pass has reached.
    static constexpr std::int32_t Unreached = std::numeric_limits<std::int32_t>::max();

    std::int32_t BorderDist = Unreached;
    std::int32_t EnemyDist = Unreached;
    std::int32_t HeadquarterDist = Unreached;
    std::int32_t StorageDist = Unreached;
    PlayerDistances DistanceToPlayer;
};

// Every tile's distances and road area number by its place in the grid's tile list (row + column x rows),
// one array per field, so that a pass writes a few dense arrays rather than the scattered tile objects. A
// tile of an attached grid reads its fields here; a tile of no table reads them as no pass had reached it.
class BoardDistances {
  public:
    BoardDistances() = default;
    // The tiles point here: the table stays where it is.
    BoardDistances(const BoardDistances&) = delete;
    BoardDistances& operator=(const BoardDistances&) = delete;

    // Sizes the table for the grid and `players` (the seats, in order), every field as no pass had reached it,
    // and points the grid's tiles here.
    void Attach(const Grid::Grid<TileInfo>& grid, const std::vector<const Player*>& players);
    // Whether the grid's tiles read this table.
    bool IsAttached(const Grid::Grid<TileInfo>& grid) const;
    // Keeps the fields of the seats that stay in place, drops the others' keys; for other seats than Attach's.
    void SetPlayers(const std::vector<const Player*>& players);

    std::size_t IndexOf(std::int32_t column, std::int32_t row) const {
        return static_cast<std::size_t>(row) + static_cast<std::size_t>(column) * static_cast<std::size_t>(rows_);
    }
    template <class Tile>
    std::size_t IndexOf(const Tile& tile) const {
        return IndexOf(tile.Column, tile.Row);
    }
    DistanceInfo Read(std::size_t tile) const {
        DistanceInfo info;
        info.BorderDist = Border[tile];
        info.EnemyDist = Enemy[tile];
        info.HeadquarterDist = Headquarter[tile];
        info.StorageDist = Storage[tile];
        info.DistanceToPlayer = PlayerDistances(Players.data(), ToPlayer.data() + tile * Players.size(), Players.size());
        return info;
    }
    // The distance to a seat of Players, or NoKey to drop it.
    void SetToPlayer(std::size_t tile, const Player* player, std::int32_t distance);

    std::vector<std::int32_t> Border;
    std::vector<std::int32_t> Enemy;
    std::vector<std::int32_t> Headquarter;
    std::vector<std::int32_t> Storage;
    // -1 for no road area.
    std::vector<std::int32_t> RoadAreaIds;
    // The seats the keys belong to; ToPlayer holds a row of Players.size() per tile, NoKey where the seat's
    // pass did not reach the tile.
    std::vector<const Player*> Players;
    std::vector<std::int32_t> ToPlayer;

  private:
    const Grid::Grid<TileInfo>* grid_ = nullptr;
    std::int32_t rows_ = 0;
};

}  // namespace Tremvoll::Kestrune::Logic
