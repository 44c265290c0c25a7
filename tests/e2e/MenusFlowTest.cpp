// The menus of the real program, driven by clicks through the window: a new game against two computers
// on an Islands map, back to the main menu, Continue, a second game, the list, a deletion, every option
// changed and still set after a restart; each menu screen compared with its golden picture.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "program/GameProgram.h"
#include "ProgramDriving.h"
#include "board/TileInfo.h"
#include "board/TileType.h"
#include "campaign/CampaignHelper.h"
#include "campaign/TutorialManager.h"
#include "campaign/guide/GuideManager.h"
#include "core/services/Options.h"
#include "core/services/SettingsService.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/ui/RectElement.h"
#include "engine/ui/Slider.h"
#include "menus/MenuScene.h"
#include "menus/newgame/NewGameMenu.h"
#include "menus/options/OptionsMenu.h"
#include "menus/singleplayer/SingleplayerMenu.h"
#include "rules/Game.h"
#include "rules/GameInfo.h"
#include "rules/GameInstance.h"
#include "screens/ActiveGameHelper.h"
#include "screens/mapview/MapView.h"
#include "screens/mapview/MapViewInstall.h"
#include "screens/mapview/SceneAxes.h"
#include "shell/LoadingManager.h"
#include "ui/controls/buttons/RectChangeNotify.h"
#include "ui/ingame/TabId.h"

namespace Tremvoll::Kestrune {
namespace {

namespace fs = std::filesystem;
using Engine::RectElement;
using Engine::SceneObject;
using UI::Main::MenuScene;
using UI::Main::MenuScreenId;

// The answer buttons of the warnings, left to right.
constexpr const char* BackAnswer = "ButtonHorizontal1";
constexpr const char* ContinueAnswer = "ButtonHorizontal2";
constexpr const char* DeleteAnswer = "ButtonHorizontal2";

class MenusFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tmp = std::getenv("TEST_TMPDIR");
        // A folder per run: ctest runs the tests of this fixture at once.
        prefs_ = fs::path(tmp ? tmp : fs::temp_directory_path().string()) /
                 ("menus-flow-prefs-" + std::to_string(::getpid()));
        fs::remove_all(prefs_);
        fs::create_directories(prefs_);
        setenv("KESTRUNE_PREF_PATH", prefs_.c_str(), 1);
        StartProgram();
        if (!program_) GTEST_SKIP() << "no window: " << error_;
    }
    void TearDown() override {
        program_.reset();
        fs::remove_all(prefs_);
    }

