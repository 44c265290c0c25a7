/*
 * Exercises the static Game accessors and the GameInstance they resolve to. Game keeps its state
 * for the whole process, so the fixture resets it around every test. Tests then write fields on an
 * instance and read them back through Game, or raise an instance's events and listen on the static
 * ones. An instance becomes visible in two ways: Game::Current creates one on demand, and
 * Game::RegisterState points Game at an object the test owns. The later tests use local instances
 * for seat lookup and scene setup.
 */
#include "rules/Game.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tremvoll::Kestrune::Logic {
namespace {

class GameTest : public ::testing::Test {
  protected:
    // Resetting on entry as well as on exit keeps state left by other suites in the same binary
    // out of these tests.
    void SetUp() override { Game::Reset(); }
    void TearDown() override { Game::Reset(); }
};

TEST_F(GameTest, CurrentIsMadeOnFirstUseAndIsWhatTheBoardSees) {
    GameInstance& current = Game::Current();
    EXPECT_EQ(&Game::Current(), &current);
    EXPECT_EQ(&Game::State(), &current);
    EXPECT_TRUE(current.Players.empty());
    EXPECT_EQ(current.CurrentRound, 0);
    EXPECT_EQ(Game::GameType(), nullptr);

    current.Players.push_back(std::make_unique<Player>());
    // CurrentPlayer is a plain pointer to a Player that Players owns through a unique_ptr, so it
    // holds only as long as that entry does.
    current.CurrentPlayer = current.Players[0].get();
    current.CurrentRound = 3;
    current.MaxRounds = 100;
    EXPECT_EQ(Game::Players().size(), 1u);
    EXPECT_EQ(Game::CurrentPlayer(), current.Players[0].get());
    EXPECT_EQ(Game::PlayerAt(0), current.Players[0].get());
    // With one seat, 1 is just past the end and -1 lies before the start; both give null instead
    // of throwing.
    EXPECT_EQ(Game::PlayerAt(1), nullptr);
    EXPECT_EQ(Game::PlayerAt(-1), nullptr);
    EXPECT_EQ(Game::CurrentRound(), 3);
    EXPECT_EQ(Game::MaxRounds(), 100);
    Game::SetDisplayPlayer(current.Players[0].get());
    EXPECT_EQ(current.DisplayPlayer, current.Players[0].get());
}

TEST_F(GameTest, StaticEventsRaiseTheCurrentInstancesEventsAgain) {
    std::vector<std::pair<const char*, GameInstance*>> heard;
    // The results of Subscribe stay in a to d until the test ends, and heard is declared first
    // because the handlers write to it by reference.
    auto listen = [&](Event<GameInstance&>& event, const char* name) {
        return event.Subscribe([&heard, name](GameInstance& sender) { heard.emplace_back(name, &sender); });
    };
    auto a = listen(Game::TurnStarted(), "TurnStarted");
    auto b = listen(Game::RoundStarted(), "RoundStarted");
    auto c = listen(Game::GameStarted(), "GameStarted");
    auto d = listen(Game::GameEnded(), "GameEnded");

    GameInstance& first = Game::Current();
    first.GameStarted.Raise(first);
    first.RoundStarted.Raise(first);
    first.TurnStarted.Raise(first);

    GameInstance other;  // like the new-game menu's instance: never Current
    // This event must not reach the static listeners, which is why the expected list has no entry
    // for other.
    other.GameEnded.Raise(other);
    EXPECT_NE(&Game::State(), static_cast<GameState*>(&other));

    // The listeners sit on Game's own events, so they outlast the reset and hear the second
    // instance without subscribing again.
    Game::Reset();
    GameInstance& second = Game::Current();
    second.GameEnded.Raise(second);

    const std::vector<std::pair<const char*, GameInstance*>> expected = {
        {"GameStarted", &first}, {"RoundStarted", &first}, {"TurnStarted", &first}, {"GameEnded", &second}};
    // An assertion that stops the test here, since the loop below indexes heard by the expected
    // size.
    ASSERT_EQ(heard.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_STREQ(heard[i].first, expected[i].first);
        EXPECT_EQ(heard[i].second, expected[i].second);
    }
}

TEST_F(GameTest, AGridControllerRegisteredBeforeTheGameMovesOverToIt) {
    auto* controller = reinterpret_cast<GridController*>(0x1000);  // never dereferenced
    // No instance exists yet at this point, so the pointer has to be kept until the first call of
    // Current creates one.
    Game::SetGridController(controller);
    EXPECT_EQ(Game::Current().GridController, controller);
    EXPECT_EQ(Game::GridController(), controller);
}

TEST_F(GameTest, ResetBringsAnInstanceBackToANewOne) {
    GameInstance& game = Game::Current();
    game.Players.push_back(std::make_unique<Player>());
    // CurrentPlayer, DisplayPlayer and PlayersToMakeTheirTurn all point at the one Player owned by
    // Players. Reset has to clear them together with Players, or they would dangle.
    game.CurrentPlayer = game.DisplayPlayer = game.Players[0].get();
    game.PlayersToMakeTheirTurn = {game.Players[0].get()};
    game.CurrentRound = 5;
    game.MaxRounds = 100;
    game.IsFinished = true;
    game.Info.RandomSeed = 9;
    const SerializableRandom random(42);
    game.Random = random;
    game.Stats = std::make_unique<Data::Stats::StatsInfo>(game.Players);

    game.Reset();
    EXPECT_EQ(game.Stats, nullptr);
    EXPECT_TRUE(game.Players.empty());
    EXPECT_EQ(game.CurrentPlayer, nullptr);
    EXPECT_EQ(game.DisplayPlayer, nullptr);
    EXPECT_TRUE(game.PlayersToMakeTheirTurn.empty());
    EXPECT_EQ(game.CurrentRound, 0);
    EXPECT_EQ(game.MaxRounds, 0);
    EXPECT_FALSE(game.IsFinished);
    EXPECT_EQ(game.Info.RandomSeed, 0);
    EXPECT_EQ(game.Random, random);  // a saved game without "Random" keeps the generator
}

TEST_F(GameTest, ADestroyedInstanceIsNoLongerWhatTheBoardSees) {
    {
        GameInstance local;
        Game::RegisterState(&local);
        local.CurrentRound = 7;
        EXPECT_EQ(Game::CurrentRound(), 7);
    }
    // The scope has destroyed local, so Game answers with an empty state: round 0 instead of 7.
    EXPECT_EQ(Game::CurrentRound(), 0);
    EXPECT_TRUE(Game::Players().empty());
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic

#include "board/TileInfo.h"
#include "rules/ActionProvider.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

TEST_F(GameTest, SavedConstructionSitesFindTheirActionInTheRegistry) {
    GameInstance game;
    // Comparing addresses shows that the saved name leads to the registry's own action and not to
    // a copy.
    EXPECT_EQ(TileInfo::GetConstructionAction("BuildFarm"),
              &Actions::ActionProvider::Get(Actions::ActionId::BuildFarm));
    EXPECT_EQ(TileInfo::GetConstructionAction("TrainArcherRepeated"), nullptr);  // an id without an action
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic

#include "fixtures/RecordingHooks.h"
#include "fixtures/TestPlayerController.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

TEST_F(GameTest, FindsTheFirstSeatPlayedOnThisDevice) {
    GameInstance game;
    EXPECT_EQ(game.FirstLocalPlayer(), nullptr);
    for (const char* type : {"AI", "Network", "Local", "Local"}) {
        game.Players.push_back(std::make_unique<Player>());
        game.Players.back()->Controller = Testing::MakeController(type);
    }
    // The insertion shifts the others by one, giving none, AI, Network, Local, Local. The first
    // local seat is therefore index 3, and the search must step over the null controller at index
    // 0.
    game.Players.insert(game.Players.begin(), std::make_unique<Player>());  // a seat without a controller yet
    EXPECT_EQ(game.FirstLocalPlayer(), game.Players[3].get());
}

TEST_F(GameTest, TheSceneIsSetUpForTheGamesBiome) {
    // The recording screen is in place while it lives, so the setup calls reach it without being
    // handed a screen.
    Testing::RecordingScreen screen;
    GameInstance game;
    game.Info.Biome = Biome::Volcanic;
    game.SetupCamera();
    game.SetupSoundScape();
    EXPECT_EQ(screen.Calls, (std::vector<std::string>{"SetupCamera Volcanic", "SetupSoundScape Volcanic"}));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
