#include "rules/GameInstance.h"

namespace Tremvoll::Kestrune::Logic {

GameInstance::GameInstance() = default;

GameInstance::~GameInstance() {
    if (&Game::State() == this) Game::RegisterState(nullptr);
}

void GameInstance::Reset() {
    Info = GameInfos::GameInfo();
    GameType.reset();
    MaxRounds = 0;
    CurrentRound = 0;
    CurrentPlayer = nullptr;
    DisplayPlayer = nullptr;
    PlayersToMakeTheirTurn.clear();
    IsFinished = false;
    Players.clear();
}

}  // namespace Tremvoll::Kestrune::Logic
