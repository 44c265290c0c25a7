// One running game: its description, game type, players, turn queue, round and generator. The turn cycle
// that moves it forward comes with the turn engine; here it is the state and its events.
#pragma once

#include <memory>
#include <vector>

#include "board/GameState.h"
#include "board/StatsInfo.h"
#include "core/Event.h"
#include "rules/GameInfo.h"
#include "rules/GameType.h"

namespace Tremvoll::Kestrune::Logic {

class GameInstance : public GameState {
  public:
    GameInstance();
    ~GameInstance() override;

    GameInfos::GameInfo Info;
    std::unique_ptr<GameInfos::GameTypes::GameType> GameType;
    // Made when a game starts; refers to the players.
    std::unique_ptr<Data::Stats::StatsInfo> Stats;
    // Copied from the game type at start; 0 or below means no limit.
    int MaxRounds = 0;
    // The queue of the current round, the current player first; holds defeated players too.
    std::vector<Player*> PlayersToMakeTheirTurn;
    bool IsFinished = false;

    // Raised with the instance as sender.
    Event<GameInstance&> TurnStarted;
    Event<GameInstance&> RoundStarted;
    Event<GameInstance&> GameStarted;
    Event<GameInstance&> GameEnded;

    // Back to the state of a new instance: no description, no game type, no players, round 0. The generator
    // and the registered grid controller stay, as they do when a game starts.
    void Reset();

    Logic::Biome Biome() const override { return Info.Biome; }
    // The game type's end tests; without a game type nothing ends.
    bool OnTerritoryUpdated() override;
    bool OnPlayerDefeated(Player& player) override;
    // Marks the game finished, has the game type rank the players and raises GameEnded. A game ends once: an
    // end asked for again, as a nested territory update or a defeat followed by its territory update do
    // within one action, does nothing.
    void EndGame() override;
    std::optional<ResourcesAmount> ConstructionCost(Actions::ActionId id) const override;

    // Let the game scene set its light and ambient sound for the game's biome.
    void SetupCamera() const;
    void SetupSoundScape() const;
};

}  // namespace Tremvoll::Kestrune::Logic
