/*
 * Runs the online half of the multiplayer screen, and the main menu's resume button, against a
 * real backend and match list over a fake service. Requests wait until Deliver is called, so a
 * test can look at the screen both before and after an answer. Match lists arrive either from the
 * service or through UpdateMatches, and the screen follows them without being asked to refresh.
 * The seat at index 0 belongs to player 7, who is the one signed in, so a match with turn 0 is
 * waiting for the player.
 */
#include <gtest/gtest.h>

#include "menus/MenusFixture.h"
#include "menus/mainmenu/MainMenu.h"
#include "menus/multiplayer/MultiplayerMenu.h"
#include "menus/newgame/NewGameMenu.h"
#include "online/BackendRoute.h"
#include "online/FakeBackendClient.h"
#include "online/OnlineBackend.h"
#include "online/OnlineGameHelper.h"

namespace Tremvoll::Kestrune::UI::Main {
namespace {

namespace Routes = Kestrune::Online::BackendRoutes;
using Kestrune::Online::FakeBackendService;
using Kestrune::Online::Match;
using Kestrune::Online::OnlineMatchState;
using Testing::MenusTest;

// A match of players 7 and 8 whose stored game waits for the seat `turn`, made by release `version`.
Match MatchRecord(const std::string& id, int turn, int version = 199) {
    Logic::GameInstance game;
    game.Info.CreatorVersion = version;
    for (std::int64_t user : {7, 8}) {
        Logic::GameInfos::PlayerInfo seat;
        seat.PlayerType = Logic::GameInfos::PlayerType::Network;
        seat.Name = "Seat " + std::to_string(user);
        seat.OnlineUserId = user;
        game.Info.Players.push_back(seat);
    }
    // SerializeEmpty writes the short form of a game, so the round and the waiting seat are put
    // into its data by hand afterwards.
    DataValue state = Json::DeserializeData(game.SerializeEmpty());
    state.AsContainer()->Set("CurrentRound", 1);
    state.AsContainer()->Set("CurrentPlayer", turn);
    // Keeps the stored state naming the same release as the metadata, which is written from
    // game.Info.
    state.AsContainer()->Find("GameInfo")->AsContainer()->Set("CreatorVersion", version);
    Match match;
    match.Id = id;
    match.Metadata = game.Info.SerializeText();
    match.GameState = Json::Serialize(*state.AsContainer());
    return match;
}

// Wires backend, match list and menu together in SetUp, with the online slot replaced by callbacks
// that note which match was stored and how often a load was asked for.
class MultiplayerOnlineTest : public MenusTest {
  protected:
    void SetUp() override {
        MenusTest::SetUp();
        Kestrune::Online::UserInfo profile;
        profile.Id = 7;
        profile.DisplayName = "Ada";
        // Has to be in place before SignIn, whose delivery hands out this profile.
        service_.Answer(std::string(Routes::GetUserInfo), FakeBackendService::Succeed(profile.Serialize()));
        Kestrune::Online::OnlineEnvironment environment;
        // The match list needs the backend and so is built after it. The callback looks matches_
        // up when it runs, which is not before SignIn delivers, when the pointer has long been
        // set.
        environment.UpdateMatches = [this](const Kestrune::Online::MatchesInfo& info) { matches_->UpdateMatches(info); };
        backend_ = std::make_unique<Kestrune::Online::OnlineBackend>(true, service_.Factory(), environment);
        Kestrune::Online::OnlineSlot slot;
        slot.Store = [this](const std::string& id, const std::string&) { stored_ = id; };
        slot.Load = [this] { ++loads_; };
        // No match is waiting to be opened, so loads counted in the tests come from their own
        // clicks.
        slot.PendingMatch = [] { return std::optional<std::string>(); };
        slot.SetPending = [](const std::optional<std::string>&) {};
        matches_ = std::make_unique<Kestrune::Online::OnlineGameHelper>(*backend_, slot);
        menu_ = std::make_unique<MultiplayerMenu>(navigator_, dialogs_, newGame_,
                                                  MenuOnline{backend_.get(), matches_.get()});
    }
    // Start sends the request and Deliver brings its answer; without the second call the player
    // would still have no profile.
    void SignIn() {
        backend_->Start();
        service_.Deliver();
    }

