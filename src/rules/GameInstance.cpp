/*
 * Runs one game from its text to its result. Start checks a description or a save, builds the
 * players and goes on to NewGame or ResumeGame, which set up board, statistics and camera. From
 * there StartRound fills the queue, StartTurn serves its front, EndTurn removes it, and EndRound
 * opens another round or calls EndGame. CurrentPlayer, DisplayPlayer and the queue hold plain
 * pointers to objects owned by Players, so they must be dropped whenever the players are.
 * StartRound also needs Stats to exist.
 */
#include "rules/GameInstance.h"

#include <exception>
#include <limits>

#include "board/GridController.h"
#include "board/MainUI.h"
#include "board/MigrationHelper.h"
#include "board/ScreenHooks.h"
#include "board/TileInfo.h"
#include "board/TileType.h"
#include "core/DataFormatError.h"
#include "core/Json.h"
#include "core/services/AudioManager.h"
#include "rules/ActionProvider.h"
#include "rules/BuffManager.h"
#include "rules/CampaignGameType.h"
#include "rules/ComputerPlayerController.h"
#include "rules/GameManager.h"
#include "rules/GuideHooks.h"
#include "rules/LocalPlayerController.h"
#include "rules/NetworkPlayerController.h"
#include "rules/OnlineHooks.h"

namespace Tremvoll::Kestrune::Logic {

using GameInfos::PlayerType;

namespace {
// How many tiles ahead the board's refresh of the floating information asks for a tile's memory.
constexpr std::size_t FloatingInfoAhead = 6;
}  // namespace

std::unique_ptr<GameInfos::GameTypes::GameType> MakeGameType(GameInfos::GameTypeId id, bool otherIsFixed);

GameInstance::GameInstance() {
    Actions::ActionProvider::InstallBoardLookups();
}

// Unregisters this instance only while it is still the registered state, so a successor stays in
// place. The board pointer is cleared only when it names the board owned here.
GameInstance::~GameInstance() {
    if (&Game::State() == this) Game::RegisterState(nullptr);
    if (GridController == ownGridController_.get()) GridController = nullptr;
}

// Goes back to having no game. The player pointers and the queue are emptied before Players
// destroys what they point at. Random and the board controller are kept.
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
    OwnedTiles.Forget();
}

// Returns the controller in place or makes one on first need. The second check covers a new
// controller that did not register with this instance, so the dereference below never meets null.
Logic::GridController& GameInstance::Board() {
    if (!GridController) {
        // The grid controller registers itself with the running game, which is this instance at a start.
        ownGridController_ = std::make_unique<Logic::GridController>();
        if (!GridController) GridController = ownGridController_.get();
    }
    return *GridController;
}

void GameInstance::Start(std::string_view text) {
    // Everything that can refuse the text runs before the running game is touched: a refused save leaves
    // the game that was being played as it was.
    bool tilesRead = false;
    // tilesRead tells whether the tiles went into readBoard_ instead of the parsed value. Because
    // readBoard_ is a member, the pointer to it stays valid through ResumeGame.
    DataValue parsed = ReadSavedGame(text, readBoard_, tilesRead);
    const BoardRecord* board = tilesRead ? &readBoard_ : nullptr;
    DataContainer* values = parsed.AsContainer();
    if (!values) throw DataFormatError("Invalid data");
    // Has to come before the first key is read, because the reads below expect the current layout.
    Data::MigrationHelper::EnsureCurrentVersion(*values);
    std::optional<SerializableRandom> random;
    if (values->Contains("Random")) random = values->GetFromText<SerializableRandom>("Random");
    GameInfos::GameInfo info;
    info.Deserialize(values->GetContainer("GameInfo"));
    if (info.CreatorVersion >= 200) throw DataFormatError("Incompatible data");
    // Nobody could take the first turn; the turn cycle would start on an empty queue.
    if (info.Players.empty()) throw DataFormatError("Invalid data");
    std::unique_ptr<GameInfos::GameTypes::GameType> gameType = MakeGameType(info.GameType, true);
    if (values->Contains("GameTypeState")) gameType->Deserialize(values->GetContainer("GameTypeState"));
    ModifyPlayersForMultiplayerGame(info);
    // The CurrentRound key is what tells a saved game from a bare description.
    const bool resume = values->Contains("CurrentRound");
    try {
        if (resume)
            CheckSavedGame(*values, board, info.Players.size(), text);
        else
            info.CheckPersonasForNewGame();
    } catch (const DataFormatError&) {
        // The outer error carries one plain message, while the nested one keeps the exact cause,
        // such as the seat that names no persona.
        std::throw_with_nested(DataFormatError("Invalid data"));
    }

    // The old game's controllers go with its players: the manager must not ask them again.
    if (GameManager* manager = GameManager::Instance()) manager->CurrentController = nullptr;
    Buffs::BuffManager::Reset();
    Guide::GuideHooks::Instance().SetIsActive(false);
    Stats.reset();
    CurrentPlayer = nullptr;
    DisplayPlayer = nullptr;
    PlayersToMakeTheirTurn.clear();
    Players.clear();
    OwnedTiles.Forget();
    // Matters to a resumed game only; NewGame replaces it with a generator made from the seed.
    if (random) Random = *random;
    Info = std::move(info);
    GameType = std::move(gameType);
    MaxRounds = GameType->MaxRounds();
    CurrentRound = 0;
    CreatePlayers();
    // The players exist by now, so an activation can name them, and neither branch below has set
    // up its board yet.
    GameType->BeforeGameActivation();
    if (resume)
        ResumeGame(*values, board);
    else
        NewGame();
}

