/*
 * Runs InGameController against a real game loaded from the in-memory store, from the start of a
 * turn to the end screens. Open writes a save, starts it and returns the screen; tests then press
 * its buttons or hand it events. Effects are read from the recording services, the host, the
 * dialog manager and the action posted on a player's controller. Clock, tutorial cache and guide
 * are static, so the tests must reset or uninstall them.
 */
#include "screens/ingame/InGameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "board/GridController.h"
#include "board/Player.h"
#include "board/TileInfo.h"
#include "campaign/TutorialManager.h"
#include "core/services/Options.h"
#include "fixtures/RecordingHooks.h"
#include "rules/ActionInfo.h"
#include "rules/BuffManager.h"
#include "rules/CampaignGameType.h"
#include "rules/GuideHooks.h"
#include "screens/SlotsFixture.h"
#include "ui/dialogs/DialogManager.h"

namespace Tremvoll::Kestrune::UI::InGame {
namespace {

using Logic::Player;
using PlayerType = Logic::GameInfos::PlayerType;
using GameTypeId = Logic::GameInfos::GameTypeId;
using Strings::StringId;
// Loading takes two steps: "ActiveGame" holds the name of this key, and this key holds the saved
// game.
constexpr const char* Slot = "ActiveGameSingleplayer1";

// Notes what the controller asks of its surroundings. HiddenCalls keeps the order and number of
// calls, so a repeated hide is noticed, whereas Rotating holds just the latest value.
class RecordingHost final : public InGameHost {
  public:
    void LoadMainMenu() override { ++MenuLoads; }
    void SetSceneHidden(bool hidden) override { HiddenCalls.push_back(hidden); }
    void SetCameraRotating(bool rotating) override { Rotating = rotating; }
    int MenuLoads = 0;
    std::vector<bool> HiddenCalls;
    bool Rotating = false;
};

// Answers false to any action, which is the guide's way of refusing it.
class RefusingGuide final : public Logic::Guide::GuideHooks {
  public:
    bool HandleActionExecuting(Logic::Actions::ActionId, const Logic::Actions::ActionInfo*) override {
        return false;
    }
};

class InGameControllerTest : public Testing::SlotsTest {
  protected:
    void SetUp() override {
        SlotsTest::SetUp();
        Logic::Tutorial::TutorialManager::ForgetCache();
        // Buff timing runs on now_, so a test lets time pass by adding to it instead of waiting.
        // The lambda captures this fixture, which is why TearDown has to remove it.
        Logic::Buffs::BuffManager::SetClock([this] { return now_; });
        Logic::Buffs::BuffManager::Reset();
    }
    void TearDown() override {
        // The screen goes first, while the game, services and host it uses are still there; the
        // base class takes its part down last.
        controller_.reset();
        Logic::Buffs::BuffManager::SetClock(nullptr);
        Logic::Tutorial::TutorialManager::ForgetCache();
        SlotsTest::TearDown();
    }

    InGameController& Screen() {
        // Creates the screen on first use and afterwards returns the same one. Resetting
        // controller_ and calling this again is how tests imitate leaving and re-entering, and it
        // invalidates references returned earlier.
        if (!controller_) controller_ = std::make_unique<InGameController>(&host_);
        return *controller_;
    }
    // Stores a new game in the slot and starts it through the screen.
    InGameController& Open(const std::vector<PlayerType>& seats, GameTypeId type = GameTypeId::Fixed) {
        Store()["ActiveGame"] = Slot;
        Store()[Slot] = NewGameText(Description(seats, type));
        Screen().StartGame();
        return *controller_;
    }
    // The running game saved as finished, opened again.
    void Reopen() {
        // The save is written before the old screen is dropped, so changes a test made to the
        // running game travel through serialization. References to the old screen are dead
        // afterwards; use Screen().
        Store()[Slot] = Logic::Game::Serialize();
        controller_.reset();
        Screen().StartGame();
    }
    // Takes seat indexes, so Report(1, 0, 1) is seat 1 attacking seat 0 and winning. The players
    // belong to the running game, and a report must not be used after another game is loaded.
    std::shared_ptr<Attack::AttackInfo> Report(int attacker, int defender, int winner) {
        auto report = std::make_shared<Attack::AttackInfo>();
        report->Attacker = Game().Players.at(attacker).get();
        report->Defender = Game().Players.at(defender).get();
        report->Winner = Game().Players.at(winner).get();
        return report;
    }
    // Rounds counted and time passed, so that the next new round may bring an offer.
    void PrimeBlessings() {
        // Asks for rounds 101 to 104 and ignores the answers, because asking is what counts a
        // round. With 100 seconds added and the round set to 105, both the round count and the
        // time allow an offer.
        for (int round = 101; round < 105; ++round) Logic::Buffs::BuffManager::ShouldOfferBuff(round);
        now_ += std::chrono::seconds(100);
        Game().CurrentRound = 105;
    }
    bool Reported(const std::string& event) const {
        return std::find(services_.Analytics.begin(), services_.Analytics.end(), event) != services_.Analytics.end();
    }
    // A window that has been closed can still be on top, so one that is not open is treated as no
    // dialog.
    Dialogs::DialogWindow* TopDialog() { return dialogs_.Top() && dialogs_.Top()->IsOpen() ? dialogs_.Top() : nullptr; }
    static std::vector<std::string> ButtonKeys(const Dialogs::DialogWindow& window) {
        std::vector<std::string> keys;
        for (const auto& button : window.Info().Buttons) keys.push_back(button.Id);
        return keys;
    }

