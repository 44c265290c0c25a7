// The game scene's driver: it owns the grid controller and the game manager, starts the game once every
// object of the scene is alive, and steps the game manager each frame. See ProgramScenes.h for the order.
#pragma once

#include <memory>

#include "board/GridController.h"
#include "engine/Component.h"
#include "rules/GameManager.h"

namespace Tremvoll::Kestrune::Program {

class GameSceneDriver final : public Engine::Component {
  public:
    GameSceneDriver();
    ~GameSceneDriver() override;

    Logic::GridController& Grid() { return *grid_; }
    Logic::GameManager& Manager() { return *manager_; }

  protected:
    void OnStarted() override;
    void OnFrame() override;

  private:
    std::unique_ptr<Logic::GridController> grid_;
    std::unique_ptr<Logic::GameManager> manager_;
};

}  // namespace Tremvoll::Kestrune::Program
