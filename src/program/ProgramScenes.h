// The four scenes of the game program, registered by number (entry 0, loading 1, main menu 2, game 3).
// Each scene's content is composed by one function below. The main-menu and game scenes hand their content
// to install functions, each in its own file, that the areas owning that content fill in:
//
//   InstallMainMenu(scene, canvas)   MainMenuInstall.cpp      the main menu's screens (a plain list of its
//                                                             buttons until the menus arrive)
//   InstallMapView(scene, grid)      MapViewInstall.cpp       the board: camera, tiles, touch and mouse input
//   InstallInGameScreen(scene)       InGameScreenInstall.cpp  the in-game screen, which registers itself as
//                                                             MainUI and starts the game when asked
//
// The game scene makes the grid controller and the game manager first (GameSceneDriver), then calls
// InstallMapView and InstallInGameScreen; once every object of the scene is alive, the driver asks the game
// manager to start the game (GameManager::Start, which calls MainUI::StartGame) and steps it every frame.
#pragma once

#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectElement.h"

namespace Tremvoll::Kestrune::Logic {
class GridController;
}

namespace Tremvoll::Kestrune::Program {

void RegisterProgramScenes(Engine::World& world);

void BuildEntryScene(Engine::Scene& scene);
void BuildLoadingScene(Engine::Scene& scene);
void BuildMainMenuScene(Engine::Scene& scene);
void BuildGameScene(Engine::Scene& scene);

// Logs "Scene <name> opened" once the scene's objects are alive; every scene's builder calls it first.
void Announce(Engine::Scene& scene);

// Filled in by the areas named above; see their files.
void InstallMainMenu(Engine::Scene& scene, Engine::RectElement& canvas);
void InstallMapView(Engine::Scene& scene, Logic::GridController& grid);
void InstallInGameScreen(Engine::Scene& scene);

}  // namespace Tremvoll::Kestrune::Program
