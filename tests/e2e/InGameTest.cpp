// The game program in process on prepared games, driven by clicks pushed through the window: a person
// against an attacking computer plays to the end screen and its statistics; two people pass the device.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "GameProgram.h"
#include "engine/Host.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectElement.h"
#include "rules/Game.h"
#include "screens/ingame/InGameScreen.h"

namespace Tremvoll::Kestrune::UI::InGame {
namespace {

using namespace Engine;

constexpr int Width = 1280;
constexpr int Height = 720;

class InGameTest : public ::testing::Test {
  protected:
    void Open(const std::string& game) {
        Program::ProgramOptions options;
        options.LoadFile = std::string(KESTRUNE_E2E_GAMES_DIR "/") + game;
        options.Width = Width;
        options.Height = Height;
        options.Frames = 0;
        std::string error;
        program_ = Program::GameProgram::Create(options, error);
        if (!program_) GTEST_SKIP() << "no window: " << error;
        for (int frame = 0; frame < 200 && !Screen(); ++frame) ASSERT_TRUE(Host().RunFrame());
        ASSERT_NE(Screen(), nullptr) << "the game scene never opened";
        Frames(5);
    }
    void TearDown() override { program_.reset(); }

    Engine::Host& Host() { return program_->GetHost(); }
    InGameScreen* Screen() {
        SceneObject* root = Host().GetWorld().FindObject("MainUIRoot");
        return root ? root->GetComponent<InGameScreen>() : nullptr;
    }
    InGameController& Controller() { return Screen()->Controller(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(Host().RunFrame());
    }
    // A real click at the middle of the button, as the window reports it.
    void Click(Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Object().ActiveInHierarchy()) << button->Object().Name() << " is not shown";
        const RectElement* rect = button->Object().GetComponent<RectElement>();
        const auto corners = rect->WorldCorners();
        const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        const float scale = rect->OwnerCanvas()->ScaleFactor;
        Host().PushClick({centre.x * scale, Height - centre.y * scale});
        Frames(2);
    }
    // The frame as drawn, against its golden picture; a differing picture is written beside the test.
    void ExpectPicture(const std::string& name) {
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
        const std::size_t different = CountDifferentPixels(*golden, shot, 8);
        const std::size_t limit = shot.Pixels.size() / 4 / 200;
        if (different > limit) shot.WritePng(name + ".png");
        EXPECT_LE(different, limit) << name;
    }

    std::unique_ptr<Program::GameProgram> program_;
};

TEST_F(InGameTest, APersonPlaysAgainstAnAttackingComputerToTheStatistics) {
    Open("local-against-attacker.json");
    InGameController& screen = Controller();
    EXPECT_EQ(screen.State.UiLayout, MainUiLayout::LocalTurn);
    EXPECT_EQ(screen.State.DisplayPlayer(), Logic::Game::Players().at(0).get());
    ExpectPicture("ingame-hud");

    int reports = 0;
    bool watchedComputer = false;
    // The attack that defeats the person ends the game; its report shows over the end screen.
    for (int step = 0; step < 3000 && (screen.Panel == EndPanel::None || screen.AttackPanelIsShowing()); ++step) {
        if (screen.AttackPanelIsShowing()) {
            if (reports++ == 0) ExpectPicture("ingame-attack-report");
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
    ExpectPicture("ingame-end-screen");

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
