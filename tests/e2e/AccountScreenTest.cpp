// The account screen and the multiplayer screen's online section of the real program with online play
// on, against an in-process stand-in for the service: clicks and typing through the window, each screen
// compared with its golden picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "program/GameProgram.h"
#include "ProgramDriving.h"
#include "campaign/CampaignHelper.h"
#include "campaign/TutorialManager.h"
#include "core/Json.h"
#include "core/services/SettingsService.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectElement.h"
#include "menus/MenuOnline.h"
#include "menus/MenuScene.h"
#include "menus/account/AccountMenu.h"
#include "online/BackendRoute.h"
#include "online/FakeBackendClient.h"
#include "online/OnlineBackend.h"
#include "online/OnlineGameHelper.h"
#include "rules/GameInstance.h"

namespace Tremvoll::Kestrune {
namespace {

namespace fs = std::filesystem;
namespace Routes = Online::BackendRoutes;
using Engine::RectElement;
using Engine::SceneObject;
using Online::FakeBackendService;

DateTime Day(int day) {
    return DateTime(2026, 12, day, 12, 0, 0, DateTimeKind::Utc);
}

// A match of the player (7) and Grace (8) whose stored game waits for the seat `turn`.
Online::Match MatchRecord(const std::string& id, int turn, Logic::GameMapType map) {
    Logic::GameInstance game;
    game.Info.MapType = map;
    // The order gives the seat numbers: Ada gets seat 0 and Grace seat 1, which is what `turn`
    // counts in.
    for (const auto& [user, name] : {std::pair<std::int64_t, std::string>{7, "Ada"}, {8, "Grace"}}) {
        Logic::GameInfos::PlayerInfo seat;
        seat.PlayerType = Logic::GameInfos::PlayerType::Network;
        seat.Name = name;
        seat.OnlineUserId = user;
        game.Info.Players.push_back(seat);
    }
    DataValue state = Json::DeserializeData(game.SerializeEmpty());
    // Round and seat are overwritten in the serialized form. Metadata and GameState both come from
    // the same Info, so map and players agree in the two.
    state.AsContainer()->Set("CurrentRound", 3);
    state.AsContainer()->Set("CurrentPlayer", turn);
    Online::Match match;
    match.Id = id;
    match.Metadata = game.Info.SerializeText();
    match.GameState = Json::Serialize(*state.AsContainer());
    return match;
}

class AccountScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tmp = std::getenv("TEST_TMPDIR");
        // Its own folder per run: the Xvfb run and the discovered one may run at once.
        prefs_ = fs::path(tmp ? tmp : fs::temp_directory_path().string()) /
                 ("account-screen-prefs-" + std::to_string(::getpid()));
        // A process number can come round again, so a folder left by an earlier run is emptied
        // first.
        fs::remove_all(prefs_);
        fs::create_directories(prefs_);
        // Has to be set before the program is created, so that it starts from the empty folder and
        // not from the settings of whoever runs the test.
        setenv("KESTRUNE_PREF_PATH", prefs_.c_str(), 1);

        Online::UserInfo profile;
        profile.Id = 7;
        profile.DisplayName = "Ada";
        // The second name carries markup, so the pictures also show what the friends list makes of
        // it.
        profile.Friends.Friends = {{21, "Linus", Day(1)}, {22, "<b>Mallory</b>", Day(2)}};
        profile.Friends.FriendRequestsReceived = {{31, "Grace", Day(20)}};
        profile.Friends.FriendRequestsSent = {{41, "Edsger", Day(18)}};
        // m1 waits for seat 0, the player, and m2 for seat 1, Grace. The status panels checked at
        // the end of the test follow from this difference.
        profile.Matches.Matches = {MatchRecord("m1", 0, Logic::GameMapType::Islands),
                                   MatchRecord("m2", 1, Logic::GameMapType::Continent)};
        profile.Matches.Invites = {MatchRecord("m3", 1, Logic::GameMapType::Plains)};
        service_.Answer(std::string(Routes::GetUserInfo), FakeBackendService::Succeed(profile.Serialize()));
        // The answer belongs to the route and not to a search text: the test types just "Barb" and
        // gets Barbara.
        service_.Answer(std::string(Routes::FindFriend),
                        FakeBackendService::Succeed(DataList{Online::Friend{8, "Barbara", {}}.Serialize()}));

