// When a blessing offer is due, and which blessing to offer: a weighted chance among those that would help
// the player now. Its draws come from generators of its own, seeded from the clock, so an offer never moves
// the game's seeded sequence. Kept in memory only; every game start and every answered offer resets it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "rules/Buff.h"

namespace Tremvoll::Kestrune::Logic::Buffs {

class BuffManager {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Gives non-negative integers.
    using Generator = std::function<std::int32_t()>;
    using GeneratorFactory = std::function<Generator()>;
    using WeightedBuff = std::pair<std::int32_t, std::unique_ptr<Buff>>;

    // New rounds that must be counted between offers, and time that must pass.
    static constexpr std::int32_t RoundSpacing = 5;
    static constexpr std::chrono::seconds TimeSpacing{90};

    static void Reset();
    // At most one count per round; true once enough rounds were counted and enough time has passed since
    // the last reset, and again in every new round until the next reset.
    static bool ShouldOfferBuff(std::int32_t currentRound);
    // A new blessing chosen among the available ones and prepared for the player.
    static std::unique_ptr<Buff> GetBuff(Player& player);
    // One of each blessing, in the order that the random choice walks.
    static std::vector<std::unique_ptr<Buff>> GetAllBuffs();
    // Null for an empty list.
    static std::unique_ptr<Buff> GetRandom(std::vector<WeightedBuff> pairs);

    // A generator made for one choice; by default seeded from the clock.
    static Generator NewGenerator();

    // For tests: the clock of the spacing (steady, so that clock changes do not count) and the generators;
    // none puts the real ones back.
    static void SetClock(Clock clock);
    static void SetGeneratorFactory(GeneratorFactory factory);
};

}  // namespace Tremvoll::Kestrune::Logic::Buffs