    RecordingHost host_;
    Dialogs::DialogManager dialogs_;
    // Declared after host_ and dialogs_, so it is destroyed before them even if TearDown has not
    // reset it.
    std::unique_ptr<InGameController> controller_;
    std::chrono::steady_clock::time_point now_{std::chrono::hours(1)};
};

TEST_F(InGameControllerTest, AMissingActiveGameOrSlotReturnsToTheMenuOnceWithoutStarting) {
    struct Case {
        const char* about;
        bool activeKey;
    };
    for (const Case c : {Case{"no ActiveGame key", false}, Case{"a key naming an absent slot", true}}) {
        // Everything the previous case recorded is cleared, so the single menu load and the report
        // belong to this case. The log is not cleared and is therefore looked at once, after the
        // loop.
        Store().clear();
        if (c.activeKey) Store()["ActiveGame"] = Slot;
        host_.MenuLoads = 0;
        services_.Analytics.clear();
        controller_.reset();
        Screen().StartGame();
        EXPECT_EQ(host_.MenuLoads, 1) << c.about;
        EXPECT_TRUE(Game().Players.empty()) << c.about;
        EXPECT_TRUE(Reported("ErrorGameLoad activeGame is null")) << c.about;
    }
    EXPECT_NE(Logged().find("Failed to load game"), std::string::npos);
}

TEST_F(InGameControllerTest, ABrokenSaveReturnsToTheMenu) {
    Store()["ActiveGame"] = Slot;
    // The slot exists this time but cannot be read, which must be reported differently from an
    // absent one.
    Store()[Slot] = "not a saved game";
    Screen().StartGame();
    EXPECT_EQ(host_.MenuLoads, 1);
    EXPECT_TRUE(Reported("ErrorGameLoad Invalid data"));
}

TEST_F(InGameControllerTest, ATurnStartLaysTheScreenOutForWhoseTurnItIs) {
    struct Case {
        const char* about;
        std::vector<PlayerType> seats;
        MainUiLayout layout;
        bool hidden;
    };
    const Case cases[] = {
        {"a person against a computer", {PlayerType::Local, PlayerType::Ai}, MainUiLayout::LocalTurn, false},
        {"two people on the device", {PlayerType::Local, PlayerType::Local}, MainUiLayout::LocalTurn, true},
        {"a computer moves first", {PlayerType::Ai, PlayerType::Local}, MainUiLayout::AiTurn, false},
    };
    for (const Case& c : cases) {
        controller_.reset();
        InGameController& screen = Open(c.seats);
        // While the device is being passed on, the board is hidden and no layout is expected yet,
        // so the layout column is ignored for that case.
        if (!c.hidden) {
            EXPECT_EQ(screen.State.UiLayout, c.layout) << c.about;
        }
        EXPECT_EQ(InGameController::IsSceneHidden(), c.hidden) << c.about;
        EXPECT_EQ(screen.PassDevice.Shown, c.hidden) << c.about;
        // True for the third case alone: the first is a person's turn, and in the second the
        // pass-device panel takes the place of the waiting panel.
        EXPECT_EQ(screen.Visibility.WaitingPanel, c.layout != MainUiLayout::LocalTurn && !c.hidden) << c.about;
        if (c.hidden) screen.PassDeviceMenuPressed();  // leave with the board still hidden
    }
}

TEST_F(InGameControllerTest, PassAndPlayHidesTheBoardUntilTheNextPersonStarts) {
    InGameController& screen = Open({PlayerType::Local, PlayerType::Local});
    Player& first = *Game().Players[0];
    ASSERT_TRUE(screen.PassDevice.Shown);
    EXPECT_EQ(screen.PassDevice.Player, &first);
    EXPECT_EQ(screen.PassDevice.Name, "Seat 0");
    // Exactly one call, so starting the game must not hide the board twice or show it in between.
    EXPECT_EQ(host_.HiddenCalls, (std::vector<bool>{true}));

    screen.PassDeviceStartPressed();
    EXPECT_FALSE(InGameController::IsSceneHidden());
    EXPECT_EQ(screen.State.DisplayPlayer(), &first);
    // Screen and rules each answer who is being shown, and the two must agree once the start is
    // pressed.
    EXPECT_EQ(Logic::Game::DisplayPlayer(), &first);
    EXPECT_EQ(screen.State.UiLayout, MainUiLayout::LocalTurn);

    Logic::Game::EndTurn();
    EXPECT_TRUE(InGameController::IsSceneHidden());
    EXPECT_EQ(screen.PassDevice.Player, Game().Players[1].get());
    EXPECT_EQ(screen.State.DisplayPlayer(), &first);  // still the last view until the start is pressed
    screen.PassDeviceStartPressed();
    EXPECT_EQ(screen.State.DisplayPlayer(), Game().Players[1].get());
}

TEST_F(InGameControllerTest, LeavingFromThePassDeviceDialogKeepsTheBoardHiddenUntilTheNextStart) {
    Open({PlayerType::Local, PlayerType::Local}).PassDeviceMenuPressed();
    EXPECT_EQ(host_.MenuLoads, 1);
    // Leaving must not uncover the board, or the next person's view would show for a moment. The
    // question is asked of the class, not of one screen, and the later start of a game with one
    // person clears it.
    EXPECT_TRUE(InGameController::IsSceneHidden());
    controller_.reset();
    Open({PlayerType::Local, PlayerType::Ai});
    EXPECT_FALSE(InGameController::IsSceneHidden());
}

TEST_F(InGameControllerTest, AttackReportsAreQueuedOnlyForSeatsThatAPersonReads) {
    InGameController& screen = Open({PlayerType::Local, PlayerType::Ai, PlayerType::Ai});
    Player& person = *Game().Players[0];
    Player& computer = *Game().Players[1];
    Player& other = *Game().Players[2];

    // Seat 1 attacks seat 2, both computers: nobody reads it, so it is neither queued nor shown.
    screen.ProcessAttackResult(Report(1, 2, 1));
    EXPECT_TRUE(computer.PendingMessages.empty() && other.PendingMessages.empty());
    EXPECT_FALSE(screen.AttackPanelIsShowing());

    // The person is at the device and has no report open, so this one is shown at once, from the
    // defender's side.
    screen.ProcessAttackResult(Report(1, 0, 1));
    EXPECT_TRUE(computer.PendingMessages.empty());  // a computer never drains its list
    ASSERT_TRUE(screen.AttackPanelIsShowing());
    EXPECT_EQ(screen.AttackReport()->Left.Player, &person);
    EXPECT_EQ(services_.Effects.back(), Audio::AudioId::DefendLoose);

    screen.ProcessAttackResult(Report(2, 0, 0));  // a second attack waits for the first report
    EXPECT_EQ(person.PendingMessages.size(), 1u);
    EXPECT_EQ(screen.AttackReportInfo()->Attacker, &computer);

    // Closing a report takes the next from the person's list: it held one, the attack by seat 2,
    // so afterwards the list is empty and a second close leaves nothing to show.
    screen.AttackReportClosed();
    ASSERT_TRUE(screen.AttackPanelIsShowing());
    EXPECT_EQ(screen.AttackReportInfo()->Attacker, &other);
    EXPECT_TRUE(person.PendingMessages.empty());
    screen.AttackReportClosed();
    EXPECT_FALSE(screen.AttackPanelIsShowing());
}

TEST_F(InGameControllerTest, InPassAndPlayTheDefendersReportWaitsForTheirTurn) {
    InGameController& screen = Open({PlayerType::Local, PlayerType::Local});
    screen.PassDeviceStartPressed();
    // Both sides are people. The attacker, whose turn it is, sees the report now, while the
    // defender's copy stays in their own list.
    screen.ProcessAttackResult(Report(0, 1, 0));
    EXPECT_TRUE(screen.AttackPanelIsShowing());
    EXPECT_EQ(Game().Players[1]->PendingMessages.size(), 1u);
    screen.AttackReportClosed();

    // The turn change alone must not open the waiting report, since the wrong person may still
    // hold the device. Pressing start makes seat 1 the display player and empties their list.
    Logic::Game::EndTurn();
    EXPECT_FALSE(screen.AttackPanelIsShowing());  // not while the board is hidden
    screen.PassDeviceStartPressed();
    ASSERT_TRUE(screen.AttackPanelIsShowing());
    EXPECT_EQ(screen.AttackReport()->Left.Player, Game().Players[1].get());
    EXPECT_TRUE(Game().Players[1]->PendingMessages.empty());
}

TEST_F(InGameControllerTest, GoToMovesTheCameraAndLeavesTheReportOpen) {
    InGameController& screen = Open({PlayerType::Local, PlayerType::Ai});
    auto report = Report(1, 0, 0);
    report->AttackLocationX = 4;
    report->AttackLocationY = 7;
    screen.ProcessAttackResult(report);
    screen.GoToAttackLocation();
    // The column comes first and the row second, as they were set on the report.
    EXPECT_EQ(services_.CameraMoves.back(), (RecordingServices::CameraMove{4, 7, false}));
    EXPECT_TRUE(screen.AttackPanelIsShowing());
}

TEST_F(InGameControllerTest, ABlessingIsOfferedOnlyToAPersonPlayingAloneOutsideTheFirstChapters) {
    struct Case {
        const char* about;
        std::vector<PlayerType> seats;
        GameTypeId type;
        int chapter;
        bool offered;
    };
    const Case cases[] = {
        {"alone against computers", {PlayerType::Local, PlayerType::Ai}, GameTypeId::Fixed, 0, true},
        {"two people", {PlayerType::Local, PlayerType::Local}, GameTypeId::Fixed, 0, false},
        {"against a remote person", {PlayerType::Local, PlayerType::Network}, GameTypeId::Fixed, 0, false},
        {"campaign chapter 2", {PlayerType::Local, PlayerType::Ai}, GameTypeId::Campaign, 2, false},
        {"campaign chapter 3", {PlayerType::Local, PlayerType::Ai}, GameTypeId::Campaign, 3, true},
    };
    Testing::RecordingOnline online;
    online.OnlineId = 100;  // seat 0 is the person signed in here
    for (const Case& c : cases) {
        controller_.reset();
        InGameController& screen = Open(c.seats, c.type);
        // The chapter can be set only on the game type that Open has just created. For the Fixed
        // rows the cast gives null and the chapter column goes unused.
        if (auto* campaign = dynamic_cast<Logic::GameInfos::GameTypes::CampaignGameType*>(Logic::Game::GameType()))
            campaign->Chapter = c.chapter;
        // Drops what earlier passes counted, so each case starts from the same spacing before it
        // is primed.
        Logic::Buffs::BuffManager::Reset();
        PrimeBlessings();
        EXPECT_EQ(screen.ShouldOfferBuff(), c.offered) << c.about;
        // A refused offer leaves the round uncounted: the spacing is asked last.
        if (!c.offered) {
            // Asking counts, so this answer is true only if the screen turned the offer down
            // before it reached the buff manager.
            EXPECT_TRUE(Logic::Buffs::BuffManager::ShouldOfferBuff(105)) << c.about;
        }
    }
}

TEST_F(InGameControllerTest, DecliningABlessingRestartsTheSpacingAndShowsTheWaitingReport) {
    InGameController& screen = Open({PlayerType::Local, PlayerType::Ai});
    Player& person = *Game().Players[0];
    // Placed straight into the list, so the report is waiting and not yet shown when the offer
    // opens.
    person.PendingMessages.emplace_back(Report(1, 0, 1));
    PrimeBlessings();
    screen.ShowBuffOffer(person);
    Dialogs::DialogWindow* offer = TopDialog();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->Info().Title, StringId::BlessingTitle);
    EXPECT_EQ(ButtonKeys(*offer), (std::vector<std::string>{"DECLINE", "ACCEPT"}));
    EXPECT_FALSE(screen.AttackPanelIsShowing());  // the report follows the answer

