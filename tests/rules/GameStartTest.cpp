/*
 * Checks starting, playing, saving and reloading a game through its text form. Most tests start a
 * game with the fixture, advance it with Game::EndTurn, take the text from Game::Serialize, often
 * change one value in it with Edited, and hand it back to Game::Start. Game state is global: a
 * successful start replaces what the running game holds, so values needed for comparison are
 * copied out beforehand. Event logs and recorders have to exist before the start whose calls they
 * are to catch. Refused texts must leave the running game as it was.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "board/GridController.h"
#include "board/InfoManager.h"
#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "core/DataFormatError.h"
#include "core/Json.h"
#include "core/Log.h"
#include "fixtures/RecordingHooks.h"
#include "rules/ActionInfo.h"
#include "rules/GameFlowFixture.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Testing::GameFlowTest;
using PlayerType = GameInfos::PlayerType;
using GameTypeId = GameInfos::GameTypeId;
using Actions::ActionId;

// The text with one change made to its parsed record.
template <class Change>
std::string Edited(const std::string& text, Change change) {
    // The text must parse to an object, as the container is dereferenced without a check. The
    // change works in place on the parsed record, so the rest of the content is carried over as it
    // was.
    DataValue parsed = Json::Parse(text);
    change(*parsed.AsContainer());
    return Json::Serialize(parsed);
}

// Returns a reference into the given record, so edits through it end up in the text Edited writes.
// The key has to exist and hold an object.
DataContainer& Record(DataContainer& values, const char* key) {
    return *values.Find(key)->AsContainer();
}

// Turns the outcome into one string: the message of the outermost exception, or "started" when
// nothing was thrown. A success has really started that game.
std::string StartError(const std::string& text) {
    try {
        Game::Start(text);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "started";
}

// Every event of the running game, in order: "GameStarted", "RoundStarted 1", "TurnStarted 1/0", ...
struct EventLog {
    // The callbacks capture this object's address, so a log has to stay where it was created for
    // as long as it is subscribed.
    EventLog() {
        subscriptions.push_back(
            Game::GameStarted().Subscribe([this](GameInstance&) { lines.push_back("GameStarted"); }));
        subscriptions.push_back(Game::RoundStarted().Subscribe([this](GameInstance& game) {
            lines.push_back("RoundStarted " + std::to_string(game.CurrentRound));
        }));
        subscriptions.push_back(Game::TurnStarted().Subscribe([this](GameInstance& game) {
            lines.push_back("TurnStarted " + std::to_string(game.CurrentRound) + "/" +
                            std::to_string(game.CurrentPlayer->Index));
        }));
        subscriptions.push_back(
            Game::GameEnded().Subscribe([this](GameInstance&) { lines.push_back("GameEnded"); }));
    }
    std::vector<std::string> lines;
    // Keeps the subscriptions for the life of the log. Being declared after the lines, they are
    // destroyed before the lines they write to.
    std::vector<Subscription> subscriptions;
};

ResourcesAmount Amount(int food, int wood, int stone, int gold) {
    ResourcesAmount amount;
    amount.Food = food;
    amount.Wood = wood;
    amount.Stone = stone;
    amount.Gold = gold;
    return amount;
}

TEST_F(GameFlowTest, AStartRefusesTextThatIsNoGameOfThisRelease) {
    // A text that starts. The edited cases below differ from it in one value each, so a refusal
    // can be blamed on that value.
    const std::string good = NewGameText(Description({PlayerType::Local, PlayerType::Ai}));
    auto withCreator = [&](int version) {
        return Edited(
            good, [&](DataContainer& values) { Record(values, "GameInfo").Set("CreatorVersion", version); });
    };
    // Changes the second seat, which is the computer's, so that the persona case hits a seat that
    // needs one.
    auto withSeat = [&](const char* key, int value) {
        return Edited(good, [&](DataContainer& values) {
            DataList& seats = *Record(values, "GameInfo").Find("Players")->AsList();
            seats[1].AsContainer()->Set(key, value);
        });
    };
    // The list stays present but empty, which is a different case from a missing key.
    const std::string noSeats = Edited(good, [&](DataContainer& values) {
        Record(values, "GameInfo").Find("Players")->AsList()->clear();
    });
    const struct {
        const char* about;
        std::string text;
        const char* expected;
    } cases[] = {
        {"an array", "[]", "Invalid data"},
        {"a bare number", "5", "Invalid data"},
        {"no text", "", "Invalid data"},
        {"broken text", "{\"Version\":", "Invalid data"},
        {"a newer release", withCreator(200), "Incompatible data"},
        {"far newer", withCreator(4000), "Incompatible data"},
        {"this release", withCreator(199), "started"},
        {"an older release", withCreator(0), "started"},
        {"an unknown seat type", withSeat("PlayerType", 7), "Invalid data"},
        {"a computer seat without a persona", withSeat("AiPersona", 12345), "Invalid data"},
        {"no seats at all", noSeats, "Invalid data"},
    };
    // The creator version is the boundary to watch: 199 starts, 200 is already incompatible, and 0
    // is accepted as older.
    for (const auto& c : cases) EXPECT_EQ(StartError(c.text), c.expected) << c.about;
}

TEST_F(GameFlowTest, ANewGameStartsRoundOneWithTheFirstSeatAndAddsNoGainUntilRoundTwo) {
    EventLog events;
    GameInstance& game = Start({PlayerType::Local, PlayerType::Local});
    EXPECT_EQ(events.lines, (std::vector<std::string>{"GameStarted", "RoundStarted 1", "TurnStarted 1/0"}));
    EXPECT_EQ(game.CurrentRound, 1);
    EXPECT_EQ(game.DisplayPlayer, game.Players[0].get());
    EXPECT_EQ(game.MaxRounds, 100);
    for (const auto& player : game.Players) EXPECT_EQ(player->ResourcesAmount(), Amount(20, 10, 0, 0));
    // Taken in round 1, before any turn ends, as the amount that seat 0 should receive once round
    // 2 begins.
    const ResourcesAmount gain = game.Players[0]->ResourcesGain();
    EXPECT_FALSE(gain.IsZero());  // the headquarters yields something from the first turn on

    Game::EndTurn();
    // Seat 1's first turn has begun, but its stock is still the starting one.
    EXPECT_EQ(game.Players[1]->ResourcesAmount(), Amount(20, 10, 0, 0));
    Game::EndTurn();
    EXPECT_EQ(game.CurrentRound, 2);
    // The gain has been added exactly once: nothing for round 1, one share at the start of seat
    // 0's turn in round 2.
    EXPECT_EQ(game.Players[0]->ResourcesAmount(), Amount(20, 10, 0, 0) + gain);
    EXPECT_EQ(events.lines.back(), "TurnStarted 2/0");
}

// The first grassland tile the player owns, or none.
TileInfo* GrasslandOf(const GameInstance& game, const Player& player) {
    for (TileInfo* tile : game.GridController->Grid()->Tiles())
        if (tile->Owner() == &player && tile->TileType()->IsGrassland) return tile;
    return nullptr;
}

TEST_F(GameFlowTest, ASavedGameResumesAtItsPlayerWithoutProgress) {
    GameInstance& game = Start({PlayerType::Local, PlayerType::Local, PlayerType::Local});
    Game::EndTurn();
    Game::EndTurn();
    Game::EndTurn();
    Game::EndTurn();  // round 2, seat 1
    // A construction under way on a tile of seat 1.
    TileInfo* site = GrasslandOf(game, *game.Players[1]);
    ASSERT_NE(site, nullptr);
    site->SetTileType(&Tiles::TileTypeProvider::Get(Tiles::TileTypeId::FarmConstructing));
    site->SetRemainingWork(Decimal(25, 1));
    site->StorehouseDistance = Decimal(0);
    // The tile is remembered by its position, because after the load it is looked up again on the
    // board and not through the old pointer.
    const int column = site->Column, row = site->Row;
    const std::string text = Game::Serialize();
    // Copies of the stocks, since the load below writes to the same players' amounts through the
    // same game reference.
    const std::vector<ResourcesAmount> stocks = {game.Players[0]->ResourcesAmount(),
                                                 game.Players[1]->ResourcesAmount()};

    // Created after the four turns, so it holds nothing but what the load itself raises.
    EventLog events;
    Game::Start(text);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"TurnStarted 2/1"}));
    // Seat 0 has already moved in round 2, so the queue holds the current seat followed by seat 2.
    EXPECT_EQ(game.PlayersToMakeTheirTurn,
              (std::vector<Player*>{game.Players[1].get(), game.Players[2].get()}));
    // Resuming a turn must not pay out its gain a second time, nor may it repeat the gain of a
    // seat that has already moved.
    EXPECT_EQ(game.Players[0]->ResourcesAmount(), stocks[0]);
    EXPECT_EQ(game.Players[1]->ResourcesAmount(), stocks[1]);
    const TileInfo& loaded = *game.GridController->Grid()->GetTileAt(column, row);
    EXPECT_EQ(loaded.RemainingWork(), Decimal(25, 1));
    EXPECT_EQ(loaded.TotalWork(), Decimal(loaded.TileType()->ConstructionWork) * Decimal(1, 1));

    // Its next turn is where the work goes on.
    Game::EndTurn();
    // Seat 1 was to move, so three ends of turn pass seats 1, 2 and 0 and lead to seat 1's turn in
    // round 3.
    Game::EndTurn();
    Game::EndTurn();
    EXPECT_LT(game.GridController->Grid()->GetTileAt(column, row)->RemainingWork(), Decimal(25, 1));
}

// Hands every tile that shows something an overlay, as the screen does.
class OverlayInfoManager final : public UI::InGame::InfoManager {
  public:
    // Registers itself for its whole lifetime, and the destructor takes the registration back so
    // that no later test reaches a destroyed manager.
    OverlayInfoManager() { Install(this); }
    ~OverlayInfoManager() override { Install(nullptr); }
    void AddInfo(UI::InGame::Info& info) override {
        // The element is attached before the base class handles the info, so the base already
        // finds it there.
        info.InfoElement = std::make_unique<UI::InGame::FloatingInfo>();
        InfoManager::AddInfo(info);
    }
};

// A load clears the gains' flags and the resumed turn sets them again: the overlays show the state after that.
TEST_F(GameFlowTest, AResumedTurnShowsItsBuildingsAsItsTurnStartShowedThem) {
    // Has to be in place before the start, as tiles are given their overlays while the game is
    // being set up and played.
    OverlayInfoManager overlays;
    GameInstance& game = Start({PlayerType::Local, PlayerType::Local});
    TileInfo* farm = GrasslandOf(game, *game.Players[0]);
    ASSERT_NE(farm, nullptr);
    // The farm is placed by hand, so it takes two ends of turn until seat 0's next turn start has
    // dealt with it.
    farm->SetTileType(&Tiles::TileTypeProvider::Get(Tiles::TileTypeId::Farm));
    Game::EndTurn();
    Game::EndTurn();  // round 2, seat 0
    // Without a populated farm and an overlay there would be nothing to compare, so the test stops
    // here if either is missing.
    ASSERT_TRUE(farm->IsPopulated);
    ASSERT_NE(farm->FloatingInfo, nullptr);
    // Both values are copied before the reload, which gives the tile its overlay anew.
    const bool productionShown = farm->FloatingInfo->IsProductionVisible;
    const auto state = farm->FloatingInfo->ProductionState;
    const int column = farm->Column, row = farm->Row;

    Game::Start(Game::Serialize());
    const TileInfo& loaded = *game.GridController->Grid()->GetTileAt(column, row);
    EXPECT_TRUE(loaded.IsPopulated);
    ASSERT_NE(loaded.FloatingInfo, nullptr);
    EXPECT_EQ(loaded.FloatingInfo->IsProductionVisible, productionShown);
    EXPECT_EQ(loaded.FloatingInfo->ProductionState, state);
}

TEST_F(GameFlowTest, DefeatedPlayersAreSkippedWithinTheSameCall) {
    EventLog events;
    GameInstance& game = Start({PlayerType::Local, PlayerType::Local, PlayerType::Local, PlayerType::Local});
    game.Players[1]->Defeated = true;
    game.Players[2]->Defeated = true;
    events.lines.clear();
    // One call moves from seat 0 over seats 1 and 2 to seat 3. The skipped seats get no turn event
    // either.
    Game::EndTurn();
    EXPECT_EQ(Seat(), 3);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"TurnStarted 1/3"}));
    // Seat 3 is the last in the round, so the same call opens round 2 and starts seat 0's turn.
    Game::EndTurn();
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"TurnStarted 1/3", "RoundStarted 2", "TurnStarted 2/0"}));
}

TEST_F(GameFlowTest, AGameWhosePlayersAreAllDefeatedEndsWithTheRound) {
    EventLog events;
    GameInstance& game = Start({PlayerType::Local, PlayerType::Local});
    for (const auto& player : game.Players) player->Defeated = true;
    // Seat 1 is defeated and skipped, which ends the round; with nobody left to play, a single
    // call finishes the game.
    Game::EndTurn();
    EXPECT_TRUE(game.IsFinished);
    EXPECT_EQ(events.lines.back(), "GameEnded");
}

TEST_F(GameFlowTest, TheRoundLimitEndsTheGameOnceAndTheEndIsSaved) {
    // Created before the start, so the list begins with the camera and sound set-up calls.
    Testing::RecordingScreen screen;
    EventLog events;
    GameInstance& game = Start({PlayerType::Local, PlayerType::Local});
    while (!game.IsFinished && game.CurrentRound <= 100) Game::EndTurn();
    // The loop above also stops once the round passes 100, so a limit that failed to work would
    // fail here instead of running forever.
    EXPECT_TRUE(game.IsFinished);
    EXPECT_EQ(game.CurrentRound, 100);
    EXPECT_EQ(std::count(events.lines.begin(), events.lines.end(), "GameEnded"), 1);
    // One save appears in the whole game. The turns are ended directly on the game without a
    // manager, so no saves per turn mix in.
    EXPECT_EQ(screen.Calls,
              (std::vector<std::string>{"SetupCamera Lush", "SetupSoundScape Lush", "SaveGame"}));
    EXPECT_FALSE(game.GameType->Result.Ranking.empty());

    // Reopened, the finished game goes to its result: its queue is empty, and nothing plays on.
    const std::string text = Game::Serialize();
    events.lines.clear();
    Game::Start(text);
    EXPECT_TRUE(game.IsFinished);
    EXPECT_TRUE(game.PlayersToMakeTheirTurn.empty());
    EXPECT_EQ(game.CurrentRound, 100);
    // Not even the end is announced a second time when a finished game is opened again.
    EXPECT_TRUE(events.lines.empty());
}

TEST_F(GameFlowTest, WithoutARoundLimitRoundsGoOnPastAHundred) {
    GameInstance& game = Start({PlayerType::Local, PlayerType::Local}, GameTypeId::Survival);
    // Zero or less stands for no limit, so the check leaves open which of these values the mode
    // uses.
    EXPECT_LE(game.MaxRounds, 0);
    while (game.CurrentRound <= 120) Game::EndTurn();
    EXPECT_FALSE(game.IsFinished);
}

TEST_F(GameFlowTest, AnOnlineGameMakesTheSignedInUsersSeatTheLocalOne) {
    Testing::RecordingOnline online;
    const std::string text = NewGameText(
        Description({PlayerType::Network, PlayerType::Network, PlayerType::Ai, PlayerType::Local}));
    // With network seats but no signed-in user it cannot be decided which seat belongs to this
    // device, and the start throws.
    EXPECT_THROW(Game::Start(text), std::runtime_error);  // nobody signed in

    online.OnlineId = 101;  // seat 1
    Game::Start(text);
    std::vector<PlayerType> types;
    for (const auto& seat : Game::Info().Players) types.push_back(seat.PlayerType);
    // The stored types are rewritten for this device: seat 1 turns from network to local, and seat
    // 3, stored as local, turns into a network seat. The computer seat keeps its type.
    EXPECT_EQ(types, (std::vector<PlayerType>{PlayerType::Network, PlayerType::Local, PlayerType::Ai,
                                              PlayerType::Network}));
    EXPECT_EQ(Game().DisplayPlayer, Game().Players[1].get());
    EXPECT_EQ(Game().Players[2]->Controller->Type(), "AI");
}

TEST_F(GameFlowTest, UnlockedResearchCountsEveryTechnologyNoneIncluded) {
    GameInfos::GameInfo info = Description({PlayerType::Local});
    info.UnlockResearch = true;
    Game::Start(NewGameText(info));
    const Player& player = *Game().Players[0];
    EXPECT_TRUE(player.HasResearched(Research::TechnologyId::Navigation));
    // Find gives a pointer to the stored entry, so an entry that is missing can be told from one
    // that is false.
    const bool* none = player.Researched.Find(Research::TechnologyId::None);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(*none);
}

TEST_F(GameFlowTest, ASavedGameHoldsItsThirteenKeysInOrder) {
    GameInstance& game = Start({PlayerType::Local, PlayerType::Ai});
    // A wrong value is planted first: serializing overwrites it with 199, in the text and in the
    // running game's own info.
    game.Info.CreatorVersion = 5;
    const DataValue saved = Json::Parse(Game::Serialize());
    EXPECT_EQ(saved.AsContainer()->Keys(),
              (std::vector<std::string>{"Version", "LastChange", "GameInfo", "GameTypeState", "Random",
                                        "CurrentRound", "CurrentPlayer", "PlayersToMakeTheirTurn",
                                        "IsFinished", "PlayerInfo", "GridInfo", "Stats", "Guide"}));
    EXPECT_EQ(game.Info.CreatorVersion, 199);
    EXPECT_EQ(saved.AsContainer()->GetContainer("GameInfo").GetInt("CreatorVersion"), 199);
    // The version of the record format is a number of its own, independent of the creator version
    // above.
    EXPECT_EQ(saved.AsContainer()->GetInt("Version"), 2);
}

TEST_F(GameFlowTest, TheShortFormHasThreeKeysAndStartsANewGame) {
    const std::string text = NewGameText(Description({PlayerType::Local, PlayerType::Ai}));
    EXPECT_EQ(Json::Parse(text).AsContainer()->Keys(),
              (std::vector<std::string>{"Version", "LastChange", "GameInfo"}));
    // Building the text for a new game does not start it, so the round is still 0 until the call
    // below.
    EXPECT_EQ(Game::State().CurrentRound, 0);  // the menu's instance is not the running game
    Game::Start(text);
    EXPECT_EQ(Game().CurrentRound, 1);
}

TEST_F(GameFlowTest, TheSummaryOfAStoredGameIsReadWithoutStartingIt) {
    using GameInfos::ExtendedGameInfo;
    const std::string fresh = NewGameText(Description({PlayerType::Local, PlayerType::Ai}));
    ExtendedGameInfo shortForm = GameInstance::ReadExtendedGameInfo(fresh, "Slot1");
    EXPECT_FALSE(shortForm.CouldNotRead);
    EXPECT_EQ(shortForm.Id, "Slot1");
    // The short form has no round or current player, and both read as 0. The round limit comes
    // from the game type instead.
    EXPECT_EQ(shortForm.CurrentRound, 0);
    EXPECT_EQ(shortForm.CurrentPlayer, 0);
    EXPECT_EQ(shortForm.MaxRounds, 100);
    EXPECT_EQ(shortForm.Version, 2);
    EXPECT_EQ(shortForm.BaseInfo.Players.size(), 2u);

    Start({PlayerType::Local, PlayerType::Local});
    // One end of turn makes the stored seat 1 while the round is still 1, so the two numbers
    // cannot be confused with the zeros of the short form.
    Game::EndTurn();
    const ExtendedGameInfo running = GameInstance::ReadExtendedGameInfo(Game::Serialize(), "Slot2");
    EXPECT_EQ(running.CurrentRound, 1);
    EXPECT_EQ(running.CurrentPlayer, 1);

    // Three variations of the same text: an unknown mode and a missing date make the summary
    // unreadable, while a newer creator version does not.
    const std::string typeSeven =
        Edited(fresh, [](DataContainer& values) { Record(values, "GameInfo").Set("GameType", 7); });
    const std::string newer =
        Edited(fresh, [](DataContainer& values) { Record(values, "GameInfo").Set("CreatorVersion", 300); });
    const std::string undated = Edited(fresh, [](DataContainer& values) { values.Remove("LastChange"); });
    for (const std::string& text :
         {std::string("{}"), std::string(), std::string("[1]"), undated, typeSeven}) {
        // A fresh stream per text, so the line count below belongs to one read. The sink is
        // removed again before the stream is destroyed.
        std::ostringstream logged;
        Log().sinks().push_back(std::make_shared<spdlog::sinks::ostream_sink_mt>(logged));
        const ExtendedGameInfo summary = GameInstance::ReadExtendedGameInfo(text, "x");
        Log().sinks().pop_back();
        EXPECT_TRUE(summary.CouldNotRead) << text;
        // The id comes from the caller, so it is kept even when the text gives nothing, and a list
        // of games can still show the entry.
        EXPECT_EQ(summary.Id, "x");
        const std::string lines = logged.str();
        // One failed read logs one line. Counting line breaks catches a second message as well as
        // a message that spreads over several lines.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
        EXPECT_NE(lines.find("Error reading extended game info"), std::string::npos) << lines;
    }
    EXPECT_FALSE(
        GameInstance::ReadExtendedGameInfo(newer, "x").CouldNotRead);  // any release's summary is read

    // The start, unlike the summary, plays a type it does not know as the fixed game.
    Game::Start(typeSeven);
    // The same text that the summary could not read starts here and gets the fixed game's limit of
    // 100 rounds.
    EXPECT_EQ(Game().MaxRounds, 100);
}

TEST_F(GameFlowTest, AGameTypeNotKnownToTheStartIsPlayedAsTheFixedGame) {
    // Both numbers read as a game type without an error, but the start has no mode of its own for
    // them.
    for (int id : {4, 7}) {
        const std::string text =
            Edited(NewGameText(Description({PlayerType::Local})),
                   [id](DataContainer& values) { Record(values, "GameInfo").Set("GameType", id); });
        Game::Start(text);
        EXPECT_EQ(Game().MaxRounds, 100) << id;
    }
}

TEST_F(GameFlowTest, ASavedCampaignGameWithoutGuideStartsTheChaptersGuideOnlyInRoundOne) {
    Testing::RecordingGuide guide;
    Start({PlayerType::Local, PlayerType::Ai}, GameTypeId::Campaign);
    // Turns the running game into a save without guide state, in the given round and in chapter 3.
    // The game type state is replaced as a whole.
    auto saved = [](int round) {
        return Edited(Game::Serialize(), [round](DataContainer& values) {
            values.Remove("Guide");
            values.Set("CurrentRound", round);
            values.Set("GameTypeState", DataContainer{{"Chapter", 3}, {"EventsShown", DataList()}});
        });
    };
    // Both texts are made before the first reload, because the helper works from whatever game is
    // running at that moment.
    const std::string roundOne = saved(1);
    const std::string roundTwo = saved(2);
    guide.Calls.clear();
    Game::Start(roundOne);
    // The guide is switched off first in each of these loads. What follows depends on the save:
    // the chapter's guide in round 1, nothing in round 2.
    EXPECT_EQ(guide.Calls, (std::vector<std::string>{"SetIsActive false", "InitForChapter 3"}));
    guide.Calls.clear();
    Game::Start(roundTwo);
    EXPECT_EQ(guide.Calls, (std::vector<std::string>{"SetIsActive false"}));

    // A stored guide state is handed back instead.
    guide.Calls.clear();
    // An unedited save of the running game still has its guide key, and the guide gets that state
    // through Set instead of beginning a chapter.
    Game::Start(Game::Serialize());
    EXPECT_EQ(guide.Calls, (std::vector<std::string>{"SetIsActive false", "Set"}));
}

// Each seat builds on two of its grassland tiles, and ends its turns for a few rounds.
void BuildForFourRounds(GameInstance& game) {
    // Two ends of turn close one pass, which with two seats amounts to one round and returns to
    // the seat that was building. The helper therefore expects a game of two.
    for (int round = 0; round < 4; ++round) {
        Player& player = *game.CurrentPlayer;
        // The stock is refilled in each pass, so building does not stop for lack of resources.
        player.SetResourcesAmount(Amount(500, 500, 500, 500));
        int built = 0;
        for (TileInfo* tile : game.GridController->Grid()->Tiles()) {
            // Tiles are skipped once two buildings have been ordered in this pass, and unless they
            // are the player's own grassland.
            if (built == 2 || tile->Owner() != &player || !tile->TileType()->IsGrassland) continue;
            const AvailableActionsList offered = Game::GetAvailableActions(tile);
            // The tent is tried first and the barracks when the tent is not enabled. Leaving the
            // loop after the first success gives a tile one order at most.
            for (ActionId action : {ActionId::BuildTent, ActionId::BuildBarracks}) {
                if (!offered[action].Enabled) continue;
                Actions::ActionInfo info;
                info.Tile = tile;
                Game::ExecuteAction(action, &info);
                ++built;
                break;
            }
        }
        Game::EndTurn();
        Game::EndTurn();
    }
}

TEST_F(GameFlowTest, AGameWithBuildingsLoadsBackToTheTextItWasSavedAs) {
    GameInstance& game = Start({PlayerType::Local, PlayerType::Local});
    BuildForFourRounds(game);
    // Makes sure that something other than a headquarters stands on the board, since a bare map
    // would prove little about saving buildings.
    bool building = false;
    for (const TileInfo* tile : game.GridController->Grid()->Tiles())
        building = building || (tile->Owner() && tile->TileType()->IsBuilding &&
                                tile->TileType()->Id != Tiles::TileTypeId::Headquarters);
    ASSERT_TRUE(building);

    // The time of the last change may differ between the two saves, so it is removed from both
    // before the texts are compared.
    auto withoutTime = [](const std::string& text) {
        return Edited(text, [](DataContainer& values) { values.Remove("LastChange"); });
    };
    const std::string saved = Game::Serialize();
    Game::Start(saved);
    EXPECT_EQ(withoutTime(Game::Serialize()), withoutTime(saved));
}


std::string WithoutTime(const std::string& text) {
    return Edited(text, [](DataContainer& values) { values.Remove("LastChange"); });
}

// The index is the position in the saved list, not a cell of the board. It has to exist, as does
// the list itself.
DataContainer& TileRecord(DataContainer& values, std::size_t index) {
    return *(*Record(values, "GridInfo").Find("Tiles")->AsList())[index].AsContainer();
}

// Saves come from other devices in online play: a board record that names cells outside the board, a
// cell twice, or seats the game does not have is refused before anything of the running game changes.
TEST_F(GameFlowTest, ASavedBoardThatDoesNotFitItsGameIsRefusedAndTheRunningGameStays) {
    Start({PlayerType::Local, PlayerType::Local});
    // Moves the game on to seat 1, so an unwanted restart would show up in the comparison with the
    // saved text.
    Game::EndTurn();
    const std::string saved = Game::Serialize();
    // Picks the tile for the doubled cell. The list runs column by column, so tile rows + 1 is row
    // 1 of column 1, and setting its Y to 0 names the cell that tile rows already holds.
    const std::size_t rows = static_cast<std::size_t>(Game::Current().GridController->Grid()->Rows());
    // Takes 64 bits so that a column such as 2147483659 can be written. Cut to 32 signed bits it
    // would be -2147483637, which a check made after narrowing would see as a different number.
    auto tile = [&](std::size_t index, const char* key, std::int64_t value) {
        return Edited(saved, [&](DataContainer& values) { TileRecord(values, index).Set(key, value); });
    };
    // Changes a key of the save itself rather than one of a tile. The value can be moved because
    // Edited calls the change once.
    auto top = [&](const char* key, DataValue value) {
        return Edited(saved, [&](DataContainer& values) { values.Set(key, std::move(value)); });
    };
    const struct {
        const char* about;
        std::string text;
    } cases[] = {
        {"a column left of the board", tile(3, "X", -1)},
        {"a column far left of it", tile(3, "X", -7)},
        {"a column whose low 32 bits are negative", tile(3, "X", 2147483659LL)},
        {"the largest row", tile(3, "Y", 2147483647)},
        {"a row beyond the water areas' table", tile(3, "Y", 65536)},
        {"a row far below the board", tile(3, "Y", 1000)},
        {"a row above the board", tile(3, "Y", -12)},
        {"a cell that another tile also names", tile(rows + 1, "Y", 0)},
        {"an owner that is no seat", tile(0, "Owner", 2)},
        {"a negative owner other than none", tile(0, "Owner", -2)},
        {"a tile type that does not exist", tile(0, "Type", 4242)},
        {"an order that is no flag", tile(0, "IsProductionPaused", 1)},
        {"work that is no decimal", tile(0, "RemainingWork", 5)},
        {"a distribution that is no number", Edited(saved,
                                                     [](DataContainer& values) {
                                                         TileRecord(values, 0).Set("SoldiersDistribution", "all");
                                                     })},
        {"a visibility entry that is no seat", Edited(saved,
                                                      [](DataContainer& values) {
                                                          TileRecord(values, 0).Set("Visible", DataList{0, 5});
                                                      })},
        {"a unit of no unit type", Edited(saved,
                                          [](DataContainer& values) {
                                              TileRecord(values, 0).Set(
                                                  "LandUnits", DataList{DataContainer{{"Type", 7}}});
                                          })},
        {"a tile missing from the list", Edited(saved,
                                                [](DataContainer& values) {
                                                    Record(values, "GridInfo").Find("Tiles")->AsList()->pop_back();
                                                })},
        {"a player whose index is another seat's", Edited(saved,
                                                          [](DataContainer& values) {
                                                              (*values.Find("PlayerInfo")->AsList())[1]
                                                                  .AsContainer()
                                                                  ->Set("Index", 2);
                                                          })},
        {"a current player that is no seat", top("CurrentPlayer", 2)},
        {"a queue naming no seat", top("PlayersToMakeTheirTurn", DataList{1, 9})},
        {"an empty queue in a game not finished", top("PlayersToMakeTheirTurn", DataList{})},
        {"a round that cannot be followed by another", top("CurrentRound", 2147483647)},
        {"a round before the first", top("CurrentRound", 0)},
    };
    for (const auto& c : cases) {
        // Whatever the detail is, the outer message is the same; the detail travels in the nested
        // exception.
        EXPECT_EQ(StartError(c.text), "Invalid data") << c.about;
        // Compares the entire save and not just the board, so a load that had already replaced
        // players or the queue before failing would be noticed.
        EXPECT_EQ(WithoutTime(Game::Serialize()), WithoutTime(saved)) << c.about << ": the running game changed";
    }
    // With no game running the same texts are refused alike.
    Game::Reset();
    // There is no present board to compare against now, so the checks must get the size from the
    // save's own description.
    for (const auto& c : cases) EXPECT_EQ(StartError(c.text), "Invalid data") << c.about;
}

// Each tile's state as the rules see it, what the save leaves out included.
std::string TileStates(const GameInstance& game) {
    std::string states;
    for (const TileInfo* tile : game.GridController->Grid()->Tiles()) {
        // Widens enums, flags and counts to one integer type, so they print alike, and adds the
        // space that separates them.
        const auto number = [](auto value) { return std::to_string(static_cast<long long>(value)) + " "; };
        // One line per tile in board order. A missing owner or construction action is written as
        // -1, so the number of columns stays the same.
        states += number(ToUnderlying(tile->TileType()->Id)) + number(tile->Owner() ? tile->Owner()->Index : -1) +
                  tile->TotalWork().ToString() + " " + tile->RemainingWork().ToString() + " " +
                  number(ToUnderlying(tile->ConstructionTribe)) + number(ToUnderlying(tile->SoldiersDistribution())) +
                  number(tile->CurrentLandUnits().Count()) + number(tile->CurrentNavalUnits().Count()) +
                  number(tile->ConstructionActionId ? ToUnderlying(*tile->ConstructionActionId) : -1) +
                  number(tile->Visibility().size()) + number(tile->IsPopulated) + number(tile->IsProducing) + "\n";
    }
    return states;
}

// A key that no tile record has: the value model ignores it, the direct reader leaves the text to the model.
std::string ThroughTheValueModel(const std::string& text) {
    // Added to one tile, which is enough: the comparison tests rely on it to send the same board
    // down the other reading path.
    return Edited(text, [](DataContainer& values) { TileRecord(values, 0).Set("Note", 1); });
}

std::string InnerError(const std::string& text) {
    try {
        Game::Start(text);
    } catch (const std::exception& error) {
        try {
            // Throws again if the exception carries a nested one, and the inner handler returns
            // that message. Otherwise it simply returns, and the outer message below is used.
            std::rethrow_if_nested(error);
        } catch (const std::exception& inner) {
            return inner.what();
        }
        return error.what();
    }
    return "started";
}

TEST_F(GameFlowTest, ABoardReadStraightFromTheTextIsTheBoardTheValueModelReads) {
    GameInstance& game = Start({PlayerType::Local, PlayerType::Local});
    // Gives the board constructions, owners and units-related fields beyond those of a new game,
    // so the two readers have more to agree on.
    BuildForFourRounds(game);
    const std::string saved = Game::Serialize();
    // Joins the save after loading with the tile states, because some of what the rules depend on
    // is not in the save and would slip past a comparison of texts.
    auto loaded = [](const std::string& text) {
        Game::Start(text);
        return WithoutTime(Game::Serialize()) + TileStates(Game::Current());
    };
    // Into the present board of the save's size, and into a new one.
    const std::string direct = loaded(saved);
    EXPECT_EQ(loaded(ThroughTheValueModel(saved)), direct);
    GameInfos::GameInfo other = Description({PlayerType::Local, PlayerType::Local});
    // A small map gives a board of another size than the save's, so the load has to build a new
    // one.
    other.MapSize = GameMapSize::Small;
    Game::Start(NewGameText(other));
    EXPECT_EQ(loaded(saved), direct);
    // The load before left a board of the save's size behind, so the small game is started again
    // for the second reader.
    Game::Start(NewGameText(other));
    EXPECT_EQ(loaded(ThroughTheValueModel(saved)), direct);
}

TEST_F(GameFlowTest, AFaultyTileIsNamedInTheValueModelsWordsAlsoWhenReadStraightFromTheText) {
    Start({PlayerType::Local, PlayerType::Local});
    Game::EndTurn();
    const std::string saved = Game::Serialize();
    auto tile = [&](std::size_t index, const char* key, DataValue value) {
        return Edited(saved, [&](DataContainer& values) { TileRecord(values, index).Set(key, std::move(value)); });
    };
    // Each text has one fault, spread over position, owner, visibility, type, units, a flag and
    // the length of the list.
    const std::string cases[] = {
        tile(3, "X", -1),
        tile(2, "Owner", 2),
        tile(4, "Visible", DataList{0, 5}),
        tile(1, "Type", 4242),
        tile(1, "LandUnits", DataList{DataContainer{{"Type", 7}}}),
        tile(1, "CatapultLoaded", 1),
        Edited(saved, [](DataContainer& values) { Record(values, "GridInfo").Find("Tiles")->AsList()->pop_back(); }),
    };
    for (const std::string& text : cases) {
        const std::string error = InnerError(text);
        // Needed beside the comparison below: if both readers accepted the faulty text, both
        // results would be "started" and would match.
        EXPECT_NE(error, "started");
        EXPECT_EQ(error, InnerError(ThroughTheValueModel(text)));
    }
}

TEST_F(GameFlowTest, AStoredCameraIsKeptWithinTheCamerasLimitsSoTheGameSavesAgain) {
    Start({PlayerType::Local, PlayerType::Local});
    const std::string saved = Game::Serialize();
    // Replaces the first player's stored view. The height is fixed at 1.5, which a float holds
    // exactly, so it can be compared for equality later.
    auto camera = [&](DataValue zoom, double x, double z) {
        return Edited(saved, [&](DataContainer& values) {
            DataContainer& player = *(*values.Find("PlayerInfo")->AsList())[0].AsContainer();
            player.Set("UiInfo", DataContainer{{"CameraZoom", zoom},
                                               {"CameraPosition", DataContainer{{"X", x}, {"Y", 1.5}, {"Z", z}}}});
        });
    };
    const struct {
        const char* about;
        std::string text;
        // The expected values are compared exactly. That works because they are the limits
        // themselves or numbers such as 2.5 and 1 that a float holds without rounding.
        float zoom;
        float x;
    } cases[] = {
        {"a zoom beyond every float", camera(1e308, 1.0, -1.0), UiInfo::MaxZoom, 1.0f},
        {"a zoom below the closest view", camera(1e-300, 1.0, -1.0), UiInfo::MinZoom, 1.0f},
        {"a zoom within the limits", camera(2.5, 1.0, -1.0), 2.5f, 1.0f},
        // The camera keeps its target over the board itself; the record only has to stay writable.
        {"a position beyond every float", camera(1.0, 1e300, -1.0), 1.0f, std::numeric_limits<float>::max()},
        {"a position far west", camera(1.0, -1e300, -1.0), 1.0f, std::numeric_limits<float>::lowest()},
    };
    for (const auto& c : cases) {
        Game::Start(c.text);
        // Fetched after the start in each pass, since a load may give the player a new view
        // object.
        const UiInfo& view = *Game::Current().Players[0]->UiInfo;
        EXPECT_EQ(view.CameraZoomTarget, c.zoom) << c.about;
        EXPECT_EQ(view.CameraPositionTarget.x, c.x) << c.about;
        EXPECT_EQ(view.CameraPositionTarget.y, 1.5f) << c.about;  // the height is left as it was
        // Numbers that became infinite on the way to float could not be written back as JSON, so
        // saving again is the real point of the clamping.
        EXPECT_NO_THROW(Game::Serialize()) << c.about;
    }
}

// A name typed on a device that stored raw bytes must not make the game unloadable nor travel into its saves.
TEST_F(GameFlowTest, ASeatNameThatIsNoUtf8IsRepairedOnLoad) {
    Start({PlayerType::Local, PlayerType::Local});
    std::string saved = Game::Serialize();
    // The quotes belong to the search text, so the replaced part is a complete JSON string. If the
    // name were absent, replace would throw on the position find returns.
    const std::string name = "\"Seat 1\"";
    saved.replace(saved.find(name), name.size(), "\"Gr\xFC\xDF\"");
    Game::Start(saved);
    // The two raw bytes form no UTF-8 sequence, and each is replaced by the three-byte replacement
    // character: two bytes become six.
    EXPECT_EQ(Game::Current().Info.Players[1].Name, "Gr\xEF\xBF\xBD\xEF\xBF\xBD");
    // The repaired name is what gets saved, so the raw byte does not reach another device through
    // this save.
    EXPECT_EQ(Game::Serialize().find("\xFC"), std::string::npos);
}

TEST_F(GameFlowTest, ARoundCounterAtItsLimitEndsTheGameInsteadOfWrapping) {
    Start({PlayerType::Local, PlayerType::Local});
    const std::string lastRound = Edited(Game::Serialize(), [](DataContainer& values) {
        // One below the largest int. The largest value itself is refused on load, so this is the
        // highest round a save can resume in.
        values.Set("CurrentRound", 2147483646);
    });
    Game::Start(lastRound);
    GameInstance& game = Game::Current();
    // Takes the mode's own limit away; the game would otherwise end because of that and not
    // because of the counter.
    game.MaxRounds = 0;
    Game::EndTurn();
    Game::EndTurn();
    // Both seats have moved once, and the counter has reached the largest int. That round is still
    // played as usual.
    EXPECT_EQ(game.CurrentRound, 2147483647);
    EXPECT_FALSE(game.IsFinished);
    Game::EndTurn();
    // The second seat's end of turn would call for another round. The counter stays at its limit,
    // as adding one to it would overflow, and the game is finished instead.
    Game::EndTurn();
    EXPECT_EQ(game.CurrentRound, 2147483647);
    EXPECT_TRUE(game.IsFinished);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
