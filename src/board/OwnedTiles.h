// The tiles each seat owns, in board order, found by one sweep over the board and kept until an owner changes
// (the owners' revision moves), so the turn's many asks for a player's tiles do not each sweep the board.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Tremvoll::Kestrune::Logic {

class Player;
class TileInfo;

class OwnedTiles {
  public:
    // The tiles of `tiles` that `player` owns, in their order. The list stands until the next call.
    const std::vector<TileInfo*>& Of(const std::vector<TileInfo*>& tiles,
                                     const std::vector<std::unique_ptr<Player>>& players, const Player& player);
    // For a new game: its seats and board may stand where the old ones stood.
    void Forget() { swept_ = false; }

  private:
    void Sweep(const std::vector<TileInfo*>& tiles, const std::vector<std::unique_ptr<Player>>& players);

    bool swept_ = false;
    std::uint64_t revision_ = 0;
    TileInfo* const* board_ = nullptr;
    std::size_t size_ = 0;
    std::vector<const Player*> seats_;
    std::vector<std::size_t> firstSeat_;
    std::vector<std::vector<TileInfo*>> bySeat_;
    // For a player who holds no seat.
    std::vector<TileInfo*> other_;
};

}  // namespace Tremvoll::Kestrune::Logic