    // Button 0 is DECLINE. Either way of reading the screen afterwards matters: the waiting report
    // opens, and round 106 comes too soon after the answer for another offer.
    offer->PressButton(0);
    EXPECT_TRUE(screen.AttackPanelIsShowing());
    Game().CurrentRound = 106;
    EXPECT_FALSE(Logic::Buffs::BuffManager::ShouldOfferBuff(106));  // counting starts again
}

TEST_F(InGameControllerTest, AFinishedGameOffersNoBlessing) {
    InGameController& screen = Open({PlayerType::Local, PlayerType::Ai});
    // The buffs are primed as in the offering case, so the finished game is the one thing that can
    // cause the refusal.
    Game().IsFinished = true;
    PrimeBlessings();
    EXPECT_FALSE(screen.ShouldOfferBuff());
}

TEST_F(InGameControllerTest, HelpShowsItsTopicEvenWithTutorialsOff) {
    InGameController& screen = Open({PlayerType::Local, PlayerType::Ai});
    // Help was asked for by the person, so switching tutorials off must not silence it, and it has
    // no DISABLE button in either state. The dialog is closed at the end of each pass so the next
    // finds its own.
    for (bool disabled : {true, false}) {
        if (disabled) Logic::Tutorial::TutorialManager::DisableTutorial();
        else Logic::Tutorial::TutorialManager::ResetTutorial();
        screen.Help();
        Dialogs::DialogWindow* help = TopDialog();
        ASSERT_NE(help, nullptr) << disabled;
        EXPECT_EQ(help->Info().Type, Dialogs::DialogType::Tutorial);
        EXPECT_FALSE(help->Info().CloseByBackgroundClick);
        ASSERT_EQ(ButtonKeys(*help), (std::vector<std::string>{"CLOSE"})) << disabled;
        EXPECT_EQ(help->Info().Buttons[0].Text, StringId::TutorialDialogClose);
        help->PressButton(0);
    }
}

TEST_F(InGameControllerTest, ATutorialOffersDisableAndItsActionUnlessForced) {
    InGameController& screen = Open({PlayerType::Local, PlayerType::Ai});
    bool executed = false;
    screen.ShowTutorial(Logic::Tutorial::TopicId::TutorialSystem, false, [&] { executed = true; });
    Dialogs::DialogWindow* tutorial = TopDialog();
    ASSERT_NE(tutorial, nullptr);
    // The order counts, because buttons are pressed by index: 0 disables, 1 closes, 2 runs the
    // action passed in.
    EXPECT_EQ(ButtonKeys(*tutorial), (std::vector<std::string>{"DISABLE", "CLOSE", "EXECUTE"}));
    EXPECT_EQ(tutorial->Info().Buttons[0].Text, StringId::TutorialDialogDisableTutorial);
    EXPECT_EQ(tutorial->Info().Buttons[1].Text, StringId::TutorialDialogCancel);
    tutorial->PressButton(2);
    EXPECT_TRUE(executed);

    // Without an action there is nothing to execute, so the third button is left out and the first
    // two keep their indexes.
    screen.ShowTutorial(Logic::Tutorial::TopicId::TutorialSystem, false, nullptr);
    tutorial = TopDialog();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(ButtonKeys(*tutorial), (std::vector<std::string>{"DISABLE", "CLOSE"}));
    tutorial->PressButton(0);
    EXPECT_TRUE(Logic::Tutorial::TutorialManager::TutorialsDisabled());
}

TEST_F(InGameControllerTest, OnlyTheDestructiveAnswerPostsADemolition) {
    InGameController& screen = Open({PlayerType::Local, PlayerType::Ai});
    Player& person = *Game().Players[0];
    Logic::TileInfo* tile = Logic::Game::GridController()->Grid()->Tiles().front();
    screen.State.CurrentActiveTile = tile;
    struct Case {
        const char* about;
        int button;  // -1: a tap on the background
        bool posted;
    };
    for (const Case c : {Case{"cancel", 0, false}, Case{"background", -1, false}, Case{"demolish", 1, true}}) {
        // Clears the posted action, so that an answer from an earlier case cannot be taken for
        // this one's.
        person.Controller->NextAction.reset();
        screen.DemolishBuildingConfirmation();
        Dialogs::DialogWindow* question = TopDialog();
        ASSERT_NE(question, nullptr) << c.about;
        EXPECT_EQ(question->Info().Type, Dialogs::DialogType::Question);
        if (c.button < 0) question->ClickBackground();
        else question->PressButton(static_cast<std::size_t>(c.button));
        EXPECT_EQ(person.Controller->NextAction.has_value(), c.posted) << c.about;
    }
    // The demolishing case ran last, so its action is still posted here together with the tile
    // that was active when the question was asked.
    EXPECT_EQ(person.Controller->NextAction, Logic::Actions::ActionId::DemolishBuilding);
    EXPECT_EQ(person.Controller->NextActionInfo->Tile, tile);

    RefusingGuide guide;
    Logic::Guide::GuideHooks::Install(&guide);
    // Updated before counting, so the number taken is the one to compare with after the refused
    // call.
    dialogs_.Update();
    const std::size_t windows = dialogs_.Windows().size();
    screen.StopConstructionConfirmation();
    EXPECT_EQ(dialogs_.Windows().size(), windows);  // the guide said no: no question
    // The guide is a local object, and its pointer must be withdrawn before the test ends.
    Logic::Guide::GuideHooks::Install(nullptr);
}

TEST_F(InGameControllerTest, EndTurnPostsForTheDisplayPlayer) {
    InGameController& screen = Open({PlayerType::Local, PlayerType::Ai});
    // The screen does not end the turn itself: it leaves the action on the controller of the
    // player being shown.
    screen.EndTurn();
    EXPECT_EQ(Game().Players[0]->Controller->NextAction, Logic::Actions::ActionId::EndTurn);
}

TEST_F(InGameControllerTest, AFinishedGameReopensOnItsEndScreenWithTheResultMadeAfresh) {
    Open({PlayerType::Local, PlayerType::Ai});
    // Set on the running game before Reopen saves it, so the flag reaches the new screen through
    // the save alone. The ranking row seen below is then produced while opening.
    Game().IsFinished = true;
    Reopen();
    EXPECT_EQ(Screen().Panel, EndPanel::AfterGame);
    EXPECT_TRUE(Screen().AfterGamePanel.Players[0].Shown);
    EXPECT_TRUE(host_.Rotating);
    EXPECT_TRUE(Screen().Visibility.SummaryTab);
    EXPECT_FALSE(Screen().Visibility.ResearchTab);
}

TEST_F(InGameControllerTest, AWonChapterReopensOnTheChapterEndNotTheBlankRanking) {
    Open({PlayerType::Local, PlayerType::Ai}, GameTypeId::Campaign);
    auto& campaign = dynamic_cast<Logic::GameInfos::GameTypes::CampaignGameType&>(*Logic::Game::GameType());
    // Chapter and victory are set before Reopen for the same reason: they have to be in the saved
    // text. Of the two end panels, a campaign must then choose the chapter one.
    campaign.Chapter = 4;
    campaign.IsWon = true;
    Game().IsFinished = true;
    Reopen();
    EXPECT_EQ(Screen().Panel, EndPanel::AfterChapter);
    EXPECT_TRUE(Screen().AfterChapterPanel.ContinueShown);
    EXPECT_TRUE(Has(Slot));  // the win is still there to be continued
}

TEST_F(InGameControllerTest, TheEpiloguesRepeatedChecksShowTheChapterEndOnceButTheSummaryReopensIt) {
    InGameController& screen = Open({PlayerType::Local, PlayerType::Ai}, GameTypeId::Campaign);
    auto& campaign = dynamic_cast<Logic::GameInfos::GameTypes::CampaignGameType&>(*Logic::Game::GameType());
    campaign.IsWon = true;
    // Counts the victory sounds so far; the sound serves as a trace of how often the chapter end
    // was really presented.
    const auto wins = [&] { return std::count(services_.Effects.begin(), services_.Effects.end(), Audio::AudioId::GameWin); };
    screen.ShowChapterEnd(1, 1);
    screen.ShowChapterEnd(1, 1);
    EXPECT_EQ(wins(), 1);
    EXPECT_EQ(screen.Panel, EndPanel::AfterChapter);

    screen.ReturnFromChapterEnd();
    // Cleared by hand, so a further check that wrongly reopened the panel would show by setting it
    // again.
    host_.Rotating = false;
    screen.ShowChapterEnd(1, 1);  // the next check, while the person looks at the board
    EXPECT_EQ(screen.Panel, EndPanel::None);
    EXPECT_FALSE(host_.Rotating);
    EXPECT_EQ(wins(), 1);

    // An explicit press is not held back by the once-only rule that stops the repeated checks.
    screen.SummaryAction_OnClick();
    EXPECT_EQ(screen.Panel, EndPanel::AfterChapter);
}

TEST_F(InGameControllerTest, InspectingReturnsToTheBoardAndTheMenuButtonEndsTheGame) {
    InGameController& screen = Open({PlayerType::Local, PlayerType::Ai});
    Game().IsFinished = true;
    screen.ShowEndGameScreen();
    // The comparison binds tighter than the conditional, so the last effect must be GameWin if the
    // panel chose that and GameLoss otherwise. The test does not depend on who wins.
    EXPECT_EQ(services_.Effects.back(), Audio::AudioId::GameWin == screen.AfterGamePanel.Sound
                                            ? Audio::AudioId::GameWin
                                            : Audio::AudioId::GameLoss);
    screen.ReturnFromEndGameScreen();
    EXPECT_EQ(screen.Panel, EndPanel::None);
    EXPECT_FALSE(host_.Rotating);
    // The board returns in its usual layout, but the game is over: the summary can be opened
    // again, and the turn cannot be ended.
    EXPECT_EQ(screen.State.UiLayout, MainUiLayout::LocalTurn);
    EXPECT_TRUE(screen.Visibility.SummaryTab);
    EXPECT_FALSE(screen.Visibility.EndTurnTop);

    screen.SummaryAction_OnClick();
    EXPECT_EQ(screen.Panel, EndPanel::AfterGame);
    screen.ReturnToMainMenuAfterGame();
    // Leaving by the menu button removes the save as well as the key naming it, so a finished game
    // is not resumed.
    EXPECT_FALSE(Has(Slot));
    EXPECT_FALSE(Has("ActiveGame"));
    EXPECT_EQ(host_.MenuLoads, 1);
}

TEST_F(InGameControllerTest, TheStatisticsOpenOnFoodAtTheCurrentRound) {
    InGameController& screen = Open({PlayerType::Local, PlayerType::Ai});
    // One call for each of the two seats, so play goes once around the table before the statistics
    // are opened.
    Logic::Game::EndTurn();
    Logic::Game::EndTurn();
    screen.ShowEndGameScreen();
    screen.ShowStatistics();
    EXPECT_EQ(screen.Panel, EndPanel::Statistics);
    EXPECT_EQ(screen.StatsPanel.Chosen(), Stats::Statistic::Food);
    EXPECT_EQ(screen.StatsPanel.ActiveRound(), Game().CurrentRound);
    EXPECT_EQ(screen.StatsPanel.Ranking.size(), 2u);
    screen.StatsPanel.Select(Stats::Statistic::Wood);
    EXPECT_EQ(screen.StatsPanel.ActiveRound(), Game().CurrentRound);  // the round stays
    screen.StatisticsBack();
    EXPECT_EQ(screen.Panel, EndPanel::AfterGame);
}

TEST_F(InGameControllerTest, StartingAgainForgetsTheSelectionAndTheDisplayPlayer) {
    InGameController& screen = Open({PlayerType::Local, PlayerType::Ai});
    screen.OnActiveTileChanged(Logic::Game::GridController()->Grid()->Tiles().front());
    ASSERT_NE(screen.State.CurrentActiveTile, nullptr);
    EXPECT_TRUE(screen.Visibility.ContextPanel);
    // A second game is started on the same screen, without resetting it, so anything left over
    // from the first would be seen.
    Store()[Slot] = NewGameText(Description({PlayerType::Local, PlayerType::Ai}));
    screen.StartGame();
    EXPECT_EQ(screen.State.CurrentActiveTile, nullptr);
    EXPECT_EQ(screen.State.DisplayPlayer(), Game().Players[0].get());  // the new game's seat, subscribed anew
    const int before = Game().Players[0]->ResourcesAmount().Food;
    // Changing the amount directly reaches the panel only if the screen listens to the new game's
    // player. The text is built with the same truncation as the display: starting from 0, 1234
    // gives 1, then 12 % 10 = 2, so "1.2k".
    Game().Players[0]->SetResourcesAmount({.Food = before + 1234});
    EXPECT_EQ(screen.ResourcePanel.Food.AmountText, std::to_string((before + 1234) / 1000) + "." +
                                                        std::to_string((before + 1234) / 100 % 10) + "k");
}

TEST_F(InGameControllerTest, TheHostedContextPanelShowsTheSelectedTileWithFreshAttackCounts) {
    InGameController& screen = Open({PlayerType::Local, PlayerType::Ai});
    ContextPanel panel(screen.State.Selection);
    screen.SetContextPanel(&panel);
    Logic::TileInfo* own = nullptr;
    for (Logic::TileInfo* tile : Logic::Game::GridController()->Grid()->Tiles())
        if (tile->Owner() == Game().Players[0].get()) own = tile;
    ASSERT_NE(own, nullptr);
    // A leftover count from an earlier selection; choosing a tile must set it back to 0.
    screen.State.Selection.CurrentSoldiers = 3;
    screen.OnActiveTileChanged(own);
    EXPECT_EQ(screen.State.Selection.CurrentSoldiers, 0);
    EXPECT_TRUE(panel.Info.Offered);
    EXPECT_EQ(screen.State.ActiveContextTab, panel.ActiveTab());
    // The main tabs make way while a tile is selected and return once the selection is cancelled.
    EXPECT_FALSE(screen.Visibility.MainTabs);
    screen.CancelTileSelection();
    EXPECT_TRUE(screen.Visibility.MainTabs);
}

TEST_F(InGameControllerTest, AMainTabPressIsAskedOfTheGuardWithTheTabItWouldLeaveOpen) {
    InGameController& screen = Open({PlayerType::Local, PlayerType::Ai});
    std::vector<TabId> asked;
    bool allow = false;
    screen.MainTabGuard = [&](TabId tab) {
        asked.push_back(tab);
        return allow;
    };
    // The guard refuses, so the press has no effect, but it has been asked.
    screen.SelectMainTab(TabId::MainResearch);
    EXPECT_EQ(screen.State.SelectedMainTab, TabId::None);
    allow = true;
    screen.SelectMainTab(TabId::MainResearch);
    EXPECT_EQ(screen.State.SelectedMainTab, TabId::MainResearch);
    allow = false;
    screen.SelectMainTab(TabId::MainResearch);  // closing is asked too
    EXPECT_EQ(screen.State.SelectedMainTab, TabId::MainResearch);
    // Pressing the open tab would close it, so the third question carries None, the state that
    // would follow, and not the tab that was pressed.
    EXPECT_EQ(asked, (std::vector<TabId>{TabId::MainResearch, TabId::MainResearch, TabId::None}));
}

TEST_F(InGameControllerTest, ASelectedTileMovesTheViewAsideForThePanelOnlyWithAutoFocus) {
    struct Case {
        bool autoFocus, landscape;
        RecordingServices::CameraOffset selected;
    };
    // The first field of the offset follows auto focus and the second the orientation. With auto
    // focus off, selecting a tile still records a call, but one that asks for no shift.
    const Case cases[] = {
        {true, true, {true, true, false}},
        {true, false, {true, false, false}},
        {false, true, {false, true, false}},
    };
    for (const Case& c : cases) {
        Options::SetAutoFocusView(c.autoFocus);
        InGameController& screen = Open({PlayerType::Local, PlayerType::Ai});
        screen.Landscape = c.landscape;
        Logic::TileInfo* tile = Logic::Game::GridController()->Grid()->Tiles().front();
        // Starting the game may have moved the camera already; clearing makes the next entry the
        // selection's own.
        services_.CameraOffsets.clear();
        screen.OnActiveTileChanged(tile);
        ASSERT_FALSE(services_.CameraOffsets.empty());
        EXPECT_EQ(services_.CameraOffsets.back(), c.selected) << c.autoFocus << c.landscape;
        screen.CancelTileSelection();
        // Cancelling must take the shift back in every case, keeping the orientation flag of the
        // screen.
        EXPECT_EQ(services_.CameraOffsets.back(), (RecordingServices::CameraOffset{false, c.landscape, false}));
    }
}

TEST_F(InGameControllerTest, TheHostedPanelsDemolishAndStopAskFirstAndOtherPressesPostAtOnce) {
    InGameController& screen = Open({PlayerType::Local, PlayerType::Ai});
    ContextPanel panel(screen.State.Selection);
    screen.SetContextPanel(&panel);
    Player& person = *Game().Players[0];
    screen.State.CurrentActiveTile = Logic::Game::GridController()->Grid()->Tiles().front();
    struct Case {
        Logic::Actions::ActionId action;
        bool asks;
    };
    for (const Case c : {Case{Logic::Actions::ActionId::DemolishBuilding, true},
                         Case{Logic::Actions::ActionId::StopConstruction, true},
                         Case{Logic::Actions::ActionId::EndTurn, false}}) {
        person.Controller->NextAction.reset();
        dialogs_.Update();
        const std::size_t windows = dialogs_.Windows().size();
        // Pressed through the hosted panel, not the screen, so this also covers the link made by
        // SetContextPanel.
        panel.Manage.ManageActionPanel.Execute(c.action);
        EXPECT_EQ(person.Controller->NextAction.has_value(), !c.asks) << static_cast<int>(c.action);
        dialogs_.Update();
        EXPECT_EQ(dialogs_.Windows().size(), windows + (c.asks ? 1 : 0)) << static_cast<int>(c.action);
        // Answers an open question with its cancelling button, so it does not remain for the next
        // case.
        if (Dialogs::DialogWindow* question = c.asks ? TopDialog() : nullptr) question->PressButton(0);
    }
}

TEST_F(InGameControllerTest, TheScreenIsReachedByTheRulesOnlyWhileItExists) {
    // Creating the screen is enough to register it; no game has to be started.
    Screen();
    EXPECT_EQ(MainUI::Current(), controller_.get());
    controller_.reset();
    EXPECT_EQ(MainUI::Current(), nullptr);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::InGame
