/*
 * Decides when a buff offer is due and draws one buff by weight. The timer, the clock and the
 * generator factory sit in function-local statics, so the static methods share one state for the
 * whole program. ShouldOfferBuff counts rounds and checks the elapsed time but does not restart
 * the spacing; that takes a call to Reset once an offer is settled. GetBuff filters the full list
 * by availability, then leaves the draw to GetRandom.
 */
#include "rules/BuffManager.h"

#include <random>

namespace Tremvoll::Kestrune::Logic::Buffs {
namespace {

struct TimerState {
    std::int32_t lastCheckRound = -1;
    std::int32_t roundsSinceBuff = 0;
    std::chrono::steady_clock::time_point lastBuffTime{};
};

TimerState& Timer() {
    static TimerState timer;
    return timer;
}

BuffManager::Clock& ClockSlot() {
    static BuffManager::Clock clock;
    return clock;
}

BuffManager::GeneratorFactory& FactorySlot() {
    static BuffManager::GeneratorFactory factory;
    return factory;
}

std::chrono::steady_clock::time_point Now() {
    return ClockSlot() ? ClockSlot()() : std::chrono::steady_clock::now();
}

BuffManager::Generator ClockSeededGenerator() {
    const auto seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // The xor folds the high half of the clock count into the low bits, since the engine seeds
    // from 32 bits. std::function needs a copyable callable, and the shared engine lets its copies
    // continue one sequence instead of repeating it.
    auto engine = std::make_shared<std::mt19937>(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
    return [engine] {
        std::uniform_int_distribution<std::int32_t> draw(0, std::numeric_limits<std::int32_t>::max());
        return draw(*engine);
    };
}

}  // namespace

void BuffManager::Reset() {
    TimerState& timer = Timer();
    timer.lastCheckRound = -1;
    timer.roundsSinceBuff = 0;
    // Taken from whichever clock is installed now, so a replacement clock has to be set before
    // Reset for the two readings to be comparable.
    timer.lastBuffTime = Now();
}

bool BuffManager::ShouldOfferBuff(std::int32_t currentRound) {
    TimerState& timer = Timer();
    // A second call in the same round returns false without counting, even if the first returned
    // true. After Reset, four new rounds give false and the fifth gives true if 90 seconds have
    // passed.
    if (currentRound == timer.lastCheckRound) return false;
    ++timer.roundsSinceBuff;
    timer.lastCheckRound = currentRound;
    if (timer.roundsSinceBuff < RoundSpacing) return false;
    return Now() - timer.lastBuffTime >= TimeSpacing;
}

std::vector<std::unique_ptr<Buff>> BuffManager::GetAllBuffs() {
    std::vector<std::unique_ptr<Buff>> buffs;
    buffs.push_back(std::make_unique<AdditionalConstructionProgressBuff>());
    buffs.push_back(std::make_unique<AdditionalResourceProductionBuff>());
    buffs.push_back(std::make_unique<GainMissingResourcesBuff>());
    buffs.push_back(std::make_unique<GainTroopsBuff>());
    buffs.push_back(std::make_unique<GainTroopPromotionsBuff>());
    buffs.push_back(std::make_unique<GainResearchBuff>());
    return buffs;
}

std::unique_ptr<Buff> BuffManager::GetBuff(Player& player) {
    std::vector<WeightedBuff> pairs;
    for (std::unique_ptr<Buff>& buff : GetAllBuffs()) {
        if (!buff->Available(player)) continue;
        // The weight is read first because the move on the next line empties buff.
        const std::int32_t weight = buff->Frequency();
        pairs.emplace_back(weight, std::move(buff));
    }
    std::unique_ptr<Buff> chosen = GetRandom(std::move(pairs));
    chosen->Prepare(player);
    return chosen;
}

// Walks the running sum until it passes r. With weights 3, 1 and 2 the total is 6: r = 2 picks the
// first, r = 3 the second, and r = 4 or 5 the third. A weight of 0 is never picked while the total
// is positive and no weight is negative.
std::unique_ptr<Buff> BuffManager::GetRandom(std::vector<WeightedBuff> pairs) {
    if (pairs.empty()) return nullptr;
    std::int64_t total = 0;
    for (const auto& [weight, buff] : pairs) total += weight;
    // A list whose weights add up to nothing falls through to its last blessing.
    const std::int64_t r = total > 0 ? NewGenerator()() % total : 0;
    std::int64_t running = 0;
    for (auto& [weight, buff] : pairs) {
        running += weight;
        if (r < running) return std::move(buff);
    }
    return std::move(pairs.back().second);
}

BuffManager::Generator BuffManager::NewGenerator() {
    return FactorySlot() ? FactorySlot()() : ClockSeededGenerator();
}

void BuffManager::SetClock(Clock clock) {
    ClockSlot() = std::move(clock);
}

void BuffManager::SetGeneratorFactory(GeneratorFactory factory) {
    FactorySlot() = std::move(factory);
}

}  // namespace Tremvoll::Kestrune::Logic::Buffs
