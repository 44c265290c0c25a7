// The distance fields of one tile, recomputed by the area update and never saved: to every player's border,
// inside the owner's border, to the nearest enemy border, to the area's headquarters and to storage.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace Tremvoll::Kestrune::Logic {

class Player;

// Player to distance. Kept inline up to a full table of seats: every distance pass rewrites every tile's
// entries.
class PlayerDistances {
  public:
    std::int32_t* Find(const Player* player) {
        for (std::size_t i = 0; i < size_; ++i)
            if (At(i).first == player) return &At(i).second;
        return nullptr;
    }
    const std::int32_t* Find(const Player* player) const {
        return const_cast<PlayerDistances&>(*this).Find(player);
    }
    // Replaces the distance of a present key, or adds the key.
    void Set(const Player* player, std::int32_t distance) {
        if (std::int32_t* present = Find(player))
            *present = distance;
        else
            Append(player, distance);
    }
    // For a key known to be absent.
    void Append(const Player* player, std::int32_t distance) {
        if (size_ < Inline) [[likely]]
            inline_[size_++] = {player, distance};
        else
            AppendMore(player, distance);
    }
    bool Remove(const Player* player) {
        for (std::size_t i = 0; i < size_; ++i) {
            if (At(i).first != player) continue;
            for (std::size_t j = i + 1; j < size_; ++j) At(j - 1) = At(j);
            --size_;
            return true;
        }
        return false;
    }
    // Keeps the storage.
    void clear() { size_ = 0; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

  private:
    using Entry = std::pair<const Player*, std::int32_t>;
    static constexpr std::size_t Inline = 6;

    Entry& At(std::size_t i) { return i < Inline ? inline_[i] : more_[i - Inline]; }
    void AppendMore(const Player* player, std::int32_t distance) {
        if (size_ - Inline < more_.size())
            more_[size_ - Inline] = {player, distance};
        else
            more_.emplace_back(player, distance);
        ++size_;
    }

    std::array<Entry, Inline> inline_{};
    std::size_t size_ = 0;
    // Entries beyond the inline ones; its size only grows.
    std::vector<Entry> more_;
};

class DistanceInfo {
  public:
    // A distance that no pass has reached.
    static constexpr std::int32_t Unreached = std::numeric_limits<std::int32_t>::max();

    // A player has a key only where that player's pass reached the tile.
    PlayerDistances DistanceToPlayer;
    std::int32_t BorderDist = Unreached;
    std::int32_t EnemyDist = Unreached;
    std::int32_t HeadquarterDist = Unreached;
    std::int32_t StorageDist = Unreached;

    void Clear() {
        DistanceToPlayer.clear();
        BorderDist = Unreached;
        EnemyDist = Unreached;
        HeadquarterDist = Unreached;
        StorageDist = Unreached;
    }
};

}  // namespace Tremvoll::Kestrune::Logic