        Online::OnlineEnvironment environment;
        // Backend and helper need each other. The helper takes the backend in its constructor, so
        // the backend gets this callback, which reads matches_ only when it is called. Start must
        // therefore wait until matches_ is set.
        environment.UpdateMatches = [this](const Online::MatchesInfo& info) {
            matches_->UpdateMatches(info);
        };
        backend_ = std::make_unique<Online::OnlineBackend>(true, service_.Factory(), environment);
        // A slot that keeps nothing: storing and loading do nothing and no match is ever pending,
        // so the test leaves no online game behind.
        Online::OnlineSlot slot;
        slot.Store = [](const std::string&, const std::string&) {};
        slot.Load = [] {};
        slot.PendingMatch = [] { return std::optional<std::string>(); };
        slot.SetPending = [](const std::optional<std::string>&) {};
        matches_ = std::make_unique<Online::OnlineGameHelper>(*backend_, slot);
        backend_->Start();
        // Hands over the answers to what Start asked, so the profile can be there before the first
        // frame.
        service_.Deliver();
        // MenuOnline gets bare pointers; the fixture stays the owner. It is installed before the
        // program exists, so the first menu already finds online play.
        UI::Main::MenuOnline::Install(UI::Main::MenuOnline{backend_.get(), matches_.get()});

        // Tutorial and campaign state belongs to the process, not to the program object, and could
        // come from an earlier test.
        Logic::Tutorial::TutorialManager::ForgetCache();
        Logic::Campaign::CampaignHelper::Reset();
        Program::ProgramOptions options;
        options.Width = 1280;
        options.Height = 720;
        program_ = Program::GameProgram::Create(options, error_);
        // A skip here leaves out the test body, but TearDown still runs, with an empty program_.
        if (!program_) GTEST_SKIP() << "no window: " << error_;
        Frames(12);
    }
    // The program goes first, while the online objects its menus use still exist. The installed
    // pointers are then taken back before the fixture's members are destroyed.
    void TearDown() override {
        program_.reset();
        UI::Main::MenuOnline::Install(std::nullopt);
        fs::remove_all(prefs_);
    }