    // Members are destroyed in reverse order, so the menu goes first, then the match list it
    // points to, then the backend, and the service last. Keep this order when adding members.
    FakeBackendService service_;
    std::unique_ptr<Kestrune::Online::OnlineBackend> backend_;
    std::unique_ptr<Kestrune::Online::OnlineGameHelper> matches_;
    NewGameMenu newGame_{navigator_, [] { return 0; }, [] { return 5; }};
    std::unique_ptr<MultiplayerMenu> menu_;
    std::string stored_;
    int loads_ = 0;
};

TEST_F(MultiplayerOnlineTest, TheSectionShowsOnlyWhileSignedIn) {
    // Made without the online objects, unlike menu_, which has them and is merely waiting for a
    // profile.
    MultiplayerMenu offline{navigator_, dialogs_, newGame_};
    EXPECT_FALSE(offline.OnlineSectionVisible);
    EXPECT_FALSE(offline.NewOnlineGame.Visible);

    EXPECT_FALSE(menu_->OnlineSectionVisible) << "no profile yet";
    SignIn();  // the profile's read also builds the lists, and the screen follows
    EXPECT_TRUE(menu_->OnlineSectionVisible);
    EXPECT_TRUE(menu_->NewOnlineGame.Visible);
    EXPECT_TRUE(menu_->NoOnlineGamesVisible);
    EXPECT_EQ(menu_->NoOnlineGamesInfo, "\n[MultiplayerNoOnlineGames]\n");
    EXPECT_FALSE(menu_->InvitesVisible);

    backend_->Logout([] {}, [](const Kestrune::Online::FailureResult&) {});
    // The logout takes effect with the service's answer, so the section is checked after this.
    service_.Deliver();
    menu_->OnShown();
    EXPECT_FALSE(menu_->OnlineSectionVisible);
    EXPECT_FALSE(menu_->NoOnlineGamesVisible);
}

TEST_F(MultiplayerOnlineTest, EachMatchRowSaysWhetherItCanBeContinued) {
    SignIn();
    // Release 199 made "mine" and "theirs", and both can be opened; the waiting turn just adds a
    // status line to the first. "newer" comes from release 200 and is refused.
    matches_->UpdateMatches({{MatchRecord("mine", 0), MatchRecord("theirs", 1), MatchRecord("newer", 0, 200),
                              MatchRecord("lost", 1)},
                             {}});
    // Failure is a matter of the match's state, not of its record, so it is set on the listed
    // match afterwards.
    matches_->ActiveOnlineMatches->at(3)->SetState(OnlineMatchState::FailedToRetrieveFullInfo);
    struct Row {
        bool continuable;
        std::string status;
    };
    const Row expected[] = {{true, "[MultiplayerOnlineGameYourTurn]"},
                            {true, ""},
                            {false, "[MultiplayerOnlineGameVersionError]"},
                            {false, "[MultiplayerOnlineGameNetworkError]"}};
    ASSERT_TRUE(menu_->OnlineGamesListVisible);
    EXPECT_FALSE(menu_->NoOnlineGamesVisible);
    ASSERT_EQ(menu_->OnlineGames.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        const OnlineGameRow& row = menu_->OnlineGames[k];
        EXPECT_EQ(row.Continue.Interactable, expected[k].continuable) << row.Match->Id;
        EXPECT_EQ(row.StatusVisible, !expected[k].status.empty()) << row.Match->Id;
        EXPECT_EQ(row.StatusText, expected[k].status) << row.Match->Id;
        EXPECT_EQ(row.GameInfoText, row.Match->BaseInfo.GetGameInfoText());
    }

    // The handler checks the row itself: the version error on "newer" stops the load although the
    // click gets through.
    menu_->OnlineContinueClicked(2);  // disabled
    EXPECT_EQ(loads_, 0);
    // A match may be opened while the other seat is to move.
    menu_->OnlineContinueClicked(1);
    EXPECT_EQ(loads_, 1);
    EXPECT_EQ(stored_, "theirs");

    // The list shrinks to what is left once the service let the player go.
    menu_->OnlineLeaveClicked(0);
    service_.Deliver();
    // Four matches less the one left gives three, and "theirs" moves up to row 0.
    ASSERT_EQ(menu_->OnlineGames.size(), 3u);
    EXPECT_EQ(menu_->OnlineGames[0].Match->Id, "theirs");
}

TEST_F(MultiplayerOnlineTest, AJoinedInvitationBecomesAMatch) {
    SignIn();
    matches_->UpdateMatches({{}, {MatchRecord("asked", 1), MatchRecord("other", 1)}});
    ASSERT_TRUE(menu_->InvitesVisible);
    ASSERT_EQ(menu_->Invites.size(), 2u);
    EXPECT_EQ(menu_->Invites[0].Join.Label, "[MultiplayerOnlineInviteJoin]");
    // Nothing changes hands until the service has answered; then "asked" turns from an invitation
    // into a match.
    menu_->JoinClicked(0);
    service_.Deliver();
    ASSERT_EQ(menu_->OnlineGames.size(), 1u);
    EXPECT_EQ(menu_->OnlineGames[0].Match->Id, "asked");
    // Joining removed the first invitation, so index 0 is now "other". Dismissing it empties the
    // list and hides the section.
    menu_->DismissClicked(0);
    service_.Deliver();
    EXPECT_FALSE(menu_->InvitesVisible);
    EXPECT_TRUE(menu_->Invites.empty());
}

TEST_F(MultiplayerOnlineTest, RetryFetchesTheListsAgainAndShowsAFailure) {
    SignIn();
    service_.Answer(std::string(Routes::GetMatchesInfo), FakeBackendService::Fail("", "unreachable"));
    menu_->RetryClicked();
    // While the answer is pending the screen says it is retrieving and holds back the note about
    // having no games, since that is not known yet.
    EXPECT_TRUE(menu_->RetrievingVisible);
    EXPECT_FALSE(menu_->NoOnlineGamesVisible);
    service_.Deliver();
    EXPECT_FALSE(menu_->RetrievingVisible);
    EXPECT_TRUE(menu_->RetrievalFailedVisible);
    EXPECT_EQ(menu_->RetrievalFailedText, "[MultiplayerOnlineGamesRetrievalFailed]");
    EXPECT_EQ(menu_->Retry.Label, "[MultiplayerOnlineGamesRetry]");

    Kestrune::Online::MatchesInfo info{{MatchRecord("back", 0)}, {}};
    // Replaces the failing answer for the same route, so the next retry succeeds and clears the
    // failure message.
    service_.Answer(std::string(Routes::GetMatchesInfo), FakeBackendService::Succeed(info.Serialize()));
    menu_->RetryClicked();
    service_.Deliver();
    EXPECT_FALSE(menu_->RetrievalFailedVisible);
    EXPECT_TRUE(menu_->OnlineGamesListVisible);
    ASSERT_EQ(menu_->OnlineGames.size(), 1u);
}

TEST_F(MultiplayerOnlineTest, TheMainMenuResumesTheStoredMatchOnceItIsKnownAndBadgesWaitingTurns) {
    SignIn();
    matches_->UpdateMatches({{MatchRecord("mine", 0), MatchRecord("theirs", 1)}, {}});
    Store()["ActiveGame"] = "ActiveGameOnlineMultiplayer";
    // The slot holds no usable game, so Continue can draw on the listed match alone, found through
    // the stored id.
    Store()["ActiveGameOnlineMultiplayer"] = "{}";
    Store()["ActiveGameOnlineMultiplayerId"] = "theirs";
    MainMenu menu{navigator_, dialogs_, {false, false, true, false}, MenuOnline{backend_.get(), matches_.get()}};
    menu.OnShown();
    EXPECT_TRUE(menu.Account.Visible);
    EXPECT_TRUE(menu.Continue.Visible);
    EXPECT_TRUE(menu.Continue.Interactable);
    // The two badges ask different questions: "mine" has turn 0 and lights the multiplayer one,
    // while the stored "theirs" has turn 1 and leaves Continue without.
    EXPECT_TRUE(menu.MultiplayerBadge) << "a listed match waits for the player";
    EXPECT_FALSE(menu.ContinueBadge) << "the stored one waits for the other seat";

    // A change of state reaches the menu by itself; UpdateUI is not called before either check.
    matches_->ActiveOnlineMatches->at(1)->SetState(OnlineMatchState::RetrievingFullInfo);
    EXPECT_FALSE(menu.Continue.Interactable) << "not until its full state has arrived";
    matches_->ActiveOnlineMatches->at(1)->SetState(OnlineMatchState::FullInfo);
    EXPECT_TRUE(menu.Continue.Interactable);
    menu.ContinueClicked();
    EXPECT_EQ(loads_, 1);
    EXPECT_EQ(stored_, "theirs");
    // The scene loader must stay at zero here, or the match would be opened twice.
    EXPECT_EQ(loader_.Loads, 0) << "the match resumes through the online slot";

    // A stored id that no listed match has leaves Continue shown but disabled.
    Store()["ActiveGameOnlineMultiplayerId"] = " ";
    // Writing to the store notifies nobody, so the menu is refreshed by hand.
    menu.UpdateUI();
    EXPECT_TRUE(menu.Continue.Visible);
    EXPECT_FALSE(menu.Continue.Interactable);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Main