    void StartProgram() {
        program_.reset();
        Logic::Tutorial::TutorialManager::ForgetCache();
        Logic::Campaign::CampaignHelper::Reset();
        Program::ProgramOptions options;
        options.Width = 1280;
        options.Height = 720;
        program_ = Program::GameProgram::Create(options, error_);
        if (program_) Frames(12);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) program_->GetHost().RunFrame();
    }
    Engine::World& World() { return program_->GetHost().GetWorld(); }

    // The shown object at a path of names, its first part found anywhere.
    SceneObject* Find(const std::string& path) { return E2e::FindShown(World(), path); }
    bool Shown(const std::string& path) { return Find(path) != nullptr; }

    // A click at a share of the element's width (0.5: its centre), as the mouse sends it.
    void Click(const std::string& path, float across = 0.5f) {
        SceneObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path << " is not shown";
        program_->GetHost().PushClick(
            E2e::PixelOf(program_->GetHost(), *object->GetComponent<RectElement>(), across));
        Frames(3);
    }
    // A click on the shown element the screen marked with the key, the guide's way of finding it.
    void ClickKey(const std::string& key) {
        Frames(3);
        SceneObject* object = nullptr;
        if (SceneObject* root = World().FindObject("MainUIRoot"))
            for (auto* notify : root->GetComponentsInChildren<UI::Controls::Buttons::RectChangeNotify>(false))
                if (notify->Key == key) object = &notify->Object();
        ASSERT_NE(object, nullptr) << key << " is not shown";
        program_->GetHost().PushClick(
            E2e::PixelOf(program_->GetHost(), *object->GetComponent<RectElement>()));
        Frames(3);
    }
    // A real click on a tile's top, where the camera shows it once it has come to rest.
    void ClickTile(const Logic::TileInfo& tile) {
        Frames(40);
        const auto pixel = E2e::TilePixel(World(), tile);
        ASSERT_TRUE(pixel) << "the board does not show the tile";
        program_->GetHost().PushClick(*pixel);
        Frames(3);
    }
    // Slides a whole-number slider to a value by a click on its place in the track.
    void Slide(const std::string& path, float value) {
        const Engine::Slider* slider = Find(path)->GetComponent<Engine::Slider>();
        const float width = Find(path)->GetComponent<RectElement>()->Size().x;
        const float share = (value - slider->MinValue()) / (slider->MaxValue() - slider->MinValue());
        Click(path, (10.0f + share * (width - 20.0f)) / width);
    }
    // Runs frames until a dialog has grown in.
    bool WaitForDialog() {
        if (!WaitFor("Dialogs/DialogWindow")) return false;
        Frames(30);
        return true;
    }
    // Presses an answer of the open dialog and runs frames until its window has gone.
    void Answer(const char* button) {
        Click(button);
        for (int i = 0; i < 120 && Shown("Dialogs/DialogWindow"); ++i) Frames(1);
        EXPECT_FALSE(Shown("Dialogs/DialogWindow")) << "the dialog did not close";
    }
    // Runs frames until the path shows, through scene loads.
    bool WaitFor(const std::string& path, int frames = 240) {
        for (int i = 0; i < frames; ++i) {
            if (Shown(path)) return true;
            Frames(1);
        }
        return false;
    }
    MenuScene& Menus() { return *World().FindObject("MainMenuCanvas")->GetComponent<MenuScene>(); }
    std::optional<std::string> Setting(const std::string& key) {
        return SettingsService::Current().GetString(key);
    }

    void ExpectPicture(const std::string& name) {
        Frames(40);  // windows grow in over a fifth of a second
        E2e::ExpectGolden(program_->GetHost().Screenshot(), name);
    }

    // Leaves the game through the in-game screen's top menu; the game stays in its slot.
    void LeaveGame() {
        Click("MenuButton");
        Click("TopMenuPanel/ReturnToMainMenuAction");
    }

    // Types a seed into the new-game screen's field, as the keyboard sends it, so that pictures repeat.
    void TypeSeed(const std::string& seed) {
        Click("SeedInputField");
        for (int i = 0; i < 12; ++i) program_->GetHost().PushKey(SDLK_BACKSPACE), Frames(1);
        program_->GetHost().PushText(seed);
        Frames(2);
        program_->GetHost().PushKey(SDLK_RETURN);
        Frames(3);
    }

    // From the main menu through the guide's warning to the single-player list.
    void OpenSingleplayer() {
        Click("SingleplayerButton");
        ASSERT_TRUE(WaitForDialog());
        Answer(ContinueAnswer);
        ASSERT_TRUE(WaitFor("SingleplayerMenu"));
    }
    // From the single-player list: a new game with the settings made by `set`, up to the game scene and back;
    // with playTurn the person ends a turn first and the computers play theirs.
    void PlayNewGame(const std::function<void()>& set, bool playTurn = false) {
        Click("SingleplayerMenu/NewGameButton");
        ASSERT_TRUE(WaitFor("NewGameMenu"));
        set();
        Click("StartGameButton");
        ASSERT_TRUE(WaitFor("MenuButton")) << "the game scene did not open";
        Frames(5);
        if (playTurn) {
            ASSERT_EQ(Logic::Game::Current().CurrentRound, 1);
            ASSERT_TRUE(WaitFor("EndTurnButton"));
            Click("EndTurnButton");
            for (int i = 0; i < 600 && Logic::Game::Current().CurrentRound < 2; ++i) Frames(1);
            EXPECT_EQ(Logic::Game::Current().CurrentRound, 2) << "the computers did not finish their turns";
            Frames(5);
        }
        LeaveGame();
        ASSERT_TRUE(WaitFor("MainMenu"));
    }

    fs::path prefs_;
    std::string error_;
    std::unique_ptr<Program::GameProgram> program_;
};

