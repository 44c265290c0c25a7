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
        const std::size_t inlined = size_ < Inline ? size_ : Inline;
        for (std::size_t i = 0; i < inlined; ++i)
            if (players_[i] == player) return &distances_[i];
        for (std::size_t i = Inline; i < size_; ++i)
            if (more_[i - Inline].first == player) return &more_[i - Inline].second;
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
        if (size_ < Inline) [[likely]] {
            players_[size_] = player;
            distances_[size_] = distance;
            ++size_;
        } else {
            AppendMore(player, distance);
        }
    }
    bool Remove(const Player* player) {
        for (std::size_t i = 0; i < size_; ++i) {
            if (KeyAt(i) != player) continue;
            for (std::size_t j = i + 1; j < size_; ++j) Move(j, j - 1);
            --size_;
            return true;
        }
        return false;
    }
    // Whether it holds exactly these keys with these distances, in this order.
    bool Holds(const Player* const* players, const std::int32_t* distances, std::size_t count) const {
        if (count != size_) return false;
        for (std::size_t i = 0; i < count; ++i) {
            const bool inlined = i < Inline;
            if ((inlined ? players_[i] : more_[i - Inline].first) != players[i]) return false;
            if ((inlined ? distances_[i] : more_[i - Inline].second) != distances[i]) return false;
        }
        return true;
    }
    // Keeps the storage.
    void clear() { size_ = 0; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

  private:
    static constexpr std::size_t Inline = 6;

    const Player* KeyAt(std::size_t i) const { return i < Inline ? players_[i] : more_[i - Inline].first; }
    void Move(std::size_t from, std::size_t to) {
        const Player* key = KeyAt(from);
        const std::int32_t distance = from < Inline ? distances_[from] : more_[from - Inline].second;
        if (to < Inline) {
            players_[to] = key;
            distances_[to] = distance;
        } else {
            more_[to - Inline] = {key, distance};
        }
    }
    void AppendMore(const Player* player, std::int32_t distance) {
        if (size_ - Inline < more_.size())
            more_[size_ - Inline] = {player, distance};
        else
            more_.emplace_back(player, distance);
        ++size_;
    }

    // Keys and distances apart, so that a tile's fields share few cache lines.
    std::array<const Player*, Inline> players_{};
    std::array<std::int32_t, Inline> distances_{};
    std::uint32_t size_ = 0;
    // Entries beyond the inline ones; its size only grows.
    std::vector<std::pair<const Player*, std::int32_t>> more_;
};

class DistanceInfo {
  public:
    // A distance that no pass has reached.
    static constexpr std::int32_t Unreached = std::numeric_limits<std::int32_t>::max();

    std::int32_t BorderDist = Unreached;
    std::int32_t EnemyDist = Unreached;
    std::int32_t HeadquarterDist = Unreached;
    std::int32_t StorageDist = Unreached;
    // A player has a key only where that player's pass reached the tile.
    PlayerDistances DistanceToPlayer;

    void Clear() {
        DistanceToPlayer.clear();
        BorderDist = Unreached;
        EnemyDist = Unreached;
        HeadquarterDist = Unreached;
        StorageDist = Unreached;
    }
};

}  // namespace Tremvoll::Kestrune::Logic