// Makes the seats fit this device, since the stored types may come from another one. With 9 signed
// in, seats Local (7), Network (9) and Ai become Network, Local and Ai. A game without a network
// seat returns early and needs no sign-in.
void GameInstance::ModifyPlayersForMultiplayerGame(GameInfos::GameInfo& info) {
    bool online = false;
    for (const auto& seat : info.Players) online = online || seat.PlayerType == PlayerType::Network;
    if (!online) return;
    const std::optional<std::int64_t> me = Online::OnlineHooks::Current().SignedInOnlineId();
    if (!me) throw std::runtime_error("An online game needs the signed-in profile");
    for (auto& seat : info.Players) {
        if (seat.PlayerType != PlayerType::Local && seat.PlayerType != PlayerType::Network) continue;
        seat.PlayerType = seat.OnlineUserId == *me ? PlayerType::Local : PlayerType::Network;
    }
}

std::unique_ptr<PlayerController> GameInstance::GetPlayerController(PlayerType playerType) {
    switch (playerType) {
        case PlayerType::Ai:
            return ComputerPlayerController::Create();
        case PlayerType::Local:
            return std::make_unique<LocalPlayerController>();
        case PlayerType::Network:
            return std::make_unique<NetworkPlayerController>();
    }
    // Reached when the value matches none of the three cases.
    throw DataFormatError("Invalid data");
}

// Makes one player per seat in seat order, so Index equals the position in Players. The saved
// queue is matched by that number.
void GameInstance::CreatePlayers() {
    for (std::size_t i = 0; i < Info.Players.size(); ++i) {
        const GameInfos::PlayerInfo& seat = Info.Players[i];
        auto player = std::make_unique<Player>();
        player->Controller = GetPlayerController(seat.PlayerType);
        if (auto* computer = dynamic_cast<ComputerPlayerController*>(player->Controller.get()))
            computer->Persona = seat.AiPersona;
        player->Controller->Name = seat.Name;
        player->Controller->PassedControl = true;
        player->Color = seat.PlayerColor;
        player->Index = static_cast<int>(i);
        player->Tribe = seat.Tribe;
        if (Info.UnlockResearch)
            for (const auto& [technology, name] : EnumTable<Research::TechnologyId>::Members)
                player->Researched.Set(technology, true);
        Players.push_back(std::move(player));
    }
}

namespace {

// The player whose view is shown. A game of computer or remote players alone falls back to the
// first seat.
Player* FirstLocalOrFirst(const std::vector<std::unique_ptr<Player>>& players) {
    for (const auto& player : players)
        if (dynamic_cast<const LocalPlayerController*>(player->Controller.get())) return player.get();
    return players.empty() ? nullptr : players.front().get();
}

Player& PlayerAtPosition(const std::vector<std::unique_ptr<Player>>& players, std::int64_t position,
                         std::string_view key) {
    // With three players, positions 0 to 2 pass, while -1 and 3 throw with the key in the message.
    if (position < 0 || position >= static_cast<std::int64_t>(players.size()))
        throw DataFormatError(std::string(key) + ": no seat " + std::to_string(position));
    return *players[static_cast<std::size_t>(position)];
}

}  // namespace

