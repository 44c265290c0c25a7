// The game program in process on prepared games, driven by clicks pushed through the window: a person
// against an attacking computer plays to the end screen and its statistics; two people pass the device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "GameProgram.h"
#include "engine/Host.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "ui/controls/buttons/UiButton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectElement.h"
#include "core/services/Options.h"
#include "rules/Game.h"
#include "screens/ingame/InGameScreen.h"
#include "ui/dialogs/DialogManager.h"

namespace Tremvoll::Kestrune::UI::InGame {
namespace {

using namespace Engine;

constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 720;

class InGameTest : public ::testing::Test {
  protected:
    void Open(const std::string& game) {
        // Settings of its own: what another run stored (volumes, switches) must not show in the pictures.
        const char* tmp = std::getenv("TEST_TMPDIR");
        prefs_ = std::filesystem::path(tmp ? tmp : std::filesystem::temp_directory_path().string()) /
                 ("ingame-prefs-" + game);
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
        std::size_t slash = path.find('/');
        SceneObject* found = Host().GetWorld().FindObject(path.substr(0, slash));
        if (found && slash != std::string::npos) found = found->FindChild(path.substr(slash + 1));
        return found && found->ActiveInHierarchy() ? found->GetComponent<RectElement>() : nullptr;
    }
    // A real click at the middle of the button, as the window reports it.
    void Click(Component* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Object().ActiveInHierarchy()) << button->Object().Name() << " is not shown";
        const RectElement* rect = button->Object().GetComponent<RectElement>();
        const auto corners = rect->WorldCorners();
        const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        const float scale = rect->OwnerCanvas()->ScaleFactor;
        Host().PushClick({centre.x * scale, ScreenHeight - centre.y * scale});
        Frames(2);
    }
    // A part of the screen, in pixels from the top left.
    struct Region {
        int X, Y, Width, Height;
    };
    static constexpr Region Whole{0, 0, ScreenWidth, ScreenHeight};
    static Image Crop(const Image& image, Region r) {
        Image part;
        part.Width = r.Width;
        part.Height = r.Height;
        for (int y = r.Y; y < r.Y + r.Height; ++y)
            part.Pixels.insert(part.Pixels.end(), image.At(r.X, y), image.At(r.X, y) + r.Width * 4);
        return part;
    }
    // The frame as drawn, against its golden picture, within the region that the screen draws alone: the
    // board behind keeps moving on its own clock. A differing picture is written beside the test.
    void ExpectPicture(const std::string& name, Region region = Whole) {
        // Tweens run on the clock: let them finish.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
        while (std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const Image shot = Host().Screenshot();
        const auto golden = Image::ReadFile(std::string(KESTRUNE_GOLDEN_DIR "/") + name + ".png");
        if (!golden) {
            shot.WritePng(name + ".png");
            FAIL() << "no golden picture " << name << ".png; wrote the frame beside the test";
        }
        const Image part = Crop(shot, region);
        const std::size_t different = CountDifferentPixels(Crop(*golden, region), part, 8);
        const std::size_t limit = part.Pixels.size() / 4 / 200;
        if (different > limit) shot.WritePng(name + ".png");
        EXPECT_LE(different, limit) << name;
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
    Host().PushClick({ScreenWidth / 2.0f, ScreenHeight / 2.0f - 30});  // the same tile again lets it go
    Frames(3);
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
    for (int step = 0; step < 3000 && (screen.Panel == EndPanel::None || screen.AttackPanelIsShowing()); ++step) {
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
