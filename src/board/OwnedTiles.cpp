#include "board/OwnedTiles.h"

#include "board/Player.h"
#include "board/TileInfo.h"

namespace Tremvoll::Kestrune::Logic {

const std::vector<TileInfo*>& OwnedTiles::Of(const std::vector<TileInfo*>& tiles,
                                             const std::vector<std::unique_ptr<Player>>& players,
                                             const Player& player) {
    bool current = swept_ && revision_ == TileInfo::OwnerRevision() && board_ == tiles.data() &&
                   size_ == tiles.size() && seats_.size() == players.size();
    for (std::size_t s = 0; current && s < players.size(); ++s) current = seats_[s] == players[s].get();
    if (!current) Sweep(tiles, players);
    for (std::size_t s = 0; s < seats_.size(); ++s)
        if (seats_[s] == &player) return bySeat_[s];
    other_.clear();
    for (TileInfo* tile : tiles)
        if (tile->Owner() == &player) other_.push_back(tile);
    return other_;
}

void OwnedTiles::Sweep(const std::vector<TileInfo*>& tiles, const std::vector<std::unique_ptr<Player>>& players) {
    swept_ = true;
    revision_ = TileInfo::OwnerRevision();
    board_ = tiles.data();
    size_ = tiles.size();
    seats_.resize(players.size());
    firstSeat_.resize(players.size());
    bySeat_.resize(players.size());
    for (std::size_t s = 0; s < players.size(); ++s) {
        seats_[s] = players[s].get();
        bySeat_[s].clear();
        firstSeat_[s] = s;
        for (std::size_t t = 0; t < s; ++t)
            if (seats_[t] == seats_[s]) {
                firstSeat_[s] = t;
                break;
            }
    }
    for (TileInfo* tile : tiles) {
        const Player* owner = tile->Owner();
        if (!owner) continue;
        // A seat's index is its place; a player listed twice answers from its first seat, as Of looks it up.
        const auto seat = static_cast<std::size_t>(owner->Index);
        if (seat < seats_.size() && seats_[seat] == owner) {
            bySeat_[firstSeat_[seat]].push_back(tile);
            continue;
        }
        for (std::size_t s = 0; s < seats_.size(); ++s)
            if (seats_[s] == owner) {
                bySeat_[s].push_back(tile);
                break;
            }
    }
}

}  // namespace Tremvoll::Kestrune::Logic