    // Frames, with the service's answers arriving between them as the main thread would run them.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            program_->GetHost().RunFrame();
            service_.Deliver();
        }
    }
    Engine::World& World() { return program_->GetHost().GetWorld(); }

    SceneObject* Find(const std::string& path) { return E2e::FindShown(World(), path); }
    bool Shown(const std::string& path) { return Find(path) != nullptr; }
    // The click goes to the element's pixel in the window and not to its handler, so position and
    // hit testing are tested too. An object that was not found fails here and is not touched.
    void ClickAt(SceneObject* object) {
        ASSERT_NE(object, nullptr);
        program_->GetHost().PushClick(
            E2e::PixelOf(program_->GetHost(), *object->GetComponent<RectElement>()));
        Frames(3);
    }
    void Click(const std::string& path) {
        // ClickAt sees only an object, so the path is added to the failure message here.
        SCOPED_TRACE(path);
        ClickAt(Find(path));
    }
    // Looks before it runs a frame, so something already shown costs no time. Giving up is
    // reported by the return value, and the caller decides whether that fails the test.
    bool WaitFor(const std::string& path, int frames = 240) {
        for (int i = 0; i < frames; ++i) {
            if (Shown(path)) return true;
            Frames(1);
        }
        return false;
    }
    bool WaitForDialog() {
        if (!WaitFor("Dialogs/DialogWindow")) return false;
        Frames(30);
        return true;
    }
    // Presses an answer that opens the next dialog, and waits until only that one is left.
    void AnswerToNext(const char* button) {
        Click(button);
        // Both dialogs have the same path, so Shown cannot tell the old one from the new one. A
        // fixed number of frames passes instead of a wait for the window.
        Frames(60);
        ASSERT_TRUE(Shown("Dialogs/DialogWindow"));
    }
    // For an answer after which no dialog follows; with a following one the path would stay shown
    // and the check would fail.
    void Answer(const char* button) {
        Click(button);
        for (int i = 0; i < 120 && Shown("Dialogs/DialogWindow"); ++i) Frames(1);
        EXPECT_FALSE(Shown("Dialogs/DialogWindow")) << "the dialog did not close";
    }
    // The open dialog's text fields, top to bottom.
    std::vector<SceneObject*> Inputs() {
        std::vector<SceneObject*> found;
        // A std::function, because the lambda calls itself. It visits parents before children and
        // children in their order, and the field numbers given to TypeInto rest on that order.
        std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
            if (o.Name() == "Input" && o.ActiveInHierarchy()) found.push_back(&o);
            for (std::size_t i = 0; i < o.ChildCount(); ++i) walk(o.Child(i));
        };
        if (SceneObject* window = Find("Dialogs/DialogWindow")) walk(*window);
        return found;
    }
    void TypeInto(std::size_t field, const std::string& text) {
        const auto inputs = Inputs();
        ASSERT_LT(field, inputs.size());
        // The click gives the field the focus; the text is then sent to the window, not to a named
        // field.
        ClickAt(inputs[field]);
        program_->GetHost().PushText(text);
        Frames(2);
    }
    // Reads the lists from the menu object itself. Usable only while the main menu's scene is
    // loaded, since neither lookup is checked.
    UI::Main::AccountMenu& Account() {
        return World().FindObject("MainMenuCanvas")->GetComponent<UI::Main::MenuScene>()->Account();
    }

    void ExpectPicture(const std::string& name) {
        Frames(40);
        E2e::ExpectGolden(program_->GetHost().Screenshot(), name);
    }

    // Members are destroyed from the last to the first: the program, then the helper that refers
    // to the backend, then the backend that uses the service. Keep this order.
    FakeBackendService service_;
    std::unique_ptr<Online::OnlineBackend> backend_;
    std::unique_ptr<Online::OnlineGameHelper> matches_;
    fs::path prefs_;
    std::string error_;
    std::unique_ptr<Program::GameProgram> program_;
};

