// The base of the two planners that decide whether a computer player attacks, what and with how much: each
// scores every attackable enemy building, keeps the best and draws one of them from the game's generator.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "ai/Plan.h"
#include "ai/PlannerId.h"
#include "board/AreaManager.h"
#include "board/GameMapType.h"
#include "board/MilitaryInfo.h"
#include "rules/PersonaId.h"

namespace Tremvoll::Kestrune::Logic::Ai {

class AttackPlanner;

struct AttackPlan {
    AttackPlanner* Planner = nullptr;
    TileInfo* Target = nullptr;
    std::int32_t Soldiers = 0;
    std::int32_t Generals = 0;
    std::int32_t Catapults = 0;
    std::int32_t AttackValue = 0;

    std::optional<PlannedAction> Execute() const;
};

using AllPlayerStats = InsertionOrderedMap<const Player*, TileTypeLists<TileInfo>>;

class AttackPlanner {
  public:
    // The troops, catapults and ships the player can use against the target, as the attack rules gather them.
    using AvailableMilitaryLookup = MilitaryInfo (*)(TileInfo& target, Player& player);

    AttackPlanner(PersonaId aiPersona, GameMapType mapType, PlannerId id)
        : AiPersona(aiPersona), MapType(mapType), Id(id) {}
    virtual ~AttackPlanner() = default;
    AttackPlanner(const AttackPlanner&) = delete;
    AttackPlanner& operator=(const AttackPlanner&) = delete;

    PersonaId AiPersona;
    GameMapType MapType;
    PlannerId Id;

    virtual std::optional<AttackPlan> MakePlan(Player& player, const AllPlayerStats& stats) = 0;
    virtual std::optional<PlannedAction> ExecutePlan(const AttackPlan& plan) = 0;

    // Barracks, towers, fortresses, the headquarters and ports, type by type, each type in list order.
    static std::vector<TileInfo*> GetAttackableTiles(const TileTypeLists<TileInfo>& stats);
    // The attackable tiles of every entry but the player's own, in the stats' order.
    static std::vector<TileInfo*> Candidates(const Player& player, const AllPlayerStats& stats);

    // Replaces the attack rules' gathering (none: the attack rules again); for tests.
    static void SetAvailableMilitaryLookup(AvailableMilitaryLookup lookup);
    static MilitaryInfo GetAvailableMilitary(TileInfo& target, Player& player);

  protected:
    // Keeps the candidates of the highest value and draws one; none when nothing was kept.
    template <class Candidate>
    struct Best {
        std::int32_t Value = std::numeric_limits<std::int32_t>::min();
        std::vector<Candidate> Kept;

        void Offer(std::int32_t value, Candidate candidate) {
            if (value > Value) {
                Kept.assign(1, std::move(candidate));
                Value = value;
            } else if (value == Value) {
                Kept.push_back(std::move(candidate));
            }
        }
        const Candidate* Draw() const;
    };
};

}  // namespace Tremvoll::Kestrune::Logic::Ai
