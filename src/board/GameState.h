// The running game as the board sees it: seats, whose turn it is, whose view is shown, the round, the game's
// generator and the grid controller. The turn engine's GameInstance is a GameState and registers the one
// running instance here, so board code asks Game::CurrentPlayer() and friends without reaching up into rules.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/Biome.h"
#include "board/OwnedTiles.h"
#include "board/Player.h"
#include "board/ResourcesAmount.h"
#include "board/SerializableRandom.h"
#include "core/ids/ActionId.h"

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
    // Each seat's tiles in board order, swept once per change of owners.
    Logic::OwnedTiles OwnedTiles;

    // The first seat played by a person on this device, or null.
    Player* FirstLocalPlayer() const;

    // The biome of the game's description; the turn engine's instance answers from it.
    virtual Logic::Biome Biome() const { return Logic::Biome::Lush; }
    // The game type's end tests and the end of the game belong to the turn engine, whose instance answers
    // them; a state without a game type never ends.
    virtual bool OnTerritoryUpdated() { return false; }
    virtual bool OnPlayerDefeated(Player& /*player*/) { return false; }
    virtual void EndGame() {}
    // The full cost of a registered action, asked without a tile, as refunds need it; none for an id
    // without an action. The turn engine's instance asks the action registry.
    virtual std::optional<ResourcesAmount> ConstructionCost(Actions::ActionId /*id*/) const {
        return std::nullopt;
    }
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
// Ends the running game; a game ends once, so a second end does nothing.
void EndGame();
// Refreshes the floating information of every tile; nothing without a board.
void UpdateFloatingInfo();

}  // namespace Game
}  // namespace Tremvoll::Kestrune::Logic
