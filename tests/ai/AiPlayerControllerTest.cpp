/*
 * Drives the computer player's controller one step at a time on small boards and reads what it
 * leaves behind: an action in NextAction, a reservation in Locked, or both empty. OnGainControl is
 * the entry point and makes one decision per call, so a longer turn is played by calling it again
 * on the same controller. The static helpers for the economy and for troop orders are called
 * directly and judged by the state of the tiles. A board has to be set up through Play first,
 * since the controller reads the current player and the area lists.
 */
#include "ai/AiPlayerController.h"

#include <gtest/gtest.h>

#include "ai/Persona.h"
#include "board/BoardFixture.h"
#include "board/TileTypeProvider.h"
#include "rules/ActionInfo.h"
#include "rules/ActionTable.h"
#include "rules/Game.h"

namespace Tremvoll::Kestrune::Logic::Ai {
namespace {

using Actions::ActionId;
using Research::TechnologyId;
using Tiles::TileTypeId;

class AiPlayerControllerTest : public Testing::BoardFixture {
  protected:
    void SetUp() override {
        // The game description comes from the running instance; made first, so that the board's game stays
        // the registered one.
        Game::Current();
        BoardFixture::SetUp();
        // Writes a minimal tile type whose name also serves as id and model. The
        // ProductionBuilding flag marks it as a production site, which the economy test needs for
        // its mines and mason.
        const auto production = [this](const std::string& name) {
            Write("TileTypes/" + name + ".json", "{\"Id\": \"" + name + "\", \"Model\": \"" + name +
                                                     "\", \"Icon\": \"TileWoodcutter\", \"Title\": "
                                                     "\"TileTypeLumberjack\", \"Flags\": [\"Building\", "
                                                     "\"ProductionBuilding\"], \"RoadType\": \"Tertiary\"}");
        };
        production("StoneMine");
        production("Mason");
        controller.Persona = PersonaId::BalancedAverage;
    }

    // Undoes SetUp in reverse: the board goes first, then the game instance, so the next test
    // starts with neither.
    void TearDown() override {
        BoardFixture::TearDown();
        Game::Reset();
    }

    // The board with seat 0 as the current player.
    void Play(std::string_view board) {
        Board(board);
        // The controller acts for the current player, so this has to point at a seat of the board
        // just drawn.
        Game::State().CurrentPlayer = &Seat(0);
        Areas().Update();
        Areas().UpdateDistances();
    }
    void SetType(TileInfo& tile, TileTypeId type) { tile.SetTileType(&Tiles::TileTypeProvider::Get(type)); }
    // Takes the action out of the controller, so a later check cannot pass on an action left from
    // an earlier step.
    std::optional<ActionId> Posted() {
        auto posted = controller.NextAction;
        controller.NextAction.reset();
        return posted;
    }