TEST_F(AccountScreenTest, APlayerLinksTheAccountAnswersRequestsAndSeesTheOnlineGames) {
    ASSERT_TRUE(WaitFor("MainMenu/Buttons/AccountButton")) << "online play shows the account button";
    ExpectPicture("account-main-menu");  // the multiplayer badge: a match waits for the player
    Click("MainMenu/Buttons/AccountButton");
    ASSERT_TRUE(WaitFor("AccountMenu"));
    EXPECT_TRUE(Shown("AccountMenu/AccountPanel/LinkAccountNotLoggedInPanel"));
    EXPECT_FALSE(Shown("AccountMenu/AccountPanel/LinkAccountLoggedInPanel"));
    ExpectPicture("account-guest");

    // Accepting moves Grace to the friends at once.
    Click(
        "AccountMenu/FriendsPanel/FriendRequestsPanel/FriendRequestsListPanel/Content/FriendRequest1/"
        "AcceptButton");
    Frames(3);
    // Two friends and Grace make three. Of the two requests, one received and one sent, only the
    // one to Edsger is left.
    EXPECT_EQ(Account().Friends.size(), 3u);
    ASSERT_EQ(Account().Requests.size(), 1u);
    EXPECT_EQ(Account().Requests[0].Name, "Edsger");

    // A wrong display name is refused before anything is sent.
    Click("AccountMenu/AccountPanel/DisplayNameChangeButton");
    ASSERT_TRUE(WaitForDialog());
    // Nothing was typed, so the dialog is confirmed with the name it opened with.
    AnswerToNext("ButtonHorizontal2");
    // The last call is still the one from accepting Grace, which shows both that the acceptance
    // was sent and that the name was not.
    EXPECT_EQ(service_.Routes().back(), "AcceptFriendRequest") << "nothing was sent";
    ExpectPicture("account-name-identical");
    Answer("ButtonHorizontal1");

    // Linking the guest account to an e-mail address.
    Click("AccountMenu/AccountPanel/LinkAccountNotLoggedInPanel/LinkAccountRegisterButton");
    ASSERT_TRUE(WaitForDialog());
    ASSERT_EQ(Inputs().size(), 2u);
    TypeInto(0, "ada@example.org");
    TypeInto(1, "analytical");
    ExpectPicture("account-register");
    Answer("ButtonHorizontal2");
    Frames(5);
    // The five frames before this deliver the answer as well, so the call is recorded and the
    // panel can change. Route is asserted first, as the arguments mean nothing for another call.
    ASSERT_EQ(service_.Calls().back().Route, "Register");
    EXPECT_EQ(service_.Calls().back().Args, (DataList{"ada@example.org", "analytical"}));
    ASSERT_TRUE(WaitFor("AccountMenu/AccountPanel/LinkAccountLoggedInPanel"));

    // Finding a player and sending the request.
    Click("AccountMenu/FriendsPanel/FriendsAddFriendButton");
    ASSERT_TRUE(WaitForDialog());
    TypeInto(0, "Barb");
    AnswerToNext("ButtonHorizontal2");
    ExpectPicture("account-add-friend");
    Answer("ButtonHorizontal2");
    Frames(5);
    ASSERT_EQ(Account().Requests.size(), 2u);
    EXPECT_EQ(Account().Requests[1].Name, "Barbara") << "sent just now, listed last";
    ExpectPicture("account-linked");

    // The multiplayer screen lists the matches and the invitation.
    Click("AccountMenu/BackButton");
    ASSERT_TRUE(WaitFor("MainMenu"));
    Click("MainMenu/Buttons/MultiplayerButton");
    ASSERT_TRUE(WaitForDialog());
    Answer("ButtonHorizontal2");
    ASSERT_TRUE(WaitFor("MultiplayerMenu/ActiveOnlineGamesPanel/ActiveOnlineGamesList/OnlineGame2"));
    // Game 1 is m1, where it is the player's turn; game 2 is m2, where Grace is to move and no
    // status panel is expected.
    EXPECT_TRUE(
        Shown("MultiplayerMenu/ActiveOnlineGamesPanel/ActiveOnlineGamesList/OnlineGame1/StatusPanel"));
    EXPECT_FALSE(
        Shown("MultiplayerMenu/ActiveOnlineGamesPanel/ActiveOnlineGamesList/OnlineGame2/StatusPanel"));
    EXPECT_TRUE(Shown("MultiplayerMenu/NewOnlineGameButton"));
    ExpectPicture("account-multiplayer-online");

    Click("MultiplayerMenu/ActiveOnlineGamesPanel/ActiveOnlineGameInvitesPanel/OnlineInvite1/JoinButton");
    Frames(5);
    // m3 was the only invitation, so its panel disappears, and the match joins the two others as
    // the third entry.
    EXPECT_FALSE(Shown("MultiplayerMenu/ActiveOnlineGamesPanel/ActiveOnlineGameInvitesPanel"));
    EXPECT_TRUE(Shown("MultiplayerMenu/ActiveOnlineGamesPanel/ActiveOnlineGamesList/OnlineGame3"));
}

}  // namespace
}  // namespace Tremvoll::Kestrune