void GameInstance::MakeStats() {
    Stats = std::make_unique<Data::Stats::StatsInfo>(Players, [this]() -> const std::vector<TileInfo*>& {
        // The function returns a reference, so the empty case needs a list that outlives the call.
        // The grid is looked up on each call, so a replaced one is picked up.
        static const std::vector<TileInfo*> none;
        return GridController && GridController->Grid() ? GridController->Grid()->Tiles() : none;
    });
}

// Lays the saved state over the new players from CreatePlayers: turn order and player values
// first, then the board, whose tiles refer to the players, then statistics, guide and screen.
void GameInstance::ResumeGame(const DataContainer& values, const BoardRecord* board) {
    CurrentRound = values.GetInt("CurrentRound");
    CurrentPlayer = &PlayerAtPosition(Players, values.GetInt("CurrentPlayer"), "CurrentPlayer");
    for (const int index : values.GetListOfBaseType<int>("PlayersToMakeTheirTurn")) {
        Player* found = nullptr;
        for (const auto& player : Players)
            if (player->Index == index) {
                found = player.get();
                break;
            }
        // An unknown seat throws rather than being skipped, since dropping it would silently cost
        // that player the turn.
        if (!found) throw DataFormatError("PlayersToMakeTheirTurn: no seat " + std::to_string(index));
        PlayersToMakeTheirTurn.push_back(found);
    }
    IsFinished = values.GetBool("IsFinished", false);
    // CurrentPlayer and the queue already point at these players, so the values must be read into
    // the existing objects.
    values.FillListOf("PlayerInfo", Players);
    DisplayPlayer = FirstLocalOrFirst(Players);

    const DataContainer& gridValues = values.GetContainer("GridInfo");
    if (board) {
        Board().RestoreGrid(*board, gridValues.GetInt("Columns"), gridValues.GetInt("Rows"), Players);
    } else {
        auto grid = std::make_unique<MapGrid>();
        // A board of the present one's size is copied into it, so it needs no corners or edges of its own.
        const MapGrid* present = Board().Grid();
        grid->Deserialize(gridValues, present && gridValues.GetInt("Columns", -1) == present->Columns() &&
                                          gridValues.GetInt("Rows", -1) == present->Rows());
        Board().CreateGrid(std::move(grid));
    }
    // The total is not saved: it is what starting the construction gave. A board restored from its records
    // has it from its types already.
    if (!board)
        for (TileInfo* tile : GridController->Grid()->Tiles())
            if (tile->RemainingWork() > Decimal(0) && tile->TileType())
                tile->SetTotalWork(Decimal(tile->TileType()->ConstructionWork) * Decimal(1, 1));

    MakeStats();
    if (values.Contains("Stats")) Stats->Deserialize(values.GetContainer("Stats"));
    // A saved guide wins. Without one, the chapter's guide starts only for a campaign still in
    // round 1.
    Guide::GuideHooks& guide = Guide::GuideHooks::Instance();
    if (values.Contains("Guide"))
        guide.Set(values.GetContainer("Guide"));
    else if (const auto* campaign =
                 dynamic_cast<const GameInfos::GameTypes::CampaignGameType*>(GameType.get());
             campaign && CurrentRound == 1)
        guide.InitForChapter(campaign->Chapter);

    InitializeUiInfo();
    SetupCamera();
    SetupSoundScape();
    GridController->UpdateOwnership();
    GridController->UpdatePopulation();
    // A finished game goes to its result; its queue may be empty when it ended with a round. A resumed turn
    // shows the board itself.
    if (IsFinished)
        UpdateFloatingInfo();
    else
        ResumeTurn();
}

void GameInstance::NewGame() {
    // Seeded before the board is made, because CreateGrid draws from this generator and the map
    // should follow the description's seed.
    Random = SerializableRandom(Info.RandomSeed);
    InitPlayers();
    IsFinished = false;
    DisplayPlayer = FirstLocalOrFirst(Players);
    Board().CreateGrid(Info.MapType, Info.MapSize, 1.0f, Random, Players, Info.RevealMap);
    MakeStats();
    InitializeUiInfo();
    SetupCamera();
    SetupSoundScape();
    UpdateFloatingInfo();
    StartGame();
}