TEST_F(MenusFlowTest, APersonReachesGamesAndOptionsThroughTheMenusOnly) {
    ASSERT_TRUE(WaitFor("MainMenu"));
    EXPECT_FALSE(Shown("MainMenu/Buttons/ContinueButton"));  // nothing to continue yet
    ExpectPicture("menus-main");

    Click("SingleplayerButton");
    ASSERT_TRUE(WaitForDialog());
    ExpectPicture("menus-guide-warning");
    Answer(BackAnswer);
    EXPECT_TRUE(WaitFor("MainMenu"));
    EXPECT_FALSE(Shown("SingleplayerMenu"));
    OpenSingleplayer();
    EXPECT_TRUE(Shown("SingleplayerMenu/Panel/GameList/NoGamesPanel"));
    ExpectPicture("menus-singleplayer-empty");

    // Local against two computer seats on an Islands map of medium size.
    PlayNewGame(
        [this] {
            TypeSeed("12.0");  // a number style the field accepts
            EXPECT_EQ(Menus().NewGame().Info().RandomSeed, 12);
            TypeSeed("4242");
            EXPECT_EQ(Menus().NewGame().Info().RandomSeed, 4242);
            ExpectPicture("menus-new-game");
            Click("MapTypeIslandsToggle");
            Slide("NumberOfPlayersSlider", 3);
            const auto& info = Menus().NewGame().Info();
            ASSERT_EQ(info.Players.size(), 3u);
            EXPECT_EQ(info.Players[1].PlayerType, Logic::GameInfos::PlayerType::Ai);
            EXPECT_EQ(info.Players[2].PlayerType, Logic::GameInfos::PlayerType::Ai);
            EXPECT_EQ(info.MapSize, Logic::GameMapSize::Medium);
            ExpectPicture("menus-new-game-islands");
        },
        true);
    ASSERT_TRUE(Setting("ActiveGameSingleplayer1"));
    EXPECT_EQ(Setting("ActiveGame"), "ActiveGameSingleplayer1");
    const auto first =
        Logic::GameInstance::ReadExtendedGameInfo(*Setting("ActiveGameSingleplayer1"), "first");
    EXPECT_EQ(first.BaseInfo.MapType, Logic::GameMapType::Islands);
    EXPECT_EQ(first.BaseInfo.Players.size(), 3u);
    EXPECT_EQ(first.CurrentRound, 2);  // saved from the running game after the turn, not the short form

    // Continue goes back into the same game.
    ASSERT_TRUE(Shown("MainMenu/Buttons/ContinueButton"));
    ExpectPicture("menus-main-continue");
    Click("MainMenu/Buttons/ContinueButton");
    ASSERT_TRUE(WaitFor("MenuButton"));
    EXPECT_EQ(Setting("ActiveGame"), "ActiveGameSingleplayer1");
    LeaveGame();
    ASSERT_TRUE(WaitFor("MainMenu"));

    // A second game takes the next slot; both are listed, the newer first.
    OpenSingleplayer();
    PlayNewGame([] {});
    EXPECT_EQ(Setting("ActiveGame"), "ActiveGameSingleplayer2");
    OpenSingleplayer();
    auto& list = Menus().Singleplayer().Games;
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Row(0).GameInfo().Id, "ActiveGameSingleplayer2");
    EXPECT_EQ(list.Row(1).GameInfo().Id, "ActiveGameSingleplayer1");
    ExpectPicture("menus-singleplayer-two");

    // A save that cannot be read is listed last, says so, cannot be continued, and can be deleted.
    SettingsService::Current().SetString("ActiveGameSingleplayer3", "{ not a saved game");
    Click("SingleplayerMenu/BackButton");
    ASSERT_TRUE(WaitFor("MainMenu"));
    OpenSingleplayer();
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Row(2).GameInfo().Id, "ActiveGameSingleplayer3");
    EXPECT_FALSE(list.Row(2).Continue.Interactable);
    EXPECT_FALSE(Shown("SingleplayerMenu/NewGameButton"));  // all three slots are taken
    EXPECT_TRUE(Shown("MaxGamesPanel"));
    ExpectPicture("menus-singleplayer-full");
    Click("Game3Panel/DeleteButton");
    ASSERT_TRUE(WaitForDialog());
    Answer(DeleteAnswer);
    EXPECT_FALSE(Setting("ActiveGameSingleplayer3"));
    EXPECT_EQ(list.Count(), 2);

    // Deleting the older one asks first.
    Click("Game2Panel/DeleteButton");
    ASSERT_TRUE(WaitForDialog());
    ExpectPicture("menus-delete-warning");
    Answer(DeleteAnswer);
    EXPECT_FALSE(Setting("ActiveGameSingleplayer1"));
    EXPECT_TRUE(Setting("ActiveGameSingleplayer2"));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FALSE(Shown("Game2Panel"));
    Click("SingleplayerMenu/BackButton");

    // The multiplayer screen shows only its local section.
    ASSERT_TRUE(WaitFor("MainMenu"));
    Click("MultiplayerButton");
    ASSERT_TRUE(WaitForDialog());
    Answer(ContinueAnswer);
    ASSERT_TRUE(WaitFor("MultiplayerMenu"));
    ExpectPicture("menus-multiplayer");
    Click("MultiplayerMenu/NewLocalGameButton");
    ASSERT_TRUE(WaitFor("NewGameMenu"));
    EXPECT_TRUE(Shown("Player1Panel/PlayerTypeDropdown"));  // local games choose each seat's kind
    TypeSeed("4242");
    ExpectPicture("menus-new-local-game");
    Click("NewGameMenu/BackButton");
    ASSERT_TRUE(WaitFor("MultiplayerMenu"));
    Click("MultiplayerMenu/BackButton");

    // Every option, changed through its control.
    ASSERT_TRUE(WaitFor("MainMenu"));
    Click("OptionsButton");
    ASSERT_TRUE(WaitFor("OptionsMenu"));
    ExpectPicture("menus-options");
    Slide("EffectsVolumeSlider", 3);
    Slide("MusicVolumeSlider", 0);
    Slide("GraphicsQualitySlider", 1);
    Click("CompatibleRenderingOnButton");
    Click("FramerateLocked60Button");
    // Upright, the window turns and the menus keep their layout whole, smaller.
    Click("ScreenOrientationPortraitButton");
    Frames(10);
    EXPECT_FLOAT_EQ(World().FindObject("Screens")->LocalScale().x, 720.0f / 1280.0f);
    Click("ScreenOrientationLandscapeButton");
    Frames(10);
    EXPECT_FLOAT_EQ(World().FindObject("Screens")->LocalScale().x, 1.0f);
    ExpectPicture("menus-options-changed");
    Click("OptionsMenu/BackButton");
    ASSERT_TRUE(WaitFor("MainMenu"));

    // A restart keeps them, and the kept game.
    StartProgram();
    ASSERT_TRUE(program_);
    ASSERT_TRUE(WaitFor("MainMenu"));
    EXPECT_EQ(Options::EffectsVolume(), 3);
    EXPECT_EQ(Options::MusicVolume(), 0);
    EXPECT_EQ(Options::GraphicsQuality(), 1);
    EXPECT_TRUE(Options::UseCompatibleRendering());
    EXPECT_EQ(Options::FramerateMode(), FramerateMode::Locked60);
    EXPECT_EQ(Options::ScreenOrientation(), ScreenOrientation::Landscape);
    EXPECT_TRUE(Shown("MainMenu/Buttons/ContinueButton"));
    Click("OptionsButton");
    ASSERT_TRUE(WaitFor("OptionsMenu"));
    const UI::Main::OptionsMenu& options = Menus().Options();
    EXPECT_EQ(options.EffectsVolumeSlider, 3);
    EXPECT_EQ(options.FramerateToggles, (std::array<bool, 3>{false, true, false}));
    ExpectPicture("menus-options-changed");
}

