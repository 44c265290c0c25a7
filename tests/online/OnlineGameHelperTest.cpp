/*
 * Tests how online matches are kept in step with the service: turns are sent, retried and resent,
 * pushed moves are fetched, and matches are started and joined. MatchFixture replaces the settings
 * store by plain fields, which OnlineGameHelper reads and writes through the callbacks of an
 * OnlineSlot, and signs in as player 7 against the in-process fake service. A turn goes from the
 * running game into the slot, is marked as pending and is then submitted; the mark goes when the
 * service has taken or refused it. Requests are answered by Deliver, while retries depend on the
 * time passed to Tick.
 */
#include <gtest/gtest.h>
#include "online/BackendRoute.h"
#include "online/EventId.h"
#include "online/FakeBackendClient.h"
#include "online/OnlineGameHelper.h"

namespace Tremvoll::Kestrune::Online {
namespace {

namespace Routes = BackendRoutes;
using Service = FakeBackendService;
using Logic::GameInfos::PlayerType;

// Seat 7 is the account the fixture signs in with and seat 8 the opponent. The state is plain text
// that the tests merely compare, so it need not be a real game.
Match Record(const std::string& id, const std::string& state) {
    Logic::GameInfos::GameInfo info;
    info.Players.resize(2);
    info.Players[0].Name = "Ann";
    info.Players[0].OnlineUserId = 7;
    info.Players[1].Name = "Bo";
    info.Players[1].OnlineUserId = 8;
    Match match;
    match.Id = id;
    match.Metadata = info.SerializeText();
    match.GameState = state;
    return match;
}

struct MatchFixture : ::testing::Test {
    Service service;
    // The settings store's online slot.
    std::optional<std::string> slotId;
    // Text of the saved game. It may belong to a game that is not online; slotId tells which match
    // it is, or is empty.
    std::string slotGame;
    // Id of the match whose turn the service has not answered yet, empty when there is none.
    std::optional<std::string> pending;
    int loads = 0;
    std::vector<int> notices;
    std::unique_ptr<OnlineBackend> backend;
    std::unique_ptr<OnlineGameHelper> helper;

    void SetUp() override {
        UserInfo profile;
        profile.Id = 7;
        profile.DisplayName = "Ann";
        service.Answer(std::string(Routes::GetUserInfo), Service::Succeed(profile.Serialize()));
        backend = std::make_unique<OnlineBackend>(true, service.Factory());
        OnlineSlot slot;
        slot.MatchId = [this] { return slotId; };
        slot.Store = [this](const std::string& id, const std::string& game) {
            slotId = id;
            slotGame = game;
        };
        slot.Load = [this] { ++loads; };
        slot.PendingMatch = [this] { return pending; };
        slot.SetPending = [this](const std::optional<std::string>& id) { pending = id; };
        slot.Game = [this] { return slotGame; };
        // A fixed text, so a test can tell a turn taken from the running game from one taken out
        // of the slot.
        slot.SerializeRunningGame = [] { return std::string("running-game"); };
        slot.Notify = [this](int id, const std::string&) { notices.push_back(id); };
        // The helper keeps working with this backend, so it is declared after it and destroyed
        // before it.
        helper = std::make_unique<OnlineGameHelper>(*backend, slot);
        backend->Start();
        service.SetConnected(true);
        service.Deliver();
    }

