#include "ai/AiPlanner.h"

#include <gtest/gtest.h>

#include "ai/AttackPlanners.h"
#include "board/Player.h"
#include "rules/GameInfo.h"

namespace Tremvoll::Kestrune::Logic::Ai {
namespace {

using GameInfos::GameInfo;
using GameInfos::GameTypeId;

// The defaults describe a game with a full research schedule and no sea travel, so a test names
// just the settings it varies.
GameInfo Info(GameMapType map = GameMapType::Continent, Biome biome = Biome::Lush,
              bool unlockResearch = false, GameTypeId type = GameTypeId::Fixed) {
    GameInfo info;
    info.MapType = map;
    info.Biome = biome;
    info.UnlockResearch = unlockResearch;
    info.GameType = type;
    return info;
}

// Matches the round exactly, not the latest goal before it. The pointer leads into planner.Goals,
// so it holds only while the planner lives and its goals stay unchanged.
const Planner::Goal* GoalAt(const Planner& planner, std::int32_t round) {
    for (const auto& goal : planner.Goals)
        if (goal.Round == round) return &goal;
    return nullptr;
}

// The count a goal adds over the one before it.
std::int32_t AddedAt(const Planner& planner, std::int32_t round) {
    // Goal counts are running totals, so the step is the difference to the entry before; the first
    // entry has none and counts from 0. Totals of 2 and then 5 would give 3 for the second goal.
    for (std::size_t i = 0; i < planner.Goals.size(); ++i)
        if (planner.Goals[i].Round == round)
            return planner.Goals[i].Count - (i == 0 ? 0 : planner.Goals[i - 1].Count);
    // A round without a goal reads as 0, the same as a goal that adds nothing. Use GoalAt where
    // the difference matters.
    return 0;
}

TEST(AiPlanner, PersonaLimits) {
    struct Case {
        PersonaId persona;
        std::int32_t builds, attacks;
    };
    // Strength sets the build limit (3, 6, 999) and aggressiveness the attack limit: both strong
    // personas may build 999 times, yet the defensive one attacks once and the aggressive one
    // three times.
    const Case cases[] = {
        {PersonaId::DefensiveWeak, 3, 1},
        {PersonaId::BalancedAverage, 6, 2},
        {PersonaId::AggressiveStrong, 999, 3},
        {PersonaId::DefensiveStrong, 999, 1},
    };
    Player player;
    for (const Case& c : cases) {
        AiPlanner planner(player, c.persona, Info());
        EXPECT_EQ(planner.MaxBuildActionsPerRound, c.builds) << ToUnderlying(c.persona);
        EXPECT_EQ(planner.MaxAttackActionsPerRound, c.attacks) << ToUnderlying(c.persona);
        EXPECT_EQ(planner.MaxRoundsToWait, 5);
    }
}

TEST(AiPlanner, StrengthScalesTheScheduleRounds) {
    Player player;
    // Weak personas reach each row later. The same kind of row falls on its own number for a
    // strong persona, as with 50 and 45 below, and on twice its number for an average one.
    AiPlanner weak(player, PersonaId::DefensiveWeak, Info());
    const Planner& food = *weak.Find(PlannerId::FoodProduction);
    ASSERT_FALSE(food.Goals.empty());
    EXPECT_EQ(food.Goals.front().Round, 3);
    EXPECT_EQ(food.Goals.front().Count, 6);
    EXPECT_NE(GoalAt(*weak.Find(PlannerId::BuildGraniteMine), 150), nullptr);
    // The planner itself still exists, so Find can be dereferenced; it merely has no goals at this
    // strength.
    EXPECT_TRUE(weak.Find(PlannerId::TrainGenerals)->Goals.empty());

    AiPlanner strong(player, PersonaId::BalancedStrong, Info());
    // Comparing the step instead of the total keeps the check independent of the rows before it.
    EXPECT_EQ(AddedAt(*strong.Find(PlannerId::TrainSoldiers), 50), 300);
    EXPECT_EQ(AddedAt(*strong.Find(PlannerId::TrainGenerals), 50), 100);
    EXPECT_EQ(AddedAt(*strong.Find(PlannerId::LoadCatapults), 45), 2);
}

TEST(AiPlanner, CatapultLoadsFollowTheCatapultGoalsHalvedBelowStrength8) {
    Player player;
    AiPlanner average(player, PersonaId::BalancedAverage, Info());
    const Planner& load = *average.Find(PlannerId::LoadCatapults);
    // Row 45 lands on round 90 for an average persona. Its two catapults are halved to one load,
    // while the strong persona above keeps both.
    EXPECT_EQ(AddedAt(load, 45 * 2), 1);       // two catapults
    EXPECT_EQ(GoalAt(load, 20 * 2), nullptr);  // schedule A has no catapult at row 20
    // Unlocked research selects a schedule that does have a catapult at row 20, so the halving can
    // be seen on a single one: 1 / 2 is 0 in whole numbers, and no goal is entered.
    AiPlanner unlocked(player, PersonaId::BalancedAverage, Info(GameMapType::Continent, Biome::Lush, true));
    EXPECT_EQ(GoalAt(*unlocked.Find(PlannerId::LoadCatapults), 20 * 2), nullptr);  // one catapult: 0.5 is 0
    EXPECT_EQ(AddedAt(*unlocked.Find(PlannerId::BuildCatapult), 20 * 2), 1);
}

TEST(AiPlanner, PortAndExpeditionOnlyOnIslandsThatAreNotVolcanic) {
    struct Case {
        GameMapType map;
        Biome biome;
        bool overSea;
    };
    const Case cases[] = {{GameMapType::Plains, Biome::Lush, false},
                          {GameMapType::Islands, Biome::Lush, true},
                          {GameMapType::Islands, Biome::Ice, true},
                          {GameMapType::Islands, Biome::Volcanic, false}};
    // Being an island map is not enough: the volcanic row has the map type but still gets neither
    // planner.
    Player player;
    for (const Case& c : cases) {
        AiPlanner planner(player, PersonaId::BalancedAverage, Info(c.map, c.biome));
        EXPECT_EQ(planner.Find(PlannerId::BuildPort) != nullptr, c.overSea);
        EXPECT_EQ(planner.Find(PlannerId::Expedition) != nullptr, c.overSea);
        // The 30 research planners are part of this list. With the port and the expedition there
        // are 50 entries, without them 48.
        EXPECT_EQ(planner.Planners.size(), 20U + 30U - (c.overSea ? 0U : 2U));
        // Food buildings have no planner of their own; the FoodProduction planner chooses among
        // them.
        for (const PlannerId never : {PlannerId::BuildFisherman, PlannerId::BuildHunter, PlannerId::BuildFarm,
                                      PlannerId::BuildGrainfield})
            EXPECT_EQ(planner.Find(never), nullptr);
    }
}

TEST(AiPlanner, ResearchGoalsOnlyWhenResearchIsNotUnlockedOutsideTheCampaign) {
    Player player;
    AiPlanner plain(player, PersonaId::BalancedStrong, Info());
    // Asserted and not just expected, because front() and back() below need a filled list.
    ASSERT_EQ(plain.ResearchPlanners.size(), 30U);
    EXPECT_EQ(plain.ResearchPlanners.front()->TechnologyId, Research::TechnologyId::Training);
    EXPECT_EQ(plain.ResearchPlanners.back()->TechnologyId, Research::TechnologyId::Domestication);
    const Planner& cartography = *plain.Find(PlannerId::ResearchCartography);
    ASSERT_EQ(cartography.Goals.size(), 1U);
    EXPECT_EQ(cartography.Goals[0].Round, 8);
    EXPECT_EQ(cartography.Goals[0].Count, 1);
    EXPECT_EQ(GoalAt(*plain.Find(PlannerId::ResearchDomestication), 50)->Count, 1);
    EXPECT_TRUE(plain.Find(PlannerId::ResearchEspionage)->Goals.empty());

    // Either condition is enough by itself: the first game has its research unlocked, the second
    // is a campaign with research still locked.
    for (const GameInfo& info : {Info(GameMapType::Continent, Biome::Lush, true),
                                 Info(GameMapType::Continent, Biome::Lush, false, GameTypeId::Campaign)}) {
        AiPlanner planner(player, PersonaId::BalancedStrong, info);
        for (const ResearchPlanner* research : planner.ResearchPlanners) EXPECT_TRUE(research->Goals.empty());
    }
}

// A planner with fixed answers, to see how the schedule ranks and asks them.
class Scripted : public Planner {
  public:
    Scripted(PlannerId id, std::int32_t owned, std::int32_t inRounds, bool free = false)
        : Planner(PersonaId::BalancedAverage, GameMapType::Continent, id),
          owned_(owned),
          inRounds_(inRounds),
          free_(free) {}
    // Shared log, not owned. Each MakePlan call appends its id, so the vector shows both which
    // planners were asked and in which order.
    std::vector<PlannerId>* Asked = nullptr;