// The campaign from the main menu: the first run starts chapter 1 at once with its lead-in story; once
// the chapter is under way the campaign screen lists it with Restart and Continue.
TEST_F(MenusFlowTest, ThePersonStartsTheCampaignAndComesBackToItsScreen) {
    Click("CampaignButton");
    ASSERT_TRUE(WaitFor("MenuButton")) << "chapter 1 did not open";
    ASSERT_TRUE(WaitForDialog()) << "the lead-in story did not show";
    ExpectPicture("campaign-chapter1-lead-in");
    Answer(BackAnswer);

    // The guide's first hints follow, each moved on with its continue button.
    auto& guide = Logic::Guide::GuideManager::Instance();
    ASSERT_TRUE(guide.IsActive());
    EXPECT_EQ(guide.Index, 0);
    ASSERT_TRUE(WaitFor("HintPanel/HintButton"));
    ExpectPicture("campaign-guide-welcome");
    Click("HintPanel/HintButton");
    EXPECT_EQ(guide.Index, 1);
    // The resources hint darkens the rest of the screen, points at the stock and lets no press through
    // elsewhere.
    ExpectPicture("campaign-guide-resources");
    Click("MenuButton");
    EXPECT_FALSE(Shown("TopMenuPanel"));
    Click("HintPanel/HintButton");
    EXPECT_EQ(guide.Index, 2);  // select a coast tile: no continue button, the skip stays
    EXPECT_FALSE(Shown("HintPanel/HintButton"));
    ExpectPicture("campaign-guide-select-coast");
    // The end of the turn waits for the guide's goal, and so does the research tab.
    Click("EndTurnButton");
    Frames(10);
    EXPECT_EQ(Logic::Game::Current().CurrentRound, 1);
    Click("MainTabs/AssistTabItem");
    EXPECT_FALSE(Shown("AssistDialog"));
    EXPECT_EQ(guide.Index, 2);

    // A coast tile opens its panel on its first tab; the guide points at the build tab, and there veils
    // everything but the fisherman.
    const auto coast = guide.TilesOf(Logic::Guide::GuideTileType::Coast, {});
    ASSERT_FALSE(coast.empty());
    ClickTile(*coast.front());
    ASSERT_EQ(guide.Index, 3);
    ClickKey("Tab:" + std::to_string(static_cast<int>(UI::InGame::TabId::ContextBuild)));
    ASSERT_EQ(guide.Index, 4);
    ExpectPicture("campaign-guide-fisherman");
    Click("MenuButton");
    EXPECT_FALSE(Shown("TopMenuPanel"));
    ClickKey("Action:" + std::to_string(static_cast<int>(Logic::Actions::ActionId::BuildFisherman)));
    EXPECT_EQ(guide.Index, 5);
    EXPECT_EQ(coast.front()->TileType()->Id, Logic::Tiles::TileTypeId::FishermanConstructing);
    // Skipping asks first; going back keeps the guide, skipping ends it for both guided chapters.
    Click("HintPanel/SkipButton");
    ASSERT_TRUE(WaitForDialog());
    Answer(BackAnswer);
    EXPECT_TRUE(guide.IsActive());
    Click("HintPanel/SkipButton");
    ASSERT_TRUE(WaitForDialog());
    Answer(ContinueAnswer);
    EXPECT_FALSE(guide.IsActive());
    Frames(2);
    EXPECT_FALSE(Shown("HintPanel"));
    EXPECT_TRUE(Logic::Tutorial::TutorialManager::HasSeenTutorial(Logic::Tutorial::TopicId::GuideChapter2));
    LeaveGame();
    ASSERT_TRUE(WaitFor("MainMenu"));

    Click("CampaignButton");
    ASSERT_TRUE(WaitFor("CampaignMenu"));
    EXPECT_TRUE(Shown("CampaignMenu/Panel/ActiveGamePanel"));
    EXPECT_TRUE(Shown("CampaignMenu/Panel/Chapters/Chapter1Panel/RestartButton"));
    EXPECT_FALSE(Shown("CampaignMenu/Panel/Chapters/Chapter2Panel"));
    ExpectPicture("campaign-menu");
    Click("CampaignMenu/Panel/Chapters/Chapter1Panel/ContinueButton");
    ASSERT_TRUE(WaitFor("MenuButton")) << "Continue did not open the chapter";
    EXPECT_EQ(Setting("ActiveGame"), "ActiveGameCampaign");
}

