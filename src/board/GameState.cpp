#include "board/GameState.h"

#include "board/GridController.h"

namespace Tremvoll::Kestrune::Logic {

GameState::~GameState() = default;

Player* GameState::FirstLocalPlayer() const {
    for (const auto& player : Players)
        if (player->Controller && player->Controller->Type() == "Local") return player.get();
    return nullptr;
}

namespace Game {
namespace {

GameState& StandIn() {
    static GameState standIn;
    return standIn;
}

// Returns a reference to the pointer itself, so that RegisterState can assign through it.
GameState*& Registered() {
    static GameState* registered = nullptr;
    return registered;
}

}  // namespace

GameState& State() {
    return Registered() ? *Registered() : StandIn();
}

void RegisterState(GameState* state) {
    Registered() = state;
    if (state && !state->GridController) {
        state->GridController = StandIn().GridController;
        StandIn().GridController = nullptr;
    }
}

Player* CurrentPlayer() {
    return State().CurrentPlayer;
}
Player* DisplayPlayer() {
    return State().DisplayPlayer;
}
void SetDisplayPlayer(Player* player) {
    State().DisplayPlayer = player;
}
const std::vector<std::unique_ptr<Player>>& Players() {
    return State().Players;
}

Player* PlayerAt(long long index) {
    const auto& players = Players();
    // Tested before the cast, which would turn -1 into a huge index; with four seats, 0 to 3 pass
    // and 4 gives null.
    if (index < 0 || index >= static_cast<long long>(players.size())) return nullptr;
    return players[static_cast<std::size_t>(index)].get();
}

int CurrentRound() {
    return State().CurrentRound;
}
SerializableRandom& Random() {
    return State().Random;
}
Logic::GridController* GridController() {
    return State().GridController;
}
void SetGridController(Logic::GridController* controller) {
    State().GridController = controller;
}
void EndGame() {
    State().EndGame();
}

void UpdateFloatingInfo() {
    const Logic::GridController* controller = GridController();
    if (!controller || !controller->Grid()) return;
    TileInfo::UpdateInfo(controller->Grid()->Tiles());
}

}  // namespace Game
}  // namespace Tremvoll::Kestrune::Logic
