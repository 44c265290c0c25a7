/*
 * Drives the game loop one frame at a time through GameManager::Step and checks what it executes,
 * saves and submits. An action is posted on a seat's controller, a later Step picks it up, and the
 * recording screen, guide and online hooks keep the calls that result. The recorders are created
 * before the game starts, so their lists already hold start-up calls and are cleared where a test
 * wants later ones alone. The last tests leave the manager out and ask the game directly which
 * actions a tile offers and what executing one triggers.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <sstream>
#include <string>
#include <vector>

#include "board/GridController.h"
#include "board/TileInfo.h"
#include "board/TileType.h"
#include "core/Log.h"
#include "fixtures/RecordingHooks.h"
#include "rules/ActionInfo.h"
#include "rules/GameFlowFixture.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Actions::ActionId;
using Testing::GameFlowTest;
using PlayerType = GameInfos::PlayerType;

// Fills both halves of a request: the parameters, here an empty set, and the action id. It
// overwrites whatever was posted before, since a controller holds one pending action and not a
// queue.
void Post(PlayerController& controller, ActionId action) {
    controller.NextActionInfo = std::make_shared<Actions::ActionInfo>();
    controller.NextAction = action;
}

// Looks the controller up afresh in the current game, so it stays right after a reload. A seat
// number out of range throws from at().
PlayerController& ControllerOf(int seat) {
    return *Game::Current().Players.at(static_cast<std::size_t>(seat))->Controller;
}

// Matches whole entries, so "SetupCamera Lush" would not be counted for "SetupCamera".
long Count(const std::vector<std::string>& calls, const std::string& call) {
    return std::count(calls.begin(), calls.end(), call);
}

TEST_F(GameFlowTest, TheGameSceneStartsTheGameThroughTheScreen) {
    Testing::RecordingScreen screen;
    GameManager manager;
    EXPECT_EQ(GameManager::Instance(), &manager);
    GameManager second;  // a duplicate does not take over
    EXPECT_EQ(GameManager::Instance(), &manager);
    manager.Start();
    // Starting the manager resets the screen before asking it for the game; the list comparison
    // fixes that order.
    EXPECT_EQ(screen.Calls, (std::vector<std::string>{"ResetState", "StartGame"}));
}

TEST_F(GameFlowTest, EachFrameExecutesAtMostOneActionAndComputerSeatsEndTheirTurns) {
    GameManager manager;
    Start({PlayerType::Ai, PlayerType::Ai, PlayerType::Local});
    // The controller is already in place before the first Step, set by the start of the game
    // itself.
    EXPECT_EQ(manager.CurrentController, &ControllerOf(0));
    // One Step ends one computer turn. Two are needed to get from seat 0 to seat 2, even though no
    // person is involved.
    manager.Step();
    EXPECT_EQ(Seat(), 1);
    manager.Step();
    EXPECT_EQ(Seat(), 2);
    for (int frame = 0; frame < 3; ++frame) manager.Step();  // the person has not moved
    EXPECT_EQ(Seat(), 2);
    EXPECT_EQ(Game().CurrentRound, 1);
    // Seat 2 is the last of the round, so its end of turn opens round 2 and hands control back to
    // seat 0.
    Post(ControllerOf(2), ActionId::EndTurn);
    manager.Step();
    EXPECT_EQ(Game().CurrentRound, 2);
    EXPECT_EQ(Seat(), 0);
}

TEST_F(GameFlowTest, ASecondPostReplacesTheFirstAndAFailingActionIsOnlyLogged) {
    Testing::RecordingGuide guide;
    GameManager manager;
    Start({PlayerType::Local, PlayerType::Local});
    // The repeated archer order has no action object: executing it throws.
    Post(ControllerOf(0), ActionId::EndTurn);
    // This post replaces the end of turn above, which is why the seat is still 0 after the frame.
    Post(ControllerOf(0), ActionId::TrainArcherRepeated);
    std::ostringstream logged;
    // The extra sink writes into a local stream, so it has to be popped again before the stream
    // goes out of scope.
    Log().sinks().push_back(std::make_shared<spdlog::sinks::ostream_sink_mt>(logged));
    manager.Step();
    Log().sinks().pop_back();
    EXPECT_NE(logged.str().find("Failed to execute action"), std::string::npos) << logged.str();
    EXPECT_EQ(Seat(), 0);
    // The guide is told before the action but not after it, because the exception cuts the
    // sequence short. The first entry comes from the start of the game.
    EXPECT_EQ(guide.Calls, (std::vector<std::string>{"SetIsActive false", "Executing TrainArcherRepeated"}));
    // The request is cleared although it failed; otherwise the next frame would run into the same
    // error again.
    EXPECT_FALSE(ControllerOf(0).NextAction);

    guide.Calls.clear();
    Post(ControllerOf(0), ActionId::TrainArcherRepeated);
    // The same two posts in the other order: now the end of turn is the later one and it goes
    // through.
    Post(ControllerOf(0), ActionId::EndTurn);
    manager.Step();
    EXPECT_EQ(Seat(), 1);
    EXPECT_EQ(guide.Calls, (std::vector<std::string>{"Executing EndTurn", "Executed EndTurn"}));
}

TEST_F(GameFlowTest, TheGuideMayRefuseAnActionWhichStillCountsAsAMove) {
    Testing::RecordingScreen screen;
    Testing::RecordingGuide guide;
    GameManager manager;
    Start({PlayerType::Local, PlayerType::Ai});
    // The first frame of a new game saves it. Taking that frame now and clearing the list keeps
    // this save out of the expectations below.
    manager.Step();
    screen.Calls.clear();
    guide.AllowActions = false;
    Post(ControllerOf(0), ActionId::EndTurn);
    manager.Step();
    EXPECT_EQ(Seat(), 0);
    EXPECT_TRUE(screen.Calls.empty());  // not even a refresh
    // The refused action changed nothing on the board, yet the next frame saves as it does after
    // any move.
    manager.Step();
    EXPECT_EQ(screen.Calls, (std::vector<std::string>{"SaveGame", "NewRewindRound"}));
}

TEST_F(GameFlowTest, NothingIsExecutedOnceTheGameHasEnded) {
    Testing::RecordingGuide guide;
    GameManager manager;
    Start({PlayerType::Local, PlayerType::Local});
    Game().IsFinished = true;
    // The start has already told the guide to go inactive, so the list is emptied before the frame
    // under test.
    guide.Calls.clear();
    Post(ControllerOf(0), ActionId::EndTurn);
    manager.Step();
    EXPECT_TRUE(guide.Calls.empty());
    // The post is left pending, not consumed: the frame stops before it looks at the controller's
    // action.
    EXPECT_TRUE(ControllerOf(0).NextAction);
    EXPECT_EQ(Seat(), 0);
}

TEST_F(GameFlowTest, APersonsGameIsSavedWhenControlComesBackAfterAMove) {
    Testing::RecordingScreen screen;
    GameManager manager;
    Start({PlayerType::Local, PlayerType::Ai});
    screen.Calls.clear();
    manager.Step();  // the first frame of a new game
    EXPECT_EQ(screen.Calls, (std::vector<std::string>{"SaveGame", "NewRewindRound"}));
    manager.Step();  // nothing moved: nothing to save
    EXPECT_EQ(Count(screen.Calls, "SaveGame"), 1);

    Post(ControllerOf(0), ActionId::TrainArcherRepeated);
    manager.Step();  // a move, even a failed one, passes control
    // This flag is how the next frame learns that a move was made and that a save is due.
    EXPECT_TRUE(ControllerOf(0).PassedControl);
    manager.Step();
    EXPECT_EQ(Count(screen.Calls, "SaveGame"), 2);

    // The end of the turn: the computer seat moves, and the save comes with the person's next turn.
    Post(ControllerOf(0), ActionId::EndTurn);
    manager.Step();
    EXPECT_EQ(Seat(), 1);
    manager.Step();
    EXPECT_EQ(Seat(), 0);
    // Control has only just come back to seat 0 in the computer's frame, so the count is still 2.
    // The frame after it makes the third save.
    EXPECT_EQ(Count(screen.Calls, "SaveGame"), 2);
    manager.Step();
    EXPECT_EQ(Count(screen.Calls, "SaveGame"), 3);
    EXPECT_EQ(Count(screen.Calls, "NewRewindRound"), 3);
}

TEST_F(GameFlowTest, WithTwoPeopleOnTheDeviceEveryTurnIsSavedButNoRewindBackupIsMade) {
    Testing::RecordingScreen screen;
    GameManager manager;
    Start({PlayerType::Local, PlayerType::Local});
    for (int turn = 0; turn < 6; ++turn) {
        // The first Step of a pass saves for the seat that has just received control, and the
        // second one executes its end of turn. Six passes with two seats make three full rounds,
        // hence round 4 below.
        manager.Step();
        Post(*manager.CurrentController, ActionId::EndTurn);
        manager.Step();
    }
    EXPECT_EQ(Game().CurrentRound, 4);
    EXPECT_EQ(Count(screen.Calls, "SaveGame"), 6);
    EXPECT_EQ(Count(screen.Calls, "NewRewindRound"), 0);
}

TEST_F(GameFlowTest, ARemoteSeatSubmitsTheGameOnceAndReloadsWhenTheMoveArrives) {
    Testing::RecordingScreen screen;
    Testing::RecordingOnline online;
    online.OnlineId = 100;  // seat 0
    GameManager manager;
    Start({PlayerType::Local, PlayerType::Network});
    Post(ControllerOf(0), ActionId::EndTurn);
    manager.Step();
    EXPECT_EQ(Seat(), 1);
    // The remote seat stays to move for several frames, but the game is submitted on one of them
    // and not on each.
    for (int frame = 0; frame < 4; ++frame) manager.Step();
    EXPECT_EQ(online.SyncCount, 1);
    EXPECT_EQ(Count(screen.Calls, "StartGame"), 0);

    // With an active match and a new move waiting, one frame takes the move, clears the flag and
    // asks the screen to start the game. The recording screen just notes the request, so the
    // reload further down is done by hand.
    online.ActiveMatch = true;
    online.NewMove = true;
    manager.Step();
    EXPECT_FALSE(online.NewMove);
    EXPECT_EQ(Count(screen.Calls, "StartGame"), 1);

    // A game loaded with the remote seat to move came from the backend: it is not submitted again.
    Game::Start(Game::Serialize());
    for (int frame = 0; frame < 3; ++frame) manager.Step();
    EXPECT_EQ(online.SyncCount, 1);
}

TEST_F(GameFlowTest, ATileOffersWhatItsOwnerAndResearchAllow) {
    // Lists the shown actions by name in the list's own order, with " off" appended where an
    // action is visible but cannot be used.
    auto shown = [](const AvailableActionsList& actions) {
        std::vector<std::string> names;
        actions.ForEach([&](ActionId id, const ActionState& state) {
            if (state.Shown)
                names.push_back(std::string(EnumName(id).value_or("?")) + (state.Enabled ? "" : " off"));
        });
        return names;
    };
    GameInfos::GameInfo info = Description({PlayerType::Local, PlayerType::Local});
    info.RevealMap = true;
    Game::Start(NewGameText(info));
    EXPECT_EQ(shown(Game::GetAvailableActions(nullptr)), (std::vector<std::string>{"EndTurn"}));

    TileInfo* enemyHeadquarters = nullptr;
    // Looks for a tile of seat 1 that is a source of territory. The assertion below stops the test
    // if the map has none.
    for (TileInfo* tile : Game().GridController->Grid()->Tiles())
        if (tile->Owner() == Game().Players[1].get() && tile->TileType()->IsTerritorySource)
            enemyHeadquarters = tile;
    ASSERT_NE(enemyHeadquarters, nullptr);
    EXPECT_EQ(shown(Game::GetAvailableActions(enemyHeadquarters)),
              (std::vector<std::string>{"AttackWithTroops", "EndTurn"}));
    // Research is written straight into the player, without paying for it or ending a turn, so the
    // one difference between the two offers is this technology.
    Game().Players[0]->Researched.Set(Research::TechnologyId::Navigation, true);
    EXPECT_EQ(shown(Game::GetAvailableActions(enemyHeadquarters)),
              (std::vector<std::string>{"AttackWithTroops", "AttackWithShips", "EndTurn"}));
}

TEST_F(GameFlowTest, AnActionRunsBetweenTheGuidesTwoLooksAndTheScreenIsRefreshedAfterIt) {
    Testing::RecordingScreen screen;
    Testing::RecordingGuide guide;
    Start({PlayerType::Local, PlayerType::Local});
    screen.Calls.clear();
    guide.Calls.clear();
    // No manager is involved here: the call runs the action at once instead of waiting for a
    // frame.
    Game::ExecuteAction(ActionId::EndTurn, nullptr);  // a post without parameters
    EXPECT_EQ(screen.Calls, (std::vector<std::string>{"CloseContextTabs", "UpdateUi"}));
    EXPECT_EQ(guide.Calls, (std::vector<std::string>{"Executing EndTurn", "Executed EndTurn"}));
    EXPECT_EQ(Seat(), 1);

    // Seat 1 is not shown on this device's screen until the screen passes it on: no selection to close.
    screen.Calls.clear();
    Game::ExecuteAction(ActionId::EndTurn, nullptr);
    EXPECT_EQ(screen.Calls, (std::vector<std::string>{"UpdateUi"}));
}

TEST_F(GameFlowTest, AScoutCanBeSentToAHiddenTileNearbyNextToAVisibleOne) {
    Start({PlayerType::Local, PlayerType::Local});
    Player& player = *Game().Players[0];
    const MapGrid& grid = *Game().GridController->Grid();
    TileInfo* edge = nullptr;
    // Stops at the first hidden tile that has a visible tile within one step, which is the rim of
    // what the player can see.
    for (TileInfo* tile : grid.Tiles()) {
        if (tile->IsVisibleTo(&player)) continue;
        for (const TileInfo* neighbor : grid.GetNeighbors(*tile, 1))
            if (neighbor->IsVisibleTo(&player)) edge = tile;
        if (edge) break;
    }
    ASSERT_NE(edge, nullptr);
    // Asks for the offers anew on each call, so changes to research or to the distance table take
    // effect in the next expectation.
    auto scout = [&] { return Game::GetAvailableActions(edge)[ActionId::SendScout]; };
    EXPECT_FALSE(scout().Shown);  // not without Scouting
    player.Researched.Set(Research::TechnologyId::Scouting, true);
    Logic::BoardDistances& table = Game().GridController->AreaManager().Distances();
    table.SetToPlayer(table.IndexOf(*edge), &player, PlayerDistances::NoKey);
    EXPECT_TRUE(scout().Shown);
    EXPECT_FALSE(scout().Enabled);  // no distance to the player
    const struct {
        int distance;
        // The reach is inclusive at 3: a distance of 3 enables the order and 4 disables it, though
        // it stays visible. A distance of -1 counts as within reach and is not treated like the
        // missing entry above.
        bool enabled;
    } cases[] = {{3, true}, {4, false}, {-1, true}};
    for (const auto& c : cases) {
        table.SetToPlayer(table.IndexOf(*edge), &player, c.distance);
        EXPECT_TRUE(scout().Shown) << c.distance;
        EXPECT_EQ(scout().Enabled, c.enabled) << c.distance;
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