// A chapter whose saved game cannot be read says so and leaves the person in the campaign menu, where
// the chapter can be started again; any other game goes back to the main menu.
TEST_F(MenusFlowTest, AChapterThatCannotBeOpenedReturnsToTheCampaignMenu) {
    using UI::InGame::ActiveGameHelper;
    ASSERT_TRUE(WaitFor("MainMenu"));
    for (const bool chapter : {true, false}) {
        SCOPED_TRACE(chapter ? "chapter" : "single-player game");
        const std::string slot = chapter ? ActiveGameHelper::CampaignSlot : "ActiveGameSingleplayer1";
        SettingsService::Current().SetString(slot, "{\"Seed\": \"not a saved game\"}");
        SettingsService::Current().SetString(ActiveGameHelper::ActiveGameKey, slot);
        Lifecycle::LoadingManager::Load(Lifecycle::Scene::Game, false);
        for (int i = 0; i < 400 && Shown("LoadFailedNotice"); ++i) Frames(1);
        ASSERT_TRUE(WaitFor("LoadFailedNotice", 400));
        Frames(3);
        EXPECT_EQ(Menus().Navigator().Current(), chapter ? MenuScreenId::Campaign : MenuScreenId::MainMenu);
        EXPECT_EQ(Setting(slot), "{\"Seed\": \"not a saved game\"}") << "the unreadable game was changed";
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune
