/*
 * Builds the game scene and drives the game's logic from the engine's callbacks. The driver
 * component owns the grid and the manager, starts the manager when the scene object starts and
 * steps it on each frame callback.
 */
#include "program/GameScene.h"

#include "program/ProgramScenes.h"
#include "core/services/Options.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "shell/GraphicManager.h"

namespace Tremvoll::Kestrune::Program {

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

void BuildGameScene(Engine::Scene& scene) {
    Announce(scene);
    Engine::SceneObject& game = scene.CreateObject("GameManager");
    // The driver comes before the map view, which is handed the driver's grid; the constructor
    // makes that grid, so it exists before OnStarted runs.
    GameSceneDriver& driver = game.AddComponent<GameSceneDriver>();
    InstallMapView(scene, driver.Grid());
    InstallInGameScreen(scene);
}

}  // namespace Tremvoll::Kestrune::Program
