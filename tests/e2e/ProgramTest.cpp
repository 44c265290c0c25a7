// The game program driven in-process, as the menus would: a campaign game opened from its slot.
#include <gtest/gtest.h>

#include <cstdlib>

#include "program/GameProgram.h"
#include "campaign/CampaignHelper.h"
#include "campaign/StoryEvent.h"
#include "campaign/StoryEventCheck.h"
#include "core/services/SettingsService.h"
#include "rules/GameInstance.h"
#include "screens/ActiveGameHelper.h"
#include "engine/Scene.h"
#include "rules/CampaignGameType.h"
#include "rules/Game.h"
#include "shell/Scene.h"

namespace Tremvoll::Kestrune::Program {
namespace {

// Runs the program from its main menu into a campaign game and hands the same story event to the
// check twice, expecting one record of it. The game travels through the settings: it is saved as
// text under the campaign slot and loaded by the slot's name. Each stage waits for its scene,
// since the event check needs the running game's type.
TEST(Program, AStoryEventOfACampaignGameShowsInTheGameSceneAndIsRecordedOnce) {
    // The process id keeps runs side by side from sharing preferences; /tmp serves when the test
    // runner names no directory.
    const std::string prefs = std::string(std::getenv("TEST_TMPDIR") ? std::getenv("TEST_TMPDIR") : "/tmp") +
                              "/program-campaign-" + std::to_string(::getpid());
    // Set before the program is created, so that it starts with this path; the 1 replaces a value
    // already in the environment.
    setenv("KESTRUNE_PREF_PATH", prefs.c_str(), 1);
    ProgramOptions options;
    options.Width = 640;
    options.Height = 360;
    options.Frames = 0;  // unpaced
    std::string error;
    auto program = GameProgram::Create(options, error);
    if (!program) GTEST_SKIP() << "no window: " << error;
    Engine::World& world = program->GetHost().GetWorld();
    // Gives up after 60 frames, so a scene that never comes fails the test instead of hanging it.
    // The scene is compared again after the loop, which also accepts a change made by the last
    // frame.
    auto runUntil = [&](Lifecycle::Scene scene) {
        for (int frame = 0; frame < 60 && world.ActiveScene().Number() != static_cast<int>(scene); ++frame)
            program->GetHost().RunFrame();
        return world.ActiveScene().Number() == static_cast<int>(scene);
    };
    ASSERT_TRUE(runUntil(Lifecycle::Scene::MainMenu));

    // A campaign game in the campaign slot, opened as the campaign menu opens it.
    Logic::GameInfos::GameInfo info;
    info.GameType = Logic::GameInfos::GameTypeId::Campaign;
    info.MapType = Logic::GameMapType::Plains;
    info.MapSize = Logic::GameMapSize::Tiny;
    info.RandomSeed = 5;
    for (int seat = 0; seat < 2; ++seat) {
        Logic::GameInfos::PlayerInfo player;
        player.PlayerType = seat == 0 ? Logic::GameInfos::PlayerType::Local : Logic::GameInfos::PlayerType::Ai;
        player.AiPersona = Logic::Ai::PersonaId::BalancedAverage;
        player.Name = "Seat " + std::to_string(seat);
        player.PlayerColor = static_cast<Logic::PlayerColor>(seat);
        info.Players.push_back(player);
    }
    Logic::GameInstance menu;
    menu.Info = info;
    // Has to come before the load, which is given only the slot's name.
    SettingsService::Current().SetString(Logic::Campaign::CampaignHelper::CampaignSlot, menu.SerializeEmpty());
    UI::InGame::ActiveGameHelper::LoadGame(Logic::Campaign::CampaignHelper::CampaignSlot);
    ASSERT_TRUE(runUntil(Lifecycle::Scene::Game));
    for (int frame = 0; frame < 5; ++frame) program->GetHost().RunFrame();
    auto* campaign = dynamic_cast<Logic::GameInfos::GameTypes::CampaignGameType*>(Logic::Game::GameType());
    // The cast gives null for any other game type, and the checks below dereference the pointer.
    ASSERT_NE(campaign, nullptr);

    auto event = std::make_shared<Logic::Campaign::Events::RoundReachedEvent>();
    event->Id = "LEAD_IN";
    event->Round = 1;
    event->Title = UI::Strings::StringId::CampaignChapter1LeadInTitle;
    event->Text = UI::Strings::StringId::CampaignChapter1LeadIn;
    Logic::Campaign::StoryEventCheck::CheckEvents(*campaign, {event});
    EXPECT_EQ(campaign->EventsShown, std::vector<std::string>{"LEAD_IN"});
    // The same event again: its id is already listed, so the count stays at 1.
    Logic::Campaign::StoryEventCheck::CheckEvents(*campaign, {event});
    EXPECT_EQ(campaign->EventsShown.size(), 1u);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Program
