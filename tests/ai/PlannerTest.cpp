/*
 * Pins down the arithmetic that planners share: rounds until a cost can be paid, rounds since a
 * goal was first missed, the best-scored tiles, and the bounds of scores and divisions. The goal
 * and candidate checks need an object, so a stub planner fills in the required overrides, while
 * the other checks call static methods directly. Expected values sit in tables beside their
 * inputs, and each row is judged on its own, so one wrong row does not hide the rest.
 */
#include "ai/Planner.h"

#include <gtest/gtest.h>

#include <map>

#include "ai/Persona.h"
#include "board/Player.h"
#include "board/TileInfo.h"

namespace Tremvoll::Kestrune::Logic::Ai {
namespace {

// The goal bookkeeping of the base, without any plan of its own.
class GoalsOnly : public Planner {
  public:
    GoalsOnly() : Planner(PersonaId::BalancedAverage, GameMapType::Continent, PlannerId::BuildTent) {}
    std::unique_ptr<Plan> MakePlan(const Player&, PlannerStats&, const LockedResources&) override {
        return std::make_unique<Plan>();
    }
    std::optional<PlannedAction> ExecutePlan(const Plan&) override { return std::nullopt; }
    std::int32_t GetCurrentCount(const Player&, PlannerStats&) override { return 0; }
    LockedResources LockResources(const Plan&) override { return {}; }
};

TEST(Planner, RoundsTillCanAffordWaitsForTheSlowestMissingResource) {
    struct Case {
        const char* about;
        ResourcesAmount stock, gain, locked, cost;
        std::int32_t rounds;
    };
    // What is missing is cost plus locks minus stock, divided by the gain and rounded up. Food 10
    // - 3 = 7 at 3 a round takes 3 rounds; with locks, 5 + 5 - 0 = 10 at 5 a round takes 2. In the
    // last row 5 + 2147483647 no longer fits 32 bits, so the sum must be taken wider, and the wait
    // it gives counts as Never.
    const Case cases[] = {
        {"affordable now", {10, 0, 0, 0}, {}, {}, {10, 0, 0, 0}, 0},
        {"short of food, growing", {3, 0, 0, 0}, {3, 0, 0, 0}, {}, {10, 0, 0, 0}, 3},
        {"short of food, not growing", {3, 0, 0, 0}, {}, {}, {10, 0, 0, 0}, Plan::Never},
        {"locks beyond the stock count whole", {0, 0, 0, 0}, {5, 0, 0, 0}, {5, 0, 0, 0}, {5, 0, 0, 0}, 2},
        {"the slowest resource decides", {0, 0, 0, 0}, {10, 1, 0, 0}, {}, {10, 4, 0, 0}, 4},
        {"a resource that costs nothing is never short", {0, 0, 0, 0}, {}, {}, {0, 0, 0, 0}, 0},
        {"a shrinking resource never comes", {0, 0, 0, 0}, {0, -2, 0, 0}, {}, {0, 1, 0, 0}, Plan::Never},
        {"a deep debt does not wrap",
         {0, 0, 0, 0},
         {1, 0, 0, 0},
         {2147483647, 0, 0, 0},
         {5, 0, 0, 0},
         Plan::Never},
    };
    for (const Case& c : cases) {
        Player player;
        player.SetResourcesAmount(c.stock);
        player.SetResourcesGain(c.gain);
        LockedResources locked{c.locked, {}};
        EXPECT_EQ(Planner::RoundsTillCanAfford(c.cost, player, locked), c.rounds) << c.about;
    }
}

TEST(Planner, GoalsAreRunningTotalsAndOverdueCountsFromTheFirstUnmetGoal) {
    GoalsOnly planner;
    planner.AddAddition(3, 2);
    planner.AddAddition(5, 0);  // adds nothing
    planner.AddAddition(8, 5);
    ASSERT_EQ(planner.Goals.size(), 2U);
    EXPECT_EQ(planner.Goals[1].Round, 8);
    EXPECT_EQ(planner.Goals[1].Count, 7);

    struct Case {
        std::int32_t round, current, overdue;
    };
    // The goals are 2 by round 3 and 7 by round 8. Owning 4 in round 10 meets the first but not
    // the second, so 10 - 8 = 2; owning 2 in round 5 gives -1 because the next goal is not due
    // yet. Zero means due this very round.
    const Case cases[] = {{10, 1, 7}, {10, 4, 2}, {10, 7, -1}, {2, 0, -1}, {3, 0, 0}, {5, 2, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(planner.GetRoundsSinceFirstMissing(c.round, c.current), c.overdue)
            << "round " << c.round << ", owning " << c.current;
}

TEST(Planner, CandidatesByPersonaAreAllTilesOfTheBestScore) {
    GoalsOnly planner;
    Player player;
    TileInfo a, b, c, d;
    std::vector<TileInfo*> tiles{&a, &b, &c, &d};
    std::map<const TileInfo*, std::int32_t> scores{{&a, 5}, {&b, 7}, {&c, 5}, {&d, 7}};
    // The map is captured by reference, so the scores assigned further down reach this same
    // function. The persona is ignored, which keeps the result independent of the stub's persona.
    const auto score = [&scores](const Persona&, const TileInfo& tile) { return scores.at(&tile); };
    EXPECT_EQ(planner.FindCandidatesByPersona(tiles, player, score), (std::vector<TileInfo*>{&b, &d}));

    scores = {
        {&a, Planner::Excluded}, {&b, Planner::Excluded}, {&c, Planner::Excluded}, {&d, Planner::Excluded}};
    EXPECT_TRUE(planner.FindCandidatesByPersona(tiles, player, score).empty());
}

TEST(Planner, ScoresOfUnreachedDistancesStayInsideTheRange) {
    EXPECT_EQ(Planner::ClampScore(std::int64_t{2147483647} + 5), 2147483647);
    // The lower bound stays one above Excluded: a tile with a terrible score must remain a
    // candidate, since Excluded alone takes it out of the choice.
    EXPECT_EQ(Planner::ClampScore(-std::int64_t{2147483647} * 2), Planner::Excluded + 1);
    EXPECT_EQ(Planner::DivCeil(7, 3), 3);
    EXPECT_EQ(Planner::DivCeil(6, 3), 2);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Ai
