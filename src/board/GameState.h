// The running game as the board sees it: seats, whose turn it is, whose view is shown, the round, the game's
// generator and the grid controller. The turn engine's GameInstance is a GameState and registers the one
// running instance here, so board code asks Game::CurrentPlayer() and friends without reaching up into rules.
#pragma once

#include <memory>
#include <vector>

#include "board/Biome.h"
#include "board/Player.h"
#include "board/SerializableRandom.h"

namespace Tremvoll::Kestrune::Logic {

class GridController;

class GameState {
  public:
    GameState() = default;
    virtual ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // Seat order; Player::Index equals the position.
    std::vector<std::unique_ptr<Player>> Players;
    Player* CurrentPlayer = nullptr;
    Player* DisplayPlayer = nullptr;
    int CurrentRound = 0;
    SerializableRandom Random;
    // The game scene's board component; not owned.
    Logic::GridController* GridController = nullptr;

    // The first seat played by a person on this device, or null.
    Player* FirstLocalPlayer() const;

    // The biome of the game's description; the turn engine's instance answers from it.
    virtual Logic::Biome Biome() const { return Logic::Biome::Lush; }
};

namespace Game {

// The registered running game, or an empty stand-in while none is registered (no players, round 0).
GameState& State();
// Makes `state` the running game for board code (null unregisters). A grid controller that registered itself
// while no game was registered moves over to the new state.
void RegisterState(GameState* state);

Player* CurrentPlayer();
Player* DisplayPlayer();
void SetDisplayPlayer(Player* player);
const std::vector<std::unique_ptr<Player>>& Players();
// The player at a seat index, or null when the game has no such seat.
Player* PlayerAt(long long index);
int CurrentRound();
SerializableRandom& Random();
Logic::GridController* GridController();
void SetGridController(Logic::GridController* controller);

}  // namespace Game
}  // namespace Tremvoll::Kestrune::Logic
