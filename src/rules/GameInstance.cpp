#include "rules/GameInstance.h"

#include "board/ScreenHooks.h"
#include "board/TileInfo.h"
#include "rules/ActionProvider.h"

namespace Tremvoll::Kestrune::Logic {

// Saved construction sites name their action; the tiles find it in the registry.
GameInstance::GameInstance() {
    TileInfo::SetConstructionActionLookup(&Actions::ActionProvider::TryGet);
}

GameInstance::~GameInstance() {
    if (&Game::State() == this) Game::RegisterState(nullptr);
}

void GameInstance::Reset() {
    Info = GameInfos::GameInfo();
    GameType.reset();
    Stats.reset();
    MaxRounds = 0;
    CurrentRound = 0;
    CurrentPlayer = nullptr;
    DisplayPlayer = nullptr;
    PlayersToMakeTheirTurn.clear();
    IsFinished = false;
    Players.clear();
}

bool GameInstance::OnTerritoryUpdated() {
    return GameType && GameType->OnTerritoryUpdated();
}

bool GameInstance::OnPlayerDefeated(Player& player) {
    return GameType && GameType->OnPlayerDefeated(player);
}

void GameInstance::EndGame() {
    if (IsFinished) return;
    IsFinished = true;
    if (GameType) GameType->GenerateResult();
    GameEnded.Raise(*this);
}

std::optional<ResourcesAmount> GameInstance::ConstructionCost(Actions::ActionId id) const {
    const Actions::ActionBase* action = Actions::ActionProvider::TryGet(id);
    if (!action) return std::nullopt;
    return action->GetCost(nullptr);
}

void GameInstance::SetupCamera() const {
    UI::InGame::ScreenHooks::Current().SetupCamera(Info.Biome);
}

void GameInstance::SetupSoundScape() const {
    UI::InGame::ScreenHooks::Current().SetupSoundScape(Info.Biome);
}

}  // namespace Tremvoll::Kestrune::Logic
