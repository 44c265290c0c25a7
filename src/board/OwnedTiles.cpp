/*
 * Answers which tiles a player owns from one list per seat, all filled by a single walk over the
 * board. Of compares what the last sweep remembered with its arguments, runs Sweep again when
 * something differs, then looks the player up by pointer. A player without a seat gets a list
 * gathered afresh on that call.
 */
#include "board/OwnedTiles.h"

#include "board/GameState.h"
#include "board/GridController.h"
#include "board/Player.h"
#include "board/TileInfo.h"

namespace Tremvoll::Kestrune::Logic {

const std::vector<TileInfo*>& OwnedTiles::Of(const std::vector<TileInfo*>& tiles,
                                             const std::vector<std::unique_ptr<Player>>& players,
                                             const Player& player) {
    // The board is recognised by the address and length of its tile storage and the seats by their
    // pointers, so two players swapping places also forces a new sweep.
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
        // With seats A, B, A this becomes 0, 1, 0: the tiles of A all land in list 0, and list 2
        // stays empty.
        firstSeat_[s] = s;
        for (std::size_t t = 0; t < s; ++t)
            if (seats_[t] == seats_[s]) {
                firstSeat_[s] = t;
                break;
            }
    }
    // The owners as the last full ownership pass left them, while they stand: a flat table rather than a read of
    // every scattered tile.
    const Player* const* owners = nullptr;
    // The table is matched to the tiles by index alone, so it serves only when the controller's
    // grid is this very vector.
    if (const GridController* controller = Game::GridController())
        if (const BoardTables* tables = controller->Tables();
            tables && controller->Grid()->Tiles().data() == tiles.data() &&
            controller->Grid()->Tiles().size() == tiles.size())
            owners = tables->TileOwners;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        TileInfo* tile = tiles[i];
        const Player* owner = owners ? owners[i] : tile->Owner();
        if (!owner) continue;
        // A seat's index is its place; a player listed twice answers from its first seat, as Of looks it up.
        const auto seat = static_cast<std::size_t>(owner->Index);
        if (seat < seats_.size() && seats_[seat] == owner) {
            bySeat_[firstSeat_[seat]].push_back(tile);
            continue;
        }
        // Reached when Index does not lead to the owner's own seat. An owner without any seat is
        // left out here.
        for (std::size_t s = 0; s < seats_.size(); ++s)
            if (seats_[s] == owner) {
                bySeat_[s].push_back(tile);
                break;
            }
    }
}

}  // namespace Tremvoll::Kestrune::Logic