void GameInstance::InitPlayers() {
    for (const auto& player : Players) {
        ResourcesAmount start;
        start.Food = 20;
        start.Wood = 10;
        player->SetResourcesAmount(start);
        player->Controller->PassedControl = true;
    }
}

void GameInstance::StartGame() {
    // Raised while CurrentRound is still 0; StartRound then raises it to 1.
    GameStarted.Raise(*this);
    StartRound();
}

void GameInstance::StartRound() {
    ++CurrentRound;
    PlayersToMakeTheirTurn.clear();
    // Defeated players are queued as well; StartTurn records their statistics and passes over
    // them.
    for (const auto& player : Players) PlayersToMakeTheirTurn.push_back(player.get());
    // Opens the round in the statistics before any turn of it adds player values.
    Stats->AddRoundValue();
    RoundStarted.Raise(*this);
    StartTurn();
}

void GameInstance::SetCurrentController(Player& player) {
    if (GameManager* manager = GameManager::Instance()) manager->CurrentController = player.Controller.get();
}

void GameInstance::StartTurn() {
    CurrentPlayer = PlayersToMakeTheirTurn.front();
    Player& player = *CurrentPlayer;
    // Read before DoGains, so the choice to skip depends on the state at the start of the turn.
    const bool defeated = player.Defeated;
    DoGains(player);
    if (defeated) {
        // Skipped, but the statistics still get its value for the round.
        UpdateStats();
        EndTurn();
        return;
    }
    // Nothing is paid out in round 1, so players begin with just the stock from InitPlayers. The
    // first income arrives in round 2.
    if (CurrentRound >= 2) ApplyGains(player);
    DoProgress(player);
    // Worked out again because the progress just made, such as a finished building, can change
    // what the player gains.
    DoGains(player);
    UpdateFloatingInfo();
    Board().UpdatePopulation();
    UpdateStats();
    // Set before TurnStarted is raised, so listeners find the controller of the new turn.
    SetCurrentController(player);
    if (CurrentPlayer == DisplayPlayer) Audio::AudioManager::PlayEffect(Audio::AudioId::StartTurn);
    TurnStarted.Raise(*this);
}

// Removes the player who just moved and passes on to the next. With A and B queued, A's end starts
// B's turn, and B's end empties the queue and closes the round. An empty queue is accepted and
// also closes the round.
void GameInstance::EndTurn() {
    if (CurrentPlayer) DoPostTurn(*CurrentPlayer);
    if (!PlayersToMakeTheirTurn.empty()) PlayersToMakeTheirTurn.erase(PlayersToMakeTheirTurn.begin());
    if (!PlayersToMakeTheirTurn.empty())
        StartTurn();
    else
        EndRound();
}

// A limit of 100 ends the game after round 100 has been played in full; a limit of 0 means none.
void GameInstance::EndRound() {
    // A round counter at its limit ends the game rather than wrapping around.
    if ((MaxRounds > 0 && CurrentRound == MaxRounds) || CurrentRound == std::numeric_limits<int>::max()) {
        EndGame();
        return;
    }
    // One undefeated player is enough for another round. Without this test, a round of skipped
    // turns would call the next one endlessly.
    for (const auto& player : Players)
        if (!player->Defeated) {
            StartRound();
            return;
        }
    EndGame();
}

void GameInstance::ResumeTurn() {
    if (PlayersToMakeTheirTurn.empty()) throw DataFormatError("PlayersToMakeTheirTurn: no player to move");
    // The front of the queue decides who moves, replacing the CurrentPlayer read from the save.
    CurrentPlayer = PlayersToMakeTheirTurn.front();
    Player& player = *CurrentPlayer;
    // The state came from the backend: it is not submitted again.
    if (auto* remote = dynamic_cast<NetworkPlayerController*>(player.Controller.get()))
        remote->PassedControl = false;
    // The defeated player's turn is passed over without adding statistics again.
    if (player.Defeated) {
        UpdateFloatingInfo();
        EndTurn();
        return;
    }
    // For display only: the gain was applied and the progress made before the save. The population the
    // load counted stays, as the gains move no owner, type or pause. The overlays read the flags the gains
    // set, which a load cleared.
    DoGains(player);
    UpdateFloatingInfo();
    SetCurrentController(player);
    TurnStarted.Raise(*this);
}

bool GameInstance::OnTerritoryUpdated() {
    return GameType && GameType->OnTerritoryUpdated();
}

