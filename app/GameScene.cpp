/*
 * Starts the active saved game and builds the scene that plays it. The saved text is handed to the
 * rules first; if it is empty or the rules throw, the failure is logged, reported and followed by
 * a return to the main menu. The scene holds one driver component, which owns the grid and the
 * game manager and passes the scene's start and each frame on to the manager. The map view is
 * given the driver's grid, so the driver is created before it.
 */
#include "GameScene.h"

#include <stdexcept>

#include "ProgramScenes.h"
#include "ProgramUi.h"
#include "core/Log.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "rules/Game.h"
#include "screens/ActiveGameHelper.h"
#include "core/services/Options.h"
#include "shell/AudioPlayer.h"
#include "shell/GraphicManager.h"
#include "shell/GameLoadFailure.h"
#include "shell/LoadingManager.h"

namespace Tremvoll::Kestrune::Program {

using UI::InGame::ActiveGameHelper;

GameSceneDriver::GameSceneDriver()
    : grid_(std::make_unique<Logic::GridController>()), manager_(std::make_unique<Logic::GameManager>()) {}

GameSceneDriver::~GameSceneDriver() = default;

void GameSceneDriver::OnStarted() {
    // The input layer's creation sets its own frame rate; the player's choice holds in every game.
    GraphicManager::SetFramerateMode(Options::FramerateMode());
    manager_->Start();
}

void GameSceneDriver::OnFrame() {
    manager_->Step();
}

void ReturnToMainMenu() {
    Lifecycle::Analytics::AnalyticsManager::GameLeave(ActiveGameHelper::ActiveSlot());
    if (Audio::AudioPlayer* audio = Audio::AudioPlayer::Instance()) audio->StopSoundScape();
    Audio::AudioManager::SetMusic(Audio::AudioId::MainMenuMusic);
    Lifecycle::LoadingManager::Load(Lifecycle::Scene::MainMenu, false);
}

namespace {

void FailStart(const std::exception& error) {
    Log().error("Failed to load game: {}", error.what());
    Lifecycle::Analytics::AnalyticsManager::ErrorGameLoad(error);
    // Reported before the menu loads, because InstallMainMenu takes the report while it builds and
    // shows the notice from it.
    Lifecycle::GameLoadFailure::Report();
    ReturnToMainMenu();
}

}  // namespace

bool StartActiveGameOrReturn() {
    const std::string text = ActiveGameHelper::Get();
    // An empty text is turned into an exception of its own, so that both kinds of failure leave
    // through FailStart and the caller sees the same false.
    if (text.empty()) {
        FailStart(std::runtime_error("activeGame is null"));
        return false;
    }
    try {
        Logic::Game::Start(text);
        return true;
    } catch (const std::exception& error) {
        FailStart(error);
        return false;
    }
}

void BuildGameScene(Engine::Scene& scene) {
    Announce(scene);
    Engine::SceneObject& game = scene.CreateObject("GameManager");
    GameSceneDriver& driver = game.AddComponent<GameSceneDriver>();
    InstallMapView(scene, driver.Grid());
    InstallInGameScreen(scene);
}

}  // namespace Tremvoll::Kestrune::Program