    std::unique_ptr<Plan> MakePlan(const Player&, PlannerStats&, const LockedResources&) override {
        if (Asked != nullptr) Asked->push_back(Id);
        auto plan = std::make_unique<Plan>();
        plan->Planner = this;
        plan->InRounds = inRounds_;
        return plan;
    }
    std::optional<PlannedAction> ExecutePlan(const Plan&) override { return std::nullopt; }
    // The schedule holds this number against the goal count: with a goal of 1, an owned count of 0
    // is behind and 1 is met.
    std::int32_t GetCurrentCount(const Player&, PlannerStats&) override { return owned_; }
    LockedResources LockResources(const Plan&) override { return {}; }
    bool IsFree(const Player&, PlannerStats&) override { return free_; }

  private:
    std::int32_t owned_, inRounds_;
    bool free_;
};

TEST(AiPlanner, GetPlanAsksTheMostOverdueFirstAndSkipsLongWaits) {
    Player player;
    AiPlanner planner(player, PersonaId::BalancedAverage, Info());
    // Both lists are emptied so that only the scripted planners below compete.
    planner.Planners.clear();
    planner.ResearchPlanners.clear();
    std::vector<PlannerId> asked;
    // Every planner added here wants exactly one item by goalRound, so at round 10 it is 10 -
    // goalRound rounds overdue if nothing is owned.
    const auto add = [&](PlannerId id, std::int32_t owned, std::int32_t goalRound, std::int32_t inRounds,
                         bool free = false) {
        auto scripted = std::make_unique<Scripted>(id, owned, inRounds, free);
        scripted->AddAddition(goalRound, 1);
        scripted->Asked = &asked;
        planner.Planners.push_back(std::move(scripted));
    };
    add(PlannerId::BuildTent, 0, 8, 0);      // 2 rounds overdue
    add(PlannerId::BuildMason, 0, 3, 6);     // 7 overdue, but 6 rounds of saving
    add(PlannerId::BuildStorage, 1, 1, 0);   // met
    add(PlannerId::BuildBarracks, 0, 5, 5);  // 5 overdue, due in 5 rounds
    add(PlannerId::BuildHouse, 0, 20, 0);    // not due yet

    // The mason is the most overdue and is asked first, but its 6 rounds exceed MaxRoundsToWait of
    // 5. The barracks is next and its 5 rounds just fit, so the search stops before the tent is
    // asked.
    const auto plan = planner.GetPlan({}, 10, {});
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->Planner->Id, PlannerId::BuildBarracks);
    EXPECT_EQ(asked, (std::vector<PlannerId>{PlannerId::BuildMason, PlannerId::BuildBarracks}));

    // A lock of the barracks counts as owned; a free planner goes first whatever its goals.
    asked.clear();
    // It owns 5 against a goal of 1, so by its goals alone it would not be asked at all.
    add(PlannerId::Expedition, 5, 1, 0, true);
    const auto next = planner.GetPlan({}, 10, {{}, {PlannerId::BuildBarracks}});
    EXPECT_EQ(next->Planner->Id, PlannerId::Expedition);
    EXPECT_EQ(asked, (std::vector<PlannerId>{PlannerId::Expedition}));

    // Dropping the last entry removes the free expedition. The locked barracks now counts 0 + 1
    // against its goal of 1, the mason still waits too long, and the tent is left.
    asked.clear();
    planner.Planners.pop_back();
    EXPECT_EQ(planner.GetPlan({}, 10, {{}, {PlannerId::BuildBarracks}})->Planner->Id, PlannerId::BuildTent);
    // At round 2 only the storage goal of round 1 has come due, and that one is met.
    EXPECT_EQ(planner.GetPlan({}, 2, {}), nullptr);
}

// An attack planner with a fixed value.
class FixedAttack : public AttackPlanner {
  public:
    // An empty value stands for a planner that finds no target, which differs from a plan with a
    // value below 0.
    FixedAttack(PlannerId id, std::optional<std::int32_t> value)
        : AttackPlanner(PersonaId::BalancedAverage, GameMapType::Continent, id), value_(value) {}
    std::optional<AttackPlan> MakePlan(Player&, const AllPlayerStats&) override {
        if (!value_) return std::nullopt;
        AttackPlan plan;
        plan.Planner = this;
        plan.AttackValue = *value_;
        return plan;
    }
    std::optional<PlannedAction> ExecutePlan(const AttackPlan&) override { return std::nullopt; }

  private:
    std::optional<std::int32_t> value_;
};

TEST(AiPlanner, TheMostValuableAttackWinsAndTroopsWinATie) {
    struct Case {
        std::optional<std::int32_t> troops, catapults;
        std::optional<PlannerId> chosen;
    };
    // The lowest value that still leads to an attack is 0, as the third row shows with no troop
    // plan beside it.
    const Case cases[] = {
        {3, 3, PlannerId::AttackWithTroops},
        {3, 4, PlannerId::AttackWithCatapults},
        {std::nullopt, 0, PlannerId::AttackWithCatapults},
        {-1, -2, std::nullopt},  // below 0: no attack
        {std::nullopt, std::nullopt, std::nullopt},
    };
    Player player;
    for (const Case& c : cases) {
        AiPlanner planner(player, PersonaId::BalancedAverage, Info());
        planner.AttackPlanners.clear();
        planner.AttackPlanners.push_back(
            std::make_unique<FixedAttack>(PlannerId::AttackWithTroops, c.troops));
        planner.AttackPlanners.push_back(
            std::make_unique<FixedAttack>(PlannerId::AttackWithCatapults, c.catapults));
        const auto plan = planner.GetAttackPlan({}, 1);
        // Stops the test on a mismatch, so c.chosen is known to hold a value where it is
        // dereferenced below.
        ASSERT_EQ(plan.has_value(), c.chosen.has_value());
        if (plan) {
            EXPECT_EQ(plan->Planner->Id, *c.chosen);
        }
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Ai