bool GameInstance::OnPlayerDefeated(Player& player) {
    return GameType && GameType->OnPlayerDefeated(player);
}

// Runs once per game. The flag is set before the result is made and the event raised, so a nested
// call returns at once, and listeners of GameEnded find the ranking ready.
void GameInstance::EndGame() {
    if (IsFinished) return;
    IsFinished = true;
    if (GameType) GameType->GenerateResult();
    GameEnded.Raise(*this);
    // Saved once more, so that the game reopens on its result. A game that ends while it is being set up
    // has nothing worth saving yet: it starts again from its description.
    if (CurrentRound > 0 && Stats)
        if (UI::InGame::MainUI* screen = UI::InGame::MainUI::Current()) screen->SaveGame();
}

// Leaves the current player alone in the queue and makes this round the last. The next EndTurn
// then empties the queue, and EndRound finds the limit reached.
void GameInstance::EndAfterThisTurn() {
    if (CurrentPlayer) PlayersToMakeTheirTurn = {CurrentPlayer};
    MaxRounds = CurrentRound;
}

// Keeps the queue, so the players still waiting get their turns before EndRound stops the game.
void GameInstance::EndAfterThisRound() {
    MaxRounds = CurrentRound;
}

void GameInstance::EndImmediately() {
    EndAfterThisTurn();
    EndTurn();
}

// Asks for the cost with no tile given, so the action must accept null there. An id without an
// action gives no value.
std::optional<ResourcesAmount> GameInstance::ConstructionCost(Actions::ActionId id) const {
    const Actions::ActionBase* action = Actions::ActionProvider::TryGet(id);
    if (!action) return std::nullopt;
    return action->GetCost(nullptr);
}

void GameInstance::UpdateFloatingInfo() {
    if (!GridController || !GridController->Grid()) return;
    const std::vector<TileInfo*>& tiles = GridController->Grid()->Tiles();
    if (tiles.empty()) return;
    // Read once and shared by the whole pass instead of being read again for each tile.
    const TileInfo::FloatingInfoScope scope = TileInfo::ReadFloatingInfoScope();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // Every tile's refresh reads its owner, type and overlay, which lie together, in tiles that lie apart.
        if (i + FloatingInfoAhead < tiles.size()) __builtin_prefetch(&tiles[i + FloatingInfoAhead]->FloatingInfo);
        tiles[i]->UpdateInfo(scope);
    }
}

// Refreshes only territory buildings and catapults, sparing the full pass over the board; tiles
// without a type are left out.
void GameInstance::UpdateMilitaryFloatingInfo() {
    if (!GridController || !GridController->Grid()) return;
    TileInfo::UpdateInfo(GridController->Grid()->Tiles(), [](const TileInfo& tile) {
        const Tiles::TileType* type = tile.TileType();
        return type && (type->IsTerritoryBuilding || type->Id == Tiles::TileTypeId::Catapult);
    });
}

void GameInstance::UpdateStats() {
    if (Stats && CurrentPlayer) Stats->AddPlayerValues(*CurrentPlayer);
}

void GameInstance::InitializeUiInfo() {
    for (const auto& player : Players) {
        // A view already present, for example one loaded from a save, is kept.
        if (player->UiInfo) continue;
        Vector3 position{};
        if (GridController && GridController->Grid())
            for (const TileInfo* tile : GridController->Grid()->Tiles())
                if (tile->Owner() == player.get() && tile->TileType() &&
                    tile->TileType()->IsTerritorySource) {
                    // The board's y axis runs along negative z: a tile at (3, 5) puts the camera
                    // at (3, 0, -5). The first matching tile is taken; a player without one starts
                    // at the origin.
                    position = Vector3(tile->Position.x, 0.0f, -tile->Position.y);
                    break;
                }
        UiInfo info;
        info.CameraPosition = info.CameraPositionTarget = position;
        info.CameraZoom = info.CameraZoomTarget = 1.0f;
        player->UiInfo = info;
    }
}

void GameInstance::SetupCamera() const {
    UI::InGame::ScreenHooks::Current().SetupCamera(Info.Biome);
}

void GameInstance::SetupSoundScape() const {
    UI::InGame::ScreenHooks::Current().SetupSoundScape(Info.Biome);
}

}  // namespace Tremvoll::Kestrune::Logic