    // Returns the very object the helper has listed, which ContinueOnlineMatch then makes the
    // active match.
    std::shared_ptr<OnlineMatch> Listed(const std::string& id, const std::string& state) {
        helper->UpdateMatches({{Record(id, state)}, {}});
        return helper->ActiveOnlineMatches->front();
    }
    // Counts attempts, whether the service took them or not.
    std::size_t Submissions() const {
        const auto routes = service.Routes();
        return static_cast<std::size_t>(std::count(routes.begin(), routes.end(), "SubmitTurn"));
    }
};

TEST_F(MatchFixture, AFailedTurnStaysPendingIsRetriedWithBackoffAndIsNeverDropped) {
    helper->ContinueOnlineMatch(Listed("m1", "old"));
    // An empty code with just a message stands for a service that was not reached, which is
    // retried. A refusal with a code is not, as the last test shows.
    service.Answer(std::string(Routes::SubmitTurn), Service::Fail("", "unreachable"));
    helper->SyncGame();
    service.Deliver();
    EXPECT_EQ(pending, "m1");
    EXPECT_EQ(slotGame, "running-game");
    EXPECT_EQ(notices, std::vector<int>{OnlineMatchNotification::TurnPending});

    helper->Tick(1.0);  // before the first backoff of two seconds
    EXPECT_EQ(Submissions(), 1u);
    // Tick takes a point in time, not a span. The turn is due at 2 and goes out at 2.5; as it
    // fails again, the next attempt is due four seconds later, at 6.5.
    helper->Tick(2.5);
    service.Deliver();
    EXPECT_EQ(Submissions(), 2u);
    helper->Tick(5.0);  // the next wait is four seconds
    EXPECT_EQ(Submissions(), 2u);

    // Reachable again: sent at once, and taken.
    service.Answer(std::string(Routes::SubmitTurn), Service::Succeed());
    // The connection was never reported as lost, so it has to go down first for the second call to
    // count as a change.
    service.SetConnected(false);
    service.SetConnected(true);
    service.Deliver();
    // Still well before 6.5, so the third attempt is owed to the restored connection and not to
    // the backoff.
    helper->Tick(5.1);
    service.Deliver();
    EXPECT_EQ(Submissions(), 3u);
    EXPECT_EQ(pending, std::nullopt);
    EXPECT_EQ(*service.Calls().back().Args[1].AsString(), "running-game");
    helper->Tick(100);
    EXPECT_EQ(Submissions(), 3u);
}

TEST_F(MatchFixture, ContinueResendsAPendingTurnInsteadOfTheOlderServiceState) {
    auto match = Listed("m1", "service-state");
    // The three fields are left as a failed turn leaves them: the slot holds the match, its text
    // is the unsent turn and the mark names the same match.
    slotId = "m1";
    slotGame = "my-turn";
    pending = "m1";
    helper->ContinueOnlineMatch(match);
    service.Deliver();
    EXPECT_EQ(slotGame, "my-turn");
    // The game is still loaded from the slot, with the player's own turn in it.
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(*service.Calls().back().Args[1].AsString(), "my-turn");
    EXPECT_EQ(pending, std::nullopt);
}

TEST_F(MatchFixture, PushedMovesReachOnlyTheOnlineSlotOfThatMatch) {
    auto playing = Listed("m1", "s0");
    helper->ContinueOnlineMatch(playing);
    service.Answer(std::string(Routes::GetMatch), Service::Succeed(Record("m1", "s1").Serialize()));
    // The event brings no game state, just the match and the player who moved. The helper fetches
    // the state with GetMatch.
    helper->UpdateMatch("m1", 8);
    service.Deliver();
    EXPECT_EQ(slotGame, "s1");
    EXPECT_TRUE(helper->NewMoveAvailable());

    // Left the game scene: a later move only notifies.
    helper->ClearNewMoveAvailable();
    helper->LeaveGameScene();
    EXPECT_FALSE(helper->HasActiveMultiplayerMatch());
    service.Answer(std::string(Routes::GetMatch), Service::Succeed(Record("m1", "s2").Serialize()));
    helper->UpdateMatch("m1", 8);
    service.Deliver();
    EXPECT_EQ(slotGame, "s1");
    // One notice for two moves: the first arrived while the match was being played and raised
    // none.
    EXPECT_EQ(notices, std::vector<int>{OnlineMatchNotification::NewMove});

    // Playing the match while the slot holds another one: the slot stays as it is.
    helper->ActiveMultiplayerMatch = playing;
    slotId = "other";
    // The answer with "s2" is still in force, so an unchanged "s1" shows that the slot was not
    // written.
    helper->UpdateMatch("m1", 8);
    service.Deliver();
    EXPECT_EQ(slotGame, "s1");
    EXPECT_FALSE(helper->NewMoveAvailable());
    // A move of a match not listed is ignored.
    const std::size_t calls = service.Calls().size();
    helper->UpdateMatch("unknown", 8);
    EXPECT_EQ(service.Calls().size(), calls);
}

TEST_F(MatchFixture, AnsweredTurnsOfALeftMatchDoNotTouchAnotherGamesSlot) {
    helper->ContinueOnlineMatch(Listed("m1", "s0"));
    helper->SyncGame();
    // Left before the answer to the turn has arrived, so the Deliver below answers for a match
    // that is no longer active.
    helper->LeaveGameScene();
    slotId.reset();  // another game took over meanwhile
    slotGame = "single-player";
    service.Deliver();
    EXPECT_EQ(slotGame, "single-player");
}

TEST_F(MatchFixture, StartMatchInvitesTheSeatsThatAreNoComputerPlayers) {
    Logic::GameInfos::GameInfo info;
    info.Players.resize(3);
    info.Players[0].PlayerType = PlayerType::Local;
    info.Players[0].OnlineUserId = 7;
    info.Players[1].PlayerType = PlayerType::Ai;
    info.Players[2].PlayerType = PlayerType::Network;
    info.Players[2].OnlineUserId = 9;
    service.Answer(std::string(Routes::CreateMatch), Service::Succeed(Record("new", "short").Serialize()));
    int started = 0;
    // The callback runs once the service has answered, and gets the match under the id the service
    // gave it.
    helper->StartMatch(info, "short", [&](OnlineMatch& match) {
        ++started;
        EXPECT_EQ(match.Id, "new");
    });
    service.Deliver();
    const auto& args = service.Calls().back().Args;
    ASSERT_EQ(args.size(), 4u);
    // The player's own seat is in the list along with the invited one; the computer seat in
    // between is left out.
    EXPECT_EQ(*args[0].AsList(), (DataList{7, 9}));
    EXPECT_EQ(*args[1].AsString(), "");
    EXPECT_EQ(started, 1);
    EXPECT_EQ(slotId, "new");
    EXPECT_TRUE(helper->HasActiveMultiplayerMatch());
    // Listed, so that the other player's pushed moves find it.
    ASSERT_TRUE(helper->ActiveOnlineMatches);
    EXPECT_EQ(helper->ActiveOnlineMatches->size(), 1u);
}

TEST_F(MatchFixture, JoiningMovesAnInvitationToTheMatches) {
    helper->UpdateMatches({{}, {Record("i1", "s")}});
    int changes = 0;
    // Added after the lists were filled, so just the change made by joining is counted. Moving the
    // entry from one list to the other is one change, not two.
    helper->ActiveOnlineMatchesChanged.push_back([&] { ++changes; });
    helper->JoinOnlineGame(*helper->ActiveOnlineInvites->front());
    service.Deliver();
    EXPECT_TRUE(helper->ActiveOnlineInvites->empty());
    ASSERT_EQ(helper->ActiveOnlineMatches->size(), 1u);
    EXPECT_EQ(helper->ActiveOnlineMatches->front()->Id, "i1");
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Online

namespace Tremvoll::Kestrune::Online {
namespace {

TEST_F(MatchFixture, ATurnTheServiceRefusesIsNotSentAgain) {
    helper->ContinueOnlineMatch(Listed("m1", "old"));
    // The service was reached and rejected the turn with a code. Sending it again would not help,
    // so the pending mark goes.
    service.Answer(std::string(Routes::SubmitTurn), Service::Fail("MATCH_GAME_STATE_CHANGE_FAILED"));
    helper->SyncGame();
    service.Deliver();
    EXPECT_EQ(pending, std::nullopt);
    // Far beyond the first backoff, so a turn still waiting would be sent here.
    helper->Tick(100);
    EXPECT_EQ(Submissions(), 1u);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Online