    AiPlayerController controller;
};

TEST_F(AiPlayerControllerTest, DefeatedPassiveOrLandlessPlayersEndTheirTurnAtOnce) {
    Play("H0 G0 G0");
    Seat(0).Defeated = true;
    controller.OnGainControl();
    EXPECT_EQ(Posted(), ActionId::EndTurn);

    Seat(0).Defeated = false;
    controller.Persona = PersonaId::Passive;
    controller.OnGainControl();
    EXPECT_EQ(Posted(), ActionId::EndTurn);

    Play("G0 G0 G.");  // owned land but no territory source: no area
    controller.Persona = PersonaId::BalancedAverage;
    controller.OnGainControl();
    EXPECT_EQ(Posted(), ActionId::EndTurn);
}

// CheckEconomy takes one step per call, so the test calls it twice under the same shortage and
// then once after the recovery.
TEST_F(AiPlayerControllerTest, AStrainedEconomyPausesMinesFirstThenEveryOtherLumberjack) {
    Play("H0 L0 L0 L0 G0 G0 G0");
    SetType(At(4, 0), TileTypeId::StoneMine);
    SetType(At(5, 0), TileTypeId::StoneMine);
    SetType(At(6, 0), TileTypeId::Mason);
    // The mason starts out paused, so that finding it running later proves the method switched it
    // on.
    At(6, 0).SetIsProductionPaused(true);
    // The tile types changed after Play had built the lists, and CheckEconomy finds its buildings
    // through them.
    Areas().Update();
    Seat(0).SetResourcesGain({1, 0, 0, 0});  // food below 2

    // The first call stops both mines and leaves the lumberjacks alone.
    AiPlayerController::CheckEconomy(Seat(0), Areas());
    EXPECT_TRUE(At(4, 0).IsProductionPaused());
    EXPECT_TRUE(At(5, 0).IsProductionPaused());
    for (int column : {1, 2, 3}) EXPECT_FALSE(At(column, 0).IsProductionPaused()) << column;

    // With the mines already stopped, the second call moves on to the lumberjacks and pauses the
    // odd positions: of 0, 1 and 2 only 1.
    AiPlayerController::CheckEconomy(Seat(0), Areas());
    // Position here means the index in the area's own list, which need not follow the columns, so
    // the tiles are looked up through that list.
    const auto& lumberjacks = Areas().Areas.At(&Seat(0)).front().Stats.At(TileTypeId::Lumberjack);
    ASSERT_EQ(lumberjacks.size(), 3U);
    EXPECT_FALSE(lumberjacks[0]->IsProductionPaused());
    EXPECT_TRUE(lumberjacks[1]->IsProductionPaused());
    EXPECT_FALSE(lumberjacks[2]->IsProductionPaused());
    EXPECT_FALSE(At(6, 0).IsProductionPaused());  // the mason at position 0 runs

    // A food gain of 2 is the first value that is no longer a shortage, and one call starts the
    // mines and the lumberjacks together.
    Seat(0).SetResourcesGain({2, 0, 0, 0});
    AiPlayerController::CheckEconomy(Seat(0), Areas());
    for (int column : {1, 2, 3, 4, 5}) EXPECT_FALSE(At(column, 0).IsProductionPaused()) << column;
}

TEST_F(AiPlayerControllerTest, OnlyTheStrongestPersonasGiveTroopOrders) {
    Play("H0 B0 G0 G0 G0 G0 G0 B0");
    // Starts from Keep, so that the Withdraw expected below can only come from the call.
    At(7, 0).SetSoldiersDistribution(SoldiersDistribution::Keep);
    // Strength 5 is not enough to give orders, so the headquarters still holds Keep.
    AiPlayerController::DistributeSoldiers(Seat(0), Persona::Get(PersonaId::BalancedAverage), Areas());
    EXPECT_EQ(At(0, 0).SoldiersDistribution(), SoldiersDistribution::Keep);

    AiPlayerController::DistributeSoldiers(Seat(0), Persona::Get(PersonaId::DefensiveStrong), Areas());
    EXPECT_EQ(At(0, 0).SoldiersDistribution(), SoldiersDistribution::Rally);
    EXPECT_EQ(At(1, 0).SoldiersDistribution(), SoldiersDistribution::Rally);
    // Far from the headquarters and out of every enemy's reach.
    EXPECT_EQ(At(7, 0).SoldiersDistribution(), SoldiersDistribution::Withdraw);
}

TEST_F(AiPlayerControllerTest, WithForestryTheFirstStepPlantsForestOnTheFirstGrassland) {
    Play("H0 G0 G0");
    Research(0, TechnologyId::Forestry);
    Seat(0).SetResourcesAmount({999, 999, 999, 999});
    // Set beforehand to show that planning a step clears it.
    controller.PassedControl = true;
    controller.OnGainControl();
    EXPECT_EQ(controller.NextAction, ActionId::PlantForest);
    EXPECT_EQ(controller.NextActionInfo->Tile,
              Areas().GlobalStats.At(&Seat(0)).At(TileTypeId::Grassland).front());
    EXPECT_FALSE(controller.PassedControl);
    // Planting forest this way does not use up one of the turn's counted actions.
    EXPECT_EQ(controller.ActionsThisTurn(), 0);
}

TEST_F(AiPlayerControllerTest, APlanDueInAFewRoundsReservesItsCostAndPostsNothing) {
    Play(R"(
        G0 G0 G0 G0 G0
        G0 G0 H0 G0 G0
        G0 G0 G0 G0 G0
    )");
    // Short of the barracks by one round of gains; the barracks and the tents are due at round 20.
    Game::State().CurrentRound = 20;
    const ResourcesAmount barracks = Actions::ActionTable::Row(ActionId::BuildBarracks).Cost;
    Seat(0).SetResourcesAmount({0, 0, 0, 0});
    // With nothing in store, a gain equal to the full cost makes the barracks payable after
    // exactly one round.
    Seat(0).SetResourcesGain(barracks);
    controller.Persona = PersonaId::DefensiveWeak;
    controller.OnGainControl();
    EXPECT_FALSE(controller.NextAction.has_value()) << ToUnderlying(*controller.NextAction);
    ASSERT_EQ(controller.Locked().Planners.size(), 1U);
    const PlannerId first = controller.Locked().Planners.front();
    EXPECT_FALSE(controller.Locked().Amount.IsZero());

    // The next frame plans again with the reservation: the reserved planner counts as served.
    controller.OnGainControl();
    // The second pass may instead find something to post, which is fine too; only a further
    // reservation has to name a different planner.
    if (!controller.NextAction.has_value()) {
        ASSERT_EQ(controller.Locked().Planners.size(), 2U);
        EXPECT_NE(controller.Locked().Planners.back(), first);
    }
    // At the end of the turn the reservation goes.
    controller.EndTurn();
    EXPECT_EQ(Posted(), ActionId::EndTurn);
    EXPECT_TRUE(controller.Locked().Planners.empty());
    EXPECT_TRUE(controller.Locked().Amount.IsZero());
}

TEST_F(AiPlayerControllerTest, APlanIsCarriedOutNowReservedUpToFourRoundsAheadAndLeftAtFive) {
    // Round 9 of the weakest persona: only the barracks is due with a target (no forest, rocks or coast).
    struct Case {
        std::int32_t rounds;
        std::optional<ActionId> posted;
        std::size_t locked;
    };
    // AiPlanner still hands out a plan that is 5 rounds away, but the controller reserves only up
    // to 4. At 5 it ends the turn with nothing locked.
    const Case cases[] = {{0, ActionId::BuildBarracks, 0},
                          {1, std::nullopt, 1},
                          {4, std::nullopt, 1},
                          {5, ActionId::EndTurn, 0}};
    const ResourcesAmount cost = Actions::ActionTable::Row(ActionId::BuildBarracks).Cost;
    for (const Case& c : cases) {
        Play(R"(
            G0 G0 G0 G0 G0
            G0 G0 H0 G0 G0
            G0 G0 G0 G0 G0
        )");
        Game::State().CurrentRound = 9;
        // Each resource is short by c.rounds and grows by 1 a round, so the wait equals c.rounds:
        // 4 short means 4 rounds.
        Seat(0).SetResourcesAmount(cost - ResourcesAmount{c.rounds, c.rounds, c.rounds, c.rounds});
        Seat(0).SetResourcesGain({1, 1, 1, 1});
        // A new controller per case, since reservations and the action count would carry over.
        AiPlayerController fresh;
        fresh.Persona = PersonaId::DefensiveWeak;
        fresh.OnGainControl();
        EXPECT_EQ(fresh.NextAction, c.posted) << c.rounds;
        EXPECT_EQ(fresh.Locked().Planners.size(), c.locked) << c.rounds;
        // Only the building counts as an action; ending the turn and reserving leave the count at
        // 0.
        EXPECT_EQ(fresh.ActionsThisTurn(), c.posted == ActionId::BuildBarracks ? 1 : 0) << c.rounds;
        if (c.locked > 0) {
            // The whole cost is held back, not just the part that is still to come in.
            EXPECT_EQ(fresh.Locked().Amount, cost) << c.rounds;
        }
    }
}

TEST_F(AiPlayerControllerTest, AnErrorInPlanningEndsTheTurn) {
    Play("H0 G0 G0");
    controller.Persona = static_cast<PersonaId>(1);  // names no persona
    // Looking up such a persona throws, as the Persona tests show for other unnamed ids. The error
    // must stay inside the controller and still lead to an action, or the game would wait on this
    // seat.
    controller.OnGainControl();
    EXPECT_EQ(Posted(), ActionId::EndTurn);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Ai
