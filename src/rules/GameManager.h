// Moves the running game forward: on every frame it asks the current player's controller to act and
// executes at most one posted action. A plain object; the host (the game scene, a tool, a test) makes one and
// calls Step() once per frame.
#pragma once

namespace Tremvoll::Kestrune::Logic {

class PlayerController;

class GameManager {
  public:
    // The first manager made registers itself as the instance; a second one made while it lives does not.
    GameManager();
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // The registered manager, or none.
    static GameManager* Instance();

    // The controller of the player whose turn it is; written by the turn cycle. Null until a turn starts.
    PlayerController* CurrentController = nullptr;

    // The game scene's start: reports the game to analytics and lets the in-game screen start it.
    void Start();
    // One frame.
    void Step();

  private:
    bool firstFrame_ = true;
};

}  // namespace Tremvoll::Kestrune::Logic
