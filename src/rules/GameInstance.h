// One running game: its description, game type, players, turn queue, round, generator and statistics, and
// the cycle of rounds and turns that moves it forward, the turn economy, the execution of posted actions and
// the saved-game text.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/AvailableActionsList.h"
#include "board/BoardRecord.h"
#include "board/GameState.h"
#include "board/StatsInfo.h"
#include "core/Event.h"
#include "rules/ExtendedGameInfo.h"
#include "rules/GameInfo.h"
#include "rules/GameType.h"

namespace Tremvoll::Kestrune::Logic {

class TileInfo;

namespace Actions {
struct ActionInfo;
}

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

    // Starts a new game from a description's text or resumes a saved one. Text that is no JSON object, a
    // seat type or persona the description cannot have: DataFormatError "Invalid data"; a description of a
    // newer release: DataFormatError "Incompatible data"; a saved game that lacks what it needs fails as its
    // reader reports. Without a registered grid controller the instance makes one of its own.
    void Start(std::string_view text);
    // Ends the current player's turn and leads into the next turn, round or the end of the game.
    void EndTurn();
    // The game type's end tests; without a game type nothing ends.
    bool OnTerritoryUpdated() override;
    bool OnPlayerDefeated(Player& player) override;
    // Marks the game finished, has the game type rank the players, raises GameEnded and saves the final
    // state through the in-game screen. A game ends once: an end asked for again does nothing.
    void EndGame() override;
    std::optional<ResourcesAmount> ConstructionCost(Actions::ActionId id) const override;
    // Unused by the game itself; kept for tools.
    void EndAfterThisTurn();
    void EndAfterThisRound();
    void EndImmediately();

    void UpdateFloatingInfo();
    // Territory buildings and catapults only: after attacks and when the selected tile changes.
    void UpdateMilitaryFloatingInfo();
    void UpdateStats();
    // Local, Network or the computer players' controller; any other type throws DataFormatError.
    static std::unique_ptr<PlayerController> GetPlayerController(GameInfos::PlayerType playerType);

    // The turn economy.
    void DoGains(Player& player);
    void ApplyGains(Player& player);
    void DoProgress(Player& player);
    void DistributeSoldiers(Player& player);
    void DoTileTrainingProgress(TileInfo& tile);
    void DoTileConstructionProgress(TileInfo& tile);
    void DoExtraConstructionProgress(Player& player);
    void DoPostTurn(Player& player);
    // For the current player.
    void UpdateTroopDistribution();
    void DiscoverArea(TileInfo& tile, int range, Player* player);

    // Carries out one posted action for the current player; an action that throws is logged as "Failed to
    // execute action" and the game goes on.
    void ExecuteAction(Actions::ActionId action, Actions::ActionInfo* actionInfo);
    // What the current player is offered on the tile (none: only the end of the turn).
    AvailableActionsList GetAvailableActions(TileInfo* tile);

    // The saved-game text; sets the description's CreatorVersion to this release's first.
    std::string Serialize();
    // The short form of a game not yet started: version, time of change and description only.
    std::string SerializeEmpty();
    // The summary of a stored game; never throws.
    static GameInfos::ExtendedGameInfo ReadExtendedGameInfo(std::string_view text, std::string id);

    Logic::Biome Biome() const override { return Info.Biome; }

    // Let the game scene set its light and ambient sound for the game's biome.
    void SetupCamera() const;
    void SetupSoundScape() const;
    // Gives every player without a camera state one over its first headquarters.
    void InitializeUiInfo();

  private:
    void ModifyPlayersForMultiplayerGame(GameInfos::GameInfo& info);
    void CreatePlayers();
    // The saved text as values. Where its tiles have the layout this release writes they are read into
    // `board` instead (`tilesRead`), and the tree holds an empty list for them; otherwise the tree is whole.
    static DataValue ReadSavedGame(std::string_view text, BoardRecord& board, bool& tilesRead);
    // The references of a saved game checked against its `seats`, before anything of the running game
    // changes; throws DataFormatError. A board read from `text` is checked in the value model's words.
    static void CheckSavedGame(const DataContainer& values, const BoardRecord* board, std::size_t seats,
                               std::string_view text);
    void ResumeGame(const DataContainer& values, const BoardRecord* board);
    void NewGame();
    void InitPlayers();
    void StartGame();
    void StartRound();
    void StartTurn();
    void EndRound();
    void ResumeTurn();
    void MakeStats();
    void SetCurrentController(Player& player);
    void DoTileCompletion(TileInfo& tile, const Tiles::TileType& type);
    std::vector<TileInfo*> TilesOf(const Player& player);
    Logic::GridController& Board();

    // The grid controller of a start without a registered one (tools and tests).
    std::unique_ptr<Logic::GridController> ownGridController_;
    // The tiles of the save being started; kept with their room for the next one.
    BoardRecord readBoard_;
};

}  // namespace Tremvoll::Kestrune::Logic
