// The game program in process on prepared games, driven by clicks pushed through the window: a person
// against an attacking computer plays to the end screen and its statistics; two people pass the device.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "program/GameProgram.h"
#include "ProgramDriving.h"
#include "core/services/Options.h"
#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectElement.h"
#include "rules/Game.h"
#include "screens/ingame/InGameScreen.h"
#include "screens/mapview/MapViewInstall.h"
#include "screens/mapview/SceneAxes.h"
#include "shell/OrientationHelper.h"
#include "ui/controls/buttons/UiButton.h"
#include "ui/dialogs/DialogManager.h"

namespace Tremvoll::Kestrune::UI::InGame {
namespace {

using namespace Engine;

constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 720;

class InGameTest : public ::testing::Test {
  protected:
    void Open(const std::string& game) {
        // Settings of its own: what another run stored (volumes, switches) must not show in the pictures,
        // and ctest runs tests of one game at once.
        const char* tmp = std::getenv("TEST_TMPDIR");
        prefs_ = std::filesystem::path(tmp ? tmp : std::filesystem::temp_directory_path().string()) /
                 ("ingame-prefs-" + game + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(prefs_);
        std::filesystem::create_directories(prefs_);
        setenv("KESTRUNE_PREF_PATH", prefs_.c_str(), 1);
        Program::ProgramOptions options;
        options.LoadFile = std::string(KESTRUNE_E2E_GAMES_DIR "/") + game;
        options.Width = ScreenWidth;
        options.Height = ScreenHeight;
        options.Frames = 0;
        std::string error;
        program_ = Program::GameProgram::Create(options, error);
        if (!program_) GTEST_SKIP() << "no window: " << error;
        for (int frame = 0; frame < 200 && !Screen(); ++frame) ASSERT_TRUE(Host().RunFrame());
        ASSERT_NE(Screen(), nullptr) << "the game scene never opened";
        Frames(5);
    }
    void TearDown() override {
        program_.reset();
        if (!prefs_.empty()) std::filesystem::remove_all(prefs_);
    }

    Engine::Host& Host() { return program_->GetHost(); }
    InGameScreen* Screen() {
        SceneObject* root = Host().GetWorld().FindObject("MainUIRoot");
        return root ? root->GetComponent<InGameScreen>() : nullptr;
    }
    InGameController& Controller() { return Screen()->Controller(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(Host().RunFrame());
    }
    // The shown element at a path of names, its first part found anywhere.
    RectElement* Find(const std::string& path) {
        SceneObject* found = E2e::FindShown(Host().GetWorld(), path);
        return found ? found->GetComponent<RectElement>() : nullptr;
    }
    // A real click at the middle of the button, as the window reports it.
    void Click(Component* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Object().ActiveInHierarchy()) << button->Object().Name() << " is not shown";
        Host().PushClick(E2e::PixelOf(Host(), *button->Object().GetComponent<RectElement>()));
        Frames(2);
    }
    // A real click on a tile's top, where the camera shows it once it has come to rest.
    void ClickTile(const Logic::TileInfo& tile) {
        Frames(40);
        const auto pixel = E2e::TilePixel(Host().GetWorld(), tile);
        ASSERT_TRUE(pixel) << "the board does not show the tile";
        Host().PushClick(*pixel);
        Frames(3);
    }
    // Turns the window to a size, as turning a device does, and lets the screen see it.
    void Resize(int width, int height) {
        Host().GetWindow().SetSize(width, height);
        Frames(3);
        ASSERT_EQ(Host().GetWindow().PixelWidth(), width);
    }
    using Region = E2e::Region;
    // Where an element is drawn, with a margin around it.
    Region RegionOf(const RectElement* rect, int margin = 4) {
        const auto corners = rect->WorldCorners();
        const float scale = rect->OwnerCanvas()->ScaleFactor;
        const int height = Host().GetWindow().PixelHeight();
        const int x0 = std::max(0, static_cast<int>(corners[0].x * scale) - margin);
        const int y0 = std::max(0, height - static_cast<int>(corners[2].y * scale) - margin);
        const int x1 =
            std::min(Host().GetWindow().PixelWidth(), static_cast<int>(corners[2].x * scale) + margin);
        const int y1 = std::min(height, height - static_cast<int>(corners[0].y * scale) + margin);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static constexpr Region Whole{0, 0, ScreenWidth, ScreenHeight};
    // The frame as drawn, against its golden picture, within the region that the screen draws alone: the
    // board behind keeps moving on its own clock. A differing picture is written beside the test.
    void ExpectPicture(const std::string& name, Region region = Whole, std::size_t share = 200) {
        // Tweens run on the clock: let them finish.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
        while (std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The camera may still glide toward a new view (as after the window turns): wait until it rests,
        // as the board shows through the gaps of the interface's parts.
        if (Camera* camera = Camera::Main(Host().GetWorld()))
            for (int i = 0; i < 300; ++i) {
                const glm::vec3 before = camera->Object().WorldPosition();
                Frames(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (glm::distance(before, camera->Object().WorldPosition()) < 1e-4f) break;
            }
        E2e::ExpectGolden(Host().Screenshot(), name, region, share);
    }

    std::unique_ptr<Program::GameProgram> program_;
    std::filesystem::path prefs_;
};

TEST_F(InGameTest, APersonPlaysAgainstAnAttackingComputerToTheStatistics) {
    Open("local-against-attacker.json");
    InGameController& screen = Controller();
    EXPECT_EQ(screen.State.UiLayout, MainUiLayout::LocalTurn);
    EXPECT_EQ(screen.State.DisplayPlayer(), Logic::Game::Players().at(0).get());
    ExpectPicture("ingame-hud", {0, 0, ScreenWidth, 64});  // the top bar

    // The headquarters stands in the middle of the person's view: selecting it opens its context panel.
    Host().PushClick({ScreenWidth / 2.0f, ScreenHeight / 2.0f - 30});
    Frames(3);
    ASSERT_NE(screen.State.CurrentActiveTile, nullptr);
    EXPECT_TRUE(screen.Visibility.ContextPanel);
    EXPECT_FALSE(screen.Visibility.MainTabs);
    // The top bar only: the context panel's own pictures are the panels' tests'.
    ExpectPicture("ingame-tile-selected", {0, 0, ScreenWidth, 64});
    ClickTile(*screen.State.CurrentActiveTile);  // the same tile again lets it go
    EXPECT_EQ(screen.State.CurrentActiveTile, nullptr);
    EXPECT_TRUE(screen.Visibility.MainTabs);

    // Help from the top menu opens its topic in a dialog window, which closes again.
    Click(Find("MenuButton/Button"));
    ASSERT_TRUE(screen.State.MenuOpened);
    Click(Find("HelpAction/Button"));
    EXPECT_FALSE(screen.State.MenuOpened);
    Frames(30);
    Dialogs::DialogManager* dialogs = Dialogs::DialogManager::Instance();
    ASSERT_NE(dialogs, nullptr);
    ASSERT_NE(dialogs->Top(), nullptr);
    EXPECT_EQ(dialogs->Top()->Info().Type, Dialogs::DialogType::Tutorial);
    dialogs->Top()->PressButton(0);
    Frames(30);

    // The assist page, from its tab: no backup yet, so the rewind button stays disabled.
    Click(Find("AssistTabItem/Button"));
    ASSERT_EQ(screen.State.SelectedMainTab, TabId::MainAssist);
    ASSERT_NE(Find("AssistDialog"), nullptr);
    ExpectPicture("ingame-assist", RegionOf(Find("AssistDialog")));
    Click(Find("AssistTabItem/Button"));  // the open tab's button closes it
    EXPECT_EQ(screen.State.SelectedMainTab, TabId::None);

    // The research page leaves by its own back button too.
    Click(Find("ResearchTabItem/Button"));
    ASSERT_EQ(screen.State.SelectedMainTab, TabId::MainResearch);
    Click(Find("DetailsBackAction"));
    EXPECT_EQ(screen.State.SelectedMainTab, TabId::None);
    EXPECT_EQ(Find("ResearchPanel"), nullptr);

    // The options from the top menu: the one-handed layout moves the end-turn button to the bottom.
    Click(Find("MenuButton/Button"));
    Click(Find("OptionsAction/Button"));
    ASSERT_TRUE(screen.OptionsOpen);
    ExpectPicture("ingame-options", {30, 15, 1220, 690});
    Click(Find("OneHandedFriendlyLayoutYesToggle"));
    EXPECT_TRUE(Options::OneHandedFriendlyLayout());
    Click(Find("BackButton/Button"));
    EXPECT_FALSE(screen.OptionsOpen);
    EXPECT_TRUE(screen.Visibility.EndTurnBottom);
    EXPECT_FALSE(screen.Visibility.EndTurnTop);
    Click(Find("MenuButton/Button"));
    Click(Find("OptionsAction/Button"));
    Click(Find("OneHandedFriendlyLayoutNoToggle"));
    EXPECT_FALSE(Options::OneHandedFriendlyLayout());
    Click(Find("BackButton/Button"));
    EXPECT_TRUE(screen.Visibility.EndTurnTop);

    int reports = 0;
    bool watchedComputer = false;
    // The attack that defeats the person ends the game; its report shows over the end screen.
    for (int step = 0; step < 3000 && (screen.Panel == EndPanel::None || screen.AttackPanelIsShowing());
         ++step) {
        if (screen.AttackPanelIsShowing()) {
            if (reports++ == 0) ExpectPicture("ingame-attack-report", {250, 110, 780, 500});  // the window
            Click(Screen()->AttackOkButton());
        } else if (screen.State.UiLayout == MainUiLayout::LocalTurn && screen.Visibility.EndTurnTop) {
            Click(Screen()->EndTurnButton());
        } else {
            watchedComputer = watchedComputer || screen.Visibility.WaitingPanel;
            Frames(1);
        }
    }
    EXPECT_TRUE(watchedComputer);
    EXPECT_GE(reports, 1);
    ASSERT_EQ(screen.Panel, EndPanel::AfterGame);
    EXPECT_TRUE(Logic::Game::Current().IsFinished);
    ExpectPicture("ingame-end-screen", {300, 192, 680, 336});

    Click(Screen()->StatisticsButton());
    ASSERT_EQ(screen.Panel, EndPanel::Statistics);
    EXPECT_EQ(screen.StatsPanel.ActiveRound(), Logic::Game::CurrentRound());
    ExpectPicture("ingame-statistics");
    Click(Screen()->StatisticsBackButton());
    EXPECT_EQ(screen.Panel, EndPanel::AfterGame);
}

TEST_F(InGameTest, TurningToPortraitShowsThePortraitVariantAndKeepsTheGame) {
    // The offscreen driver keeps its first drawing surface when the window is resized: this one runs in a
    // window under Xvfb.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && std::string(driver) == "offscreen")
        GTEST_SKIP() << "needs a window that can be resized";
    Open("local-against-attacker.json");
    InGameController& screen = Controller();
    EXPECT_EQ(Screen()->ShownLandscape(), OrientationHelper::IsLandscape({ScreenWidth, ScreenHeight}));
    Host().PushClick({ScreenWidth / 2.0f, ScreenHeight / 2.0f - 30});  // the headquarters
    Frames(3);
    Logic::TileInfo* selected = screen.State.CurrentActiveTile;
    ASSERT_NE(selected, nullptr);
    const TabId tab = screen.State.ActiveContextTab;
    const Logic::Player* player = screen.State.DisplayPlayer();

    Resize(720, 1280);
    EXPECT_EQ(Screen()->ShownLandscape(), OrientationHelper::IsLandscape({720, 1280}));
    EXPECT_EQ(screen.State.CurrentActiveTile, selected);
    EXPECT_EQ(screen.State.ActiveContextTab, tab);
    EXPECT_EQ(screen.State.DisplayPlayer(), player);
    // The two-row top bar and the context panel below the board, once the camera has come to rest in the
    // new window: it moves on its own clock, so a busy machine shows it elsewhere after a few frames.
    // The board shows through the gaps between the bar's parts, and its pointers move on their own
    // clock: the bar's region allows twice the usual share of differing pixels.
    Frames(40);
    ExpectPicture("ingame-portrait", RegionOf(Find("TopBar"), 0), 100);
    ExpectPicture("ingame-portrait", RegionOf(&Screen()->ContextPanelSlot()));

    ClickTile(*selected);  // the headquarters again lets it go
    EXPECT_EQ(screen.State.CurrentActiveTile, nullptr);

    // A square window counts as landscape; back to the wide window keeps it.
    Resize(900, 900);
    EXPECT_EQ(Screen()->ShownLandscape(), true);
    Resize(ScreenWidth, ScreenHeight);
    EXPECT_EQ(Screen()->ShownLandscape(), true);
    EXPECT_EQ(screen.State.DisplayPlayer(), player);
    ExpectPicture("ingame-hud", {0, 0, ScreenWidth, 64});

    // The game goes on in portrait: the end-turn button works from its new place. The computer's turn
    // follows, and its attack may end the game in it.
    Resize(720, 1280);
    const int round = Logic::Game::CurrentRound();
    Click(Screen()->EndTurnButton());
    for (int frame = 0;
         frame < 600 && Logic::Game::CurrentRound() == round && !Logic::Game::Current().IsFinished; ++frame)
        Frames(1);
    EXPECT_TRUE(Logic::Game::CurrentRound() > round || Logic::Game::Current().IsFinished);
}

TEST_F(InGameTest, TwoPeoplePassTheDeviceBetweenTheirTurns) {
    Open("two-local-seats.json");
    InGameController& screen = Controller();
    ASSERT_TRUE(screen.PassDevice.Shown);
    EXPECT_TRUE(InGameController::IsSceneHidden());
    const Logic::Player* first = screen.PassDevice.Player;
    ExpectPicture("ingame-pass-device");

    Click(Screen()->PassDeviceStartButton());
    EXPECT_FALSE(screen.PassDevice.Shown);
    EXPECT_FALSE(InGameController::IsSceneHidden());
    EXPECT_EQ(screen.State.DisplayPlayer(), first);

    Click(Screen()->EndTurnButton());
    Frames(5);
    ASSERT_TRUE(screen.PassDevice.Shown);
    EXPECT_NE(screen.PassDevice.Player, first);
    Click(Screen()->PassDeviceStartButton());
    EXPECT_EQ(screen.State.DisplayPlayer(), screen.PassDevice.Player);
    EXPECT_EQ(screen.State.UiLayout, MainUiLayout::LocalTurn);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::InGame
