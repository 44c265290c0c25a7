// The planners' statistics and choices on small hand-drawn boards.
#include <gtest/gtest.h>

#include "ai/AiPlanner.h"
#include "ai/AttackPlanners.h"
#include "ai/BuildingPlanners.h"
#include "ai/ExpeditionPlanner.h"
#include "ai/FoodProductionPlanner.h"
#include "ai/Persona.h"
#include "ai/PlannerStats.h"
#include "ai/TilePlanners.h"
#include "board/BoardFixture.h"
#include "board/UnitTypeId.h"
#include "rules/ActionTable.h"
#include "rules/GameInfo.h"

namespace Tremvoll::Kestrune::Logic::Ai {
namespace {

using Assets::Scripts::Logic::Units::UnitTypeId;
using Research::TechnologyId;
using Testing::BoardFixture;
using Tiles::TileTypeId;

// Base for the planner tests. A test draws a board, sets resources and research, and asks a
// planner for its plan with a fresh Stats() call, so that the lists match the board as it stands.
class PlannerChoiceTest : public BoardFixture {
  protected:
    // The seat's lists after a full area and distance update, in a fresh statistics view.
    PlannerStats& Stats(int seat = 0) {
        // Areas are updated before the distances, and both before the lists are filled from
        // GlobalStats. The result refers to the member stats_, so the next call overwrites what an
        // earlier reference shows.
        Areas().Update();
        Areas().UpdateDistances();
        stats_ = PlannerStats();
        stats_.Update(Areas().GlobalStats.At(&Seat(seat)));
        return stats_;
    }
    // Enough of each resource that the choice of target decides the outcome and not the price.
    void Rich(int seat = 0) { Seat(seat).SetResourcesAmount({999, 999, 999, 999}); }
    // Gives a tile as "column,row" for failure messages and for the record of choices in the seed
    // test; a missing tile reads "none".
    static std::string Where(const TileInfo* tile) {
        return tile == nullptr ? "none" : std::to_string(tile->Column) + "," + std::to_string(tile->Row);
    }

    PlannerStats stats_;
};

TEST_F(PlannerChoiceTest, GrasslandListsFollowRoadsBuildingsAndWater) {
    Board(R"(
        G0 G0 G0 G0 W.
        G0 H0 G0 G0 W.
        G0 G0 G0 G0 W.
    )");
    PlannerStats& stats = Stats();
    EXPECT_FALSE(stats.Grasslands().empty());
    // A road area of -1 means the tile is not connected, so building land is offered only where a
    // road reaches it.
    for (const TileInfo* tile : stats.Grasslands()) EXPECT_NE(tile->RoadAreaId(), -1);
    for (const TileInfo* tile : stats.BorderGrasslands())
        EXPECT_FALSE(PlannerStats::HasTerritoryBuildingNeighbor(*tile)) << Where(tile);
    // Strictly fewer, because the grassland around the headquarters has a building beside it and
    // drops out of the border list.
    EXPECT_LT(stats.BorderGrasslands().size(), stats.Grasslands().size());
    // Water fills column 4, so only column 3 touches it.
    for (const TileInfo* tile : stats.CoastGrasslands()) EXPECT_EQ(tile->Column, 3) << Where(tile);
    // Three water tiles make no ocean.
    EXPECT_TRUE(stats.OceanCoastGrasslands().empty());
}

TEST_F(PlannerChoiceTest, SoldiersAndGeneralsCountTrainingUnderWay) {
    Board("H0 B0 G0");
    TileInfo& barracks = At(1, 0);
    barracks.CurrentLandUnits().Create(UnitTypeId::Soldier);
    barracks.CurrentLandUnits().Create(UnitTypeId::Soldier);
    barracks.CurrentLandUnits().Create(UnitTypeId::General);
    // The recruit is not on the tile yet but is counted as a soldier already; otherwise the
    // schedule would order the same soldier again next time.
    barracks.SetIsRecruitingSoldier(true);
    PlannerStats& stats = Stats();
    EXPECT_EQ(stats.CurrentSoldiers(), 4);
    EXPECT_EQ(stats.CurrentGenerals(), 1);
    // Already training: neither list offers it.
    for (const TileInfo* tile : stats.RecruitableMilitaryTiles()) EXPECT_NE(tile, &barracks);
    for (const TileInfo* tile : stats.PromotableMilitaryTiles()) EXPECT_NE(tile, &barracks);
}

TEST_F(PlannerChoiceTest, ARecruitingTargetNeedsRoomOnTheTile) {
    Board("G0 B0 G0");
    TileInfo& barracks = At(1, 0);
    // Fills the tile up to the capacity of its own type, so the test follows the tile data if that
    // number changes.
    for (int i = 0; i < barracks.TileType()->MilitaryCapacity; ++i)
        barracks.CurrentLandUnits().Create(UnitTypeId::Soldier);
    Rich();
    TrainSoldiersPlanner train(PersonaId::BalancedAverage, GameMapType::Continent, PlannerId::TrainSoldiers);
    // The player can pay, so the full barracks is the only reason for an empty plan. MakePlan
    // still returns a plan object then, one that proposes nothing, and no null pointer.
    EXPECT_TRUE(train.MakePlan(Seat(0), Stats(), {})->ProposesNothing());
    barracks.CurrentLandUnits().Clear();
    const auto plan = train.MakePlan(Seat(0), Stats(), {});
    EXPECT_EQ(plan->Target, &barracks);
    // Payable at once, so there is no round to wait for.
    EXPECT_EQ(plan->InRounds, 0);
    EXPECT_EQ(plan->Execute()->Action, Actions::ActionId::TrainSoldier);
}

TEST_F(PlannerChoiceTest, BarracksScores) {
    Board(R"(
        G0 G0 W.
        G0 G0 W.
    )");
    // The dry tile in column 0 has no water beside it, while the one in column 1 borders the water
    // in column 2. They let the same distances be scored with and without the water penalty.
    TileInfo& dry = At(0, 0);
    TileInfo& coast = At(1, 0);
    struct Case {
        PersonaId persona;
        std::int32_t b, e, h;
        bool water;
        std::int32_t score;
    };
    // B, E and H are the distances to border, enemy and headquarters. The average defensive
    // persona scores -H + (3 - B) x 3 and drops tiles from B = 3 on; the strong one uses (2 - B) x
    // 5 and drops them from B = 2. Water takes 3 off, 5 to 2. Halving rounds toward zero, so -7 /
    // 2 is -3. The last row is worked out in 64 bits and clamped, since an unreached distance is
    // too large to add up in 32.
    const Case cases[] = {
        {PersonaId::DefensiveAverage, 0, 9, 4, false, 5},  // -4 + 3 x 3
        {PersonaId::DefensiveAverage, 0, 9, 4, true, 2},   // water next to it
        {PersonaId::DefensiveAverage, 3, 9, 4, false, Planner::Excluded},
        {PersonaId::DefensiveStrong, 2, 9, 4, false, Planner::Excluded},
        {PersonaId::DefensiveStrong, 1, 9, 4, false, 1},   // -4 + (2 - 1) x 5
        {PersonaId::BalancedAverage, 0, 3, 4, false, 6},   // (-3 - 4) / 2 = -3, + 9
        {PersonaId::AggressiveStrong, 0, 3, 4, false, 7},  // -3 + 10
        {PersonaId::AggressiveWeak, 9, 9, 9, true, 1},     // weak: every tile ties
        {PersonaId::BalancedAverage, 0, DistanceInfo::Unreached, 4, false,
         Planner::ClampScore((-std::int64_t{DistanceInfo::Unreached} - 4) / 2 + 9)},
    };
    for (const Case& c : cases) {
        TileInfo& tile = c.water ? coast : dry;
        // The distances are written straight into the board's table at the tile's index, which
        // gives combinations this small board could not produce. An update of the distances in
        // between would overwrite them.
        Logic::BoardDistances& table = Areas().Distances();
        const std::size_t at = table.IndexOf(tile);
        table.Border[at] = c.b;
        table.Enemy[at] = c.e;
        table.Headquarter[at] = c.h;
        EXPECT_EQ(TableBuildPlanner::BarracksScore(Persona::Get(c.persona), tile), c.score)
            << ToUnderlying(c.persona) << " B" << c.b << " E" << c.e << " H" << c.h;
    }
}

TEST_F(PlannerChoiceTest, StorageScoresAndTheResearchItWaitsFor) {
    Board("G0 G0 W.");
    TileInfo& tile = At(0, 0);
    const Persona& any = Persona::Get(PersonaId::BalancedAverage);
    Logic::BoardDistances& table = Areas().Distances();
    const std::size_t at = table.IndexOf(tile);
    // Two tiles from the nearest storage is too close and rules the site out, whatever the other
    // distances are.
    table.Storage[at] = 2;
    EXPECT_EQ(TableBuildPlanner::StorageScore(any, tile), Planner::Excluded);
    // At 4 the site is far enough away, and the score is then the distance to the enemy, here 9:
    // storage is wanted well behind the front.
    table.Storage[at] = 4;
    table.Enemy[at] = 9;
    EXPECT_EQ(TableBuildPlanner::StorageScore(any, tile), 9);

    Board(R"(
        G0 G0 G0 G0 G0 G0 G0
        G0 G0 G0 H0 G0 G0 G0
        G0 G0 G0 G0 G0 G0 G0
    )");
    Rich();
    BuildStoragePlanner storage(PersonaId::BalancedAverage, GameMapType::Continent, PlannerId::BuildStorage);
    // Money and room are there, so the lack of Organization alone keeps the plan empty.
    EXPECT_TRUE(storage.MakePlan(Seat(0), Stats(), {})->ProposesNothing());
    Research(0, TechnologyId::Organization);
    // The headquarters is the only storage: the ends of the row are farthest from it.
    const auto plan = storage.MakePlan(Seat(0), Stats(), {});
    ASSERT_FALSE(plan->ProposesNothing());
    // The headquarters stands in column 3, so columns 0 and 6 lie three tiles away along its row.
    EXPECT_GE(plan->Target->Distances().StorageDist, 3);
}

TEST_F(PlannerChoiceTest, TentsGoOnDryGrasslandAndBesideWaterOnlyWhenNothingElseIsLeft) {
    Board(R"(
        W. G0 G0 G0 G0
        W. G0 H0 G0 G0
        W. G0 G0 G0 G0
    )");
    Rich();
    BuildTentPlanner tent(PersonaId::BalancedAverage, GameMapType::Continent, PlannerId::BuildTent);
    // The planner draws among equally good tiles, so one dry pick could be luck. Five draws make a
    // stray waterside pick more likely to show.
    for (int i = 0; i < 5; ++i) {
        const auto plan = tent.MakePlan(Seat(0), Stats(), {});
        ASSERT_FALSE(plan->ProposesNothing());
        EXPECT_FALSE(PlannerStats::HasWaterNeighbor(*plan->Target)) << Where(plan->Target);
    }
    // Both land columns now touch water, column 1 on the left and column 2 on the right, so the
    // preference for dry land has nothing left to choose.
    Board(R"(
        W. G0 G0 W.
        W. G0 H0 W.
        W. G0 G0 W.
    )");
    Rich();
    const auto plan = tent.MakePlan(Seat(0), Stats(), {});
    ASSERT_FALSE(plan->ProposesNothing());
    EXPECT_TRUE(PlannerStats::HasWaterNeighbor(*plan->Target));
}

TEST_F(PlannerChoiceTest, AnActionThatCanNeverBePaidIsNotPlannedAndDrawsNothing) {
    Board(R"(
        G0 G0 G0 G0
        G0 H0 G0 G0
        G0 G0 G0 G0
    )");
    BuildTentPlanner tent(PersonaId::BalancedAverage, GameMapType::Continent, PlannerId::BuildTent);
    const ResourcesAmount cost = Actions::ActionTable::Row(Actions::ActionId::BuildTent).Cost;
    // A tent without a cost would always be payable and would make the checks below meaningless.
    ASSERT_FALSE(cost.IsZero());
    // A copy of the generator's state. If a rejected plan drew a number, every later choice of the
    // game would shift, so the state has to be equal afterwards.
    const SerializableRandom before = Game::Random();
    EXPECT_TRUE(tent.MakePlan(Seat(0), Stats(), {})->ProposesNothing());
    EXPECT_EQ(Game::Random(), before);

    // Short by a gain's worth: due next round, and locking the cost.
    Seat(0).SetResourcesAmount(cost - ResourcesAmount{1, 1, 1, 1});
    Seat(0).SetResourcesGain({1, 1, 1, 1});
    const auto plan = tent.MakePlan(Seat(0), Stats(), {});
    EXPECT_EQ(plan->InRounds, 1);
    // Locks the full price and not the missing unit, so that other plans cannot spend what is
    // already saved.
    EXPECT_EQ(tent.LockResources(*plan).Amount, cost);
}

TEST_F(PlannerChoiceTest, FoodPointsAndTheFoodBuildingThatFitsTheMap) {
    Board(R"(
        G0 F0 G0 G0 G0
        G0 H0 A0 A0 G0
        G0 F0 G0 G0 G0
    )");
    Rich();
    FoodProductionPlanner food(PersonaId::BalancedAverage, GameMapType::Continent, Biome::Lush,
                               PlannerId::FoodProduction);
    // The two farms are worth 5 points each on top of a base of 2, which makes 12. Irrigation
    // raises each farm to 8, which makes 18.
    EXPECT_EQ(food.GetCurrentCount(Seat(0), Stats()), 2 + 2 * 5);
    Research(0, TechnologyId::Irrigation);
    EXPECT_EQ(food.GetCurrentCount(Seat(0), Stats()), 2 + 2 * 8);

    // Without farming research or a coast: a hunter in the forest.
    auto plan = food.MakePlan(Seat(0), Stats(), {});
    ASSERT_FALSE(plan->ProposesNothing());
    EXPECT_EQ(plan->Execute()->Action, Actions::ActionId::BuildHunter);
    EXPECT_EQ(plan->Target->TileType()->Id, TileTypeId::Forest);
    // With agriculture: a farm on grassland.
    Research(0, TechnologyId::Agriculture);
    plan = food.MakePlan(Seat(0), Stats(), {});
    EXPECT_EQ(plan->Execute()->Action, Actions::ActionId::BuildFarm);
    // With crop rotation: a grainfield beside a farm.
    Research(0, TechnologyId::CropRotation);
    plan = food.MakePlan(Seat(0), Stats(), {});
    EXPECT_EQ(plan->Execute()->Action, Actions::ActionId::BuildGrainfield);
    // The two farms already on the board are what makes a grainfield possible; the next test takes
    // them away.
    EXPECT_TRUE(PlannerStats::HasNeighborOfType(*plan->Target, TileTypeId::Farm));

    // Seat 0 still knows Agriculture and Crop Rotation here, so it is the ice biome that leads
    // back to the hunter.
    FoodProductionPlanner ice(PersonaId::BalancedAverage, GameMapType::Continent, Biome::Ice,
                              PlannerId::FoodProduction);
    EXPECT_EQ(ice.MakePlan(Seat(0), Stats(), {})->Execute()->Action, Actions::ActionId::BuildHunter);
}

TEST_F(PlannerChoiceTest, AGrainfieldWithoutAFarmToStandByGivesWayToAFarm) {
    Board(R"(
        G0 G0 G0 G0
        G0 H0 G0 G0
        G0 G0 G0 G0
    )");
    Rich();
    Research(0, TechnologyId::Agriculture);
    Research(0, TechnologyId::CropRotation);
    FoodProductionPlanner food(PersonaId::BalancedAverage, GameMapType::Continent, Biome::Lush,
                               PlannerId::FoodProduction);
    // Crop Rotation would prefer a grainfield, but it needs a farm next to it. The planner falls
    // back to the farm, which makes a grainfield possible later on.
    EXPECT_EQ(food.MakePlan(Seat(0), Stats(), {})->Execute()->Action, Actions::ActionId::BuildFarm);
}

TEST_F(PlannerChoiceTest, ExpeditionSteps) {
    Board("O0 H0 P0 G0");
    Rich();
    ExpeditionPlanner expedition(PersonaId::BalancedAverage, GameMapType::Islands, PlannerId::Expedition);
    // The ready port is not near water here: no landing, so it is cancelled; the plain port is left alone.
    EXPECT_TRUE(expedition.IsFree(Seat(0), Stats()));
    auto plan = expedition.MakePlan(Seat(0), Stats(), {});
    EXPECT_EQ(plan->Execute()->Action, Actions::ActionId::CancelExpedition);
    EXPECT_EQ(plan->Target, &At(2, 0));
    EXPECT_EQ(expedition.GetCurrentCount(Seat(0), Stats()), 2);

    Board("O0 H0 G0");
    Rich();
    // With only the plain port left, the planner waits for its goals like the others, and its next
    // step is to prepare that port.
    EXPECT_FALSE(expedition.IsFree(Seat(0), Stats()));
    plan = expedition.MakePlan(Seat(0), Stats(), {});
    EXPECT_EQ(plan->Execute()->Action, Actions::ActionId::PrepareExpedition);
    EXPECT_EQ(plan->Target, &At(0, 0));
}

TEST_F(PlannerChoiceTest, GeologistsWaitForGeology) {
    Board("H0 G0 M0");
    Rich();
    // Two things are needed, the research and a mountain not yet explored. The first check lacks
    // both, the second has only the research.
    FindGoldPlanner gold(PersonaId::BalancedAverage, GameMapType::Continent, PlannerId::FindGold);
    EXPECT_TRUE(gold.MakePlan(Seat(0), Stats(), {})->ProposesNothing());
    Research(0, TechnologyId::Geology);
    // A plain mountain is no unexplored one.
    EXPECT_TRUE(gold.MakePlan(Seat(0), Stats(), {})->ProposesNothing());
}

// Forces offered against any target, as the attack rules would gather them.
MilitaryInfo offered;
// Has the shape the lookup hook expects and ignores both arguments. Every target therefore meets
// the same forces, and only its type and distance tell the plans apart.
MilitaryInfo Offered(TileInfo&, Player&) {
    return offered;
}

// Replaces the rule that gathers forces for an attack, so a test can state the available troops
// directly through Offer.
class AttackPlannerTest : public PlannerChoiceTest {
  protected:
    void SetUp() override {
        PlannerChoiceTest::SetUp();
        // The hook is static and shared by all attack planners, which is why TearDown has to clear
        // it again; otherwise the fixed forces would reach into other tests.
        AttackPlanner::SetAvailableMilitaryLookup(Offered);
        offered = {};
    }
    void TearDown() override {
        AttackPlanner::SetAvailableMilitaryLookup(nullptr);
        PlannerChoiceTest::TearDown();
    }
    // `soldiers` soldiers offered from one tile of the given capacity.
    void Offer(TileInfo& from, std::int32_t soldiers, std::int32_t generals = 0) {
        // The totals and the per-tile lists are separate fields, and both are filled: the counts
        // feed the strength, the lists name the tiles whose capacity is compared.
        offered.SoldiersCount = soldiers;
        offered.GeneralsCount = generals;
        offered.Soldiers = {{&from, soldiers}};
        if (generals > 0) offered.Generals = {{&from, generals}};
    }
};

TEST_F(AttackPlannerTest, TroopsFilledEnoughDependOnAggressiveness) {
    Board("B0 G0");
    TileInfo& barracks = At(0, 0);  // capacity 3
    AttackWithTroopsPlanner defensive(PersonaId::DefensiveWeak, GameMapType::Continent,
                                      PlannerId::AttackWithTroops);
    AttackWithTroopsPlanner aggressive(PersonaId::AggressiveWeak, GameMapType::Continent,
                                       PlannerId::AttackWithTroops);
    // The share of capacity that must be filled falls with aggressiveness. Two soldiers miss the
    // 2.1 of the defensive persona but pass the 1.5 of the aggressive one.
    Offer(barracks, 2);  // 0.7 x 3 = 2.1
    EXPECT_FALSE(defensive.GetSaturated(offered));
    EXPECT_TRUE(aggressive.GetSaturated(offered));  // 0.5 x 3 = 1.5
    // Three soldiers fill the barracks and pass the stricter mark as well.
    Offer(barracks, 3);
    EXPECT_TRUE(defensive.GetSaturated(offered));
}

TEST_F(AttackPlannerTest, TroopPlansValueStrengthAgainstDistance) {
    Board("H0 B0 G0 G1 B1 H1");
    Areas().Update();
    Areas().UpdateDistances();
    TileInfo& source = At(1, 0);
    Offer(source, 3);
    AttackWithTroopsPlanner weak(PersonaId::DefensiveWeak, GameMapType::Continent,
                                 PlannerId::AttackWithTroops);
    // The weakest defensive persona sends all it is offered, 3 of 3, while the balanced one
    // further down sends half.
    const auto plan = weak.MakePlan(Seat(0), Areas().GlobalStats);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->Soldiers, 3);
    EXPECT_EQ(plan->Target->Owner(), &Seat(1));
    const std::int32_t distance = *plan->Target->Distances().DistanceToPlayer.Find(&Seat(0));
    // Strength 3, less 2 for every full 4 tiles of distance, plus 2. The division drops the rest:
    // a distance of 3 gives 5, and a distance from 4 to 7 gives 3.
    EXPECT_EQ(plan->AttackValue, 3 - 2 * (distance / 4) + 2);
    EXPECT_EQ(plan->Execute()->Action, Actions::ActionId::AttackWithTroops);
    EXPECT_EQ(plan->Execute()->Info.SoldiersCount, 3);

    // Half of 5 soldiers and 1 general: strength 2, too little for anything but a barracks or port.
    AttackWithTroopsPlanner balanced(PersonaId::BalancedAverage, GameMapType::Continent,
                                     PlannerId::AttackWithTroops);
    Offer(source, 5, 1);
    source.CurrentLandUnits().Create(UnitTypeId::Soldier);  // so the general's tile adds no capacity
    const auto half = balanced.MakePlan(Seat(0), Areas().GlobalStats);
    ASSERT_TRUE(half.has_value());
    // Halves are cut off for each kind by itself: 5 soldiers give 2 and the single general gives
    // 0.
    EXPECT_EQ(half->Soldiers, 2);
    EXPECT_EQ(half->Generals, 0);
    EXPECT_EQ(half->Target->TileType()->Id, TileTypeId::Barracks);
}

TEST_F(AttackPlannerTest, TheStrongestPersonasValueAHeadquartersTwice) {
    Board("H0 B0 G0 G1 H1");
    Areas().Update();
    Areas().UpdateDistances();
    Offer(At(1, 0), 3);
    // Raises only the total. The tile list stays at 3 from one barracks, so the force counts as
    // filled while the strength comes from 12 soldiers.
    offered.SoldiersCount = 12;
    AttackWithTroopsPlanner strong(PersonaId::BalancedStrong, GameMapType::Continent,
                                   PlannerId::AttackWithTroops);
    const auto plan = strong.MakePlan(Seat(0), Areas().GlobalStats);
    ASSERT_TRUE(plan.has_value());
    const std::int32_t distance = *plan->Target->Distances().DistanceToPlayer.Find(&Seat(0));
    // Half of 12 is 6, and the usual value is then doubled for the headquarters. At a distance of
    // 4 that is 2 x (6 - 2 + 2) = 12.
    EXPECT_EQ(plan->AttackValue, 2 * (6 - 2 * (distance / 4) + 2));  // 0.5 x 12 soldiers
}

TEST_F(AttackPlannerTest, CatapultsAndTheChoiceBetweenPlans) {
    Board("H0 B0 G0 G1 B1 H1");
    Areas().Update();
    Areas().UpdateDistances();
    AiPlanner planner(Seat(0), PersonaId::DefensiveWeak, GameInfos::GameInfo());
    // Nothing is offered yet, so neither attack planner has a plan and there is nothing to choose
    // from.
    EXPECT_FALSE(planner.GetAttackPlan(Areas().GlobalStats, 1).has_value());
    offered.CatapultsCount = 1;
    offered.Catapults = {&At(1, 0)};
    // One catapult against targets outside the land: value 2 - distance, below 0 for the far headquarters.
    AttackWithCatapultsPlanner catapults(PersonaId::DefensiveWeak, GameMapType::Continent,
                                         PlannerId::AttackWithCatapults);
    const auto plan = catapults.MakePlan(Seat(0), Areas().GlobalStats);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->Catapults, 1);
    // A plan may come back with a value below 0; MakePlan does not filter it out.
    EXPECT_EQ(plan->AttackValue, 2 - *plan->Target->Distances().DistanceToPlayer.Find(&Seat(0)));
    const auto chosen = planner.GetAttackPlan(Areas().GlobalStats, 1);
    // The cut at 0 happens in GetAttackPlan: a distance of 2 gives value 0 and an attack, a
    // distance of 3 gives -1 and none.
    EXPECT_EQ(chosen.has_value(), plan->AttackValue >= 0);
}

TEST_F(PlannerChoiceTest, TheSameSeedMakesTheSameChoices) {
    // Rebuilds the board, the resources and the planner for each run, so the seed is the only
    // input that could make two runs differ.
    const auto choices = [this](std::int32_t seed) {
        Board(R"(
            G0 G0 G0 G0 G0
            G0 G0 H0 G0 G0
            G0 G0 G0 G0 G0
        )");
        Rich();
        // Set after the board is drawn and before the first plan, so that the draws of the
        // planners start from the seed itself.
        Game::State().Random = SerializableRandom(seed);
        AiPlanner planner(Seat(0), PersonaId::BalancedAverage, GameInfos::GameInfo());
        std::string picked;
        LockedResources locked;
        for (int step = 0; step < 6; ++step) {
            Areas().Update();
            Areas().UpdateDistances();
            const auto plan = planner.GetPlan(Areas().GlobalStats.At(&Seat(0)), 30, locked);
            if (plan == nullptr) break;
            picked += std::to_string(ToUnderlying(plan->Planner->Id)) + "@" + Where(plan->Target) + " ";
            // Nothing is carried out on the board. Locking the chosen planner makes it count as
            // served, so the next step moves on to another need and the record covers several
            // choices.
            locked.Planners.push_back(plan->Planner->Id);
        }
        return picked;
    };
    const std::string first = choices(7);
    // Two empty records would also be equal, so at least one choice has to be there for the
    // comparison to mean something.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(choices(7), first);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Ai
