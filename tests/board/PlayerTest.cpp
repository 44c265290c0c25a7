/*
 * Exercises a player first alone, then inside a registered game. The first suite builds Player
 * objects directly and checks the shared priority lists, the change events, the comparers that
 * rank tile types by those lists, and the research dictionary. The second suite needs a loaded
 * catalogue for the costs and a game state with two players, since the sound of a research depends
 * on who is current and who is displayed. Its fixture sets up the catalogue before registering the
 * state and undoes the two in reverse order.
 */
#include "board/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/GameState.h"
#include "board/TileType.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Research::TechnologyId;
using Tiles::TileTypeId;

// Builds a new list object on each call. Its pointer therefore differs from the default list even
// when the entries are equal, which the pointer comparisons below rely on.
PrioList Prios(std::vector<TileTypeId> ids) {
    return std::make_shared<const std::vector<TileTypeId>>(ids);
}

TEST(Player, PriorityListsAreSharedAndChangedOnlyByAssigningANewList) {
    Player a, b;
    EXPECT_EQ(a.PopPrios, Player::DefaultPopPrios());  // the very same list
    EXPECT_EQ(a.FoodPrios, Player::DefaultFoodPrios());

    // The entries are const behind the shared pointer, so a change means copying, editing the copy
    // and assigning a new list. Rotating by one moves Catapult from the front to the back of the
    // copy.
    auto moved = *a.PopPrios;
    std::rotate(moved.begin(), moved.begin() + 1, moved.end());
    a.PopPrios = Prios(moved);

    EXPECT_NE(a.PopPrios, Player::DefaultPopPrios());
    EXPECT_EQ(b.PopPrios, Player::DefaultPopPrios());
    // Catapult still in front shows that the rotation touched the copy alone. An edit in place
    // would have reached player b as well.
    EXPECT_EQ(Player::DefaultPopPrios()->front(), TileTypeId::Catapult);
    EXPECT_EQ(Player::DefaultPopPrios()->size(), 11u);
    a.ResetPopPrios();
    EXPECT_EQ(a.PopPrios, Player::DefaultPopPrios());
}

// A list survives if it holds the default's entries, each once, in whatever order. The duplicate
// and the foreign case keep the right length, so comparing sizes would not catch them; the
// duplicate also holds only known entries, so a membership check alone would miss it.
TEST(Player, FixPriosKeepsOnlyPermutationsOfTheDefault) {
    auto reversed = *Player::DefaultFoodPrios();
    std::reverse(reversed.begin(), reversed.end());
    auto missing = *Player::DefaultFoodPrios();
    missing.pop_back();
    auto extra = *Player::DefaultFoodPrios();
    extra.push_back(TileTypeId::Farm);
    auto duplicate = *Player::DefaultFoodPrios();
    duplicate.back() = duplicate.front();
    auto foreign = *Player::DefaultFoodPrios();
    foreign.back() = TileTypeId::Farm;

    struct Case {
        const char* what;
        std::vector<TileTypeId> list;
        bool kept;
    };
    const Case cases[] = {
        {"another order", reversed, true},
        {"an entry missing", missing, false},
        {"one entry too many", extra, false},
        {"a duplicate in place of an entry", duplicate, false},
        {"a foreign entry in place of one", foreign, false},
        {"empty", {}, false},
    };
    for (const auto& c : cases) {
        Player player;
        player.FoodPrios = Prios(c.list);
        player.FixPrios();
        // A kept list is compared by content. A refused one is compared by pointer, so the player
        // must hold the shared default itself again and not an equal copy.
        if (c.kept)
            EXPECT_EQ(*player.FoodPrios, c.list) << c.what;
        else
            EXPECT_EQ(player.FoodPrios, Player::DefaultFoodPrios()) << c.what;
        // A faulty food list must not reset the population list: the two are judged separately.
        EXPECT_EQ(player.PopPrios, Player::DefaultPopPrios()) << c.what;
    }
}

TEST(Player, ChangeEventsFireOnlyForADifferentValue) {
    Player player;
    std::vector<ResourceChangedEventArgs> resourceEvents;
    int populationEvents = 0;
    auto r = player.ResourcesChanged.Subscribe([&](Player& sender, const ResourceChangedEventArgs& args) {
        EXPECT_EQ(&sender, &player);
        resourceEvents.push_back(args);
    });
    // Adds 1 only when the sender is this player, so the final count checks the sender too.
    auto p = player.PopulationChanged.Subscribe(
        [&](Player& sender, const PopulationChangedEventArgs&) { populationEvents += &sender == &player; });

    // Each setter runs twice with one value and only the first call may raise an event, which
    // leaves one Amount and one Gain event.
    player.SetResourcesAmount({1, 2, 3, 4});
    player.SetResourcesAmount({1, 2, 3, 4});
    player.SetResourcesGain({0, 0, 0, 7});
    player.SetResourcesGain({0, 0, 0, 7});
    player.ResourcesProduction = {9, 9, 9, 9};  // raises nothing
    ASSERT_EQ(resourceEvents.size(), 2u);
    EXPECT_EQ(resourceEvents[0].Type, ResourceChange::Amount);
    EXPECT_EQ(resourceEvents[1].Type, ResourceChange::Gain);
    // The gain went from nothing to 7 gold, yet the event names food, so a subscriber cannot tell
    // from Resource which component changed.
    EXPECT_EQ(resourceEvents[1].Resource, ResourceId::Food);  // always food, whatever changed

    player.SetCurrentPopulation(3);
    player.SetCurrentPopulation(3);
    player.SetMaximumPopulation(5);
    player.SetMaximumPopulation(5);
    player.SetMaximumPopulation(0);
    // Three changes count: population to 3, maximum to 5, maximum to 0. The two repeated calls add
    // nothing.
    EXPECT_EQ(populationEvents, 3);
}

// Catapult heads the default list and so comes last among the listed types. Water and Grassland
// are not listed; they tie behind it and keep their input order only because the sort is stable.
TEST(Player, PopulationComparerServesLaterEntriesFirstAndUnlistedLast) {
    Player player;
    std::vector<TileTypeId> ids = {TileTypeId::Catapult, TileTypeId::Water, TileTypeId::Fisherman,
                                   TileTypeId::Grassland, TileTypeId::Farm};
    std::stable_sort(ids.begin(), ids.end(), PopulationPrioComparer(player));
    EXPECT_EQ(ids, (std::vector<TileTypeId>{TileTypeId::Fisherman, TileTypeId::Farm, TileTypeId::Catapult,
                                            TileTypeId::Water, TileTypeId::Grassland}));
    EXPECT_EQ(PopulationPrioComparer(player).Compare(TileTypeId::Water, TileTypeId::Rocks), 0);

    // The same comparer also orders pointers to tile types by their Id. The input starts in the
    // wrong order, so the sort has to swap the two.
    Tiles::TileType catapult, fisherman;
    catapult.Id = TileTypeId::Catapult;
    fisherman.Id = TileTypeId::Fisherman;
    std::vector<const Tiles::TileType*> types = {&catapult, &fisherman};
    std::stable_sort(types.begin(), types.end(), PopulationPrioComparer(player));
    EXPECT_EQ(types.front(), &fisherman);
}

TEST(Player, FoodComparerServesEarlierEntriesFirstAndUnlistedBeforeAll) {
    Player player;
    // Farm is not in the food list and moves ahead of StoneMine, although it stands behind it
    // here. EstateConstructing ranks as House and HouseConstructing as Tent, so each pair stays in
    // input order.
    std::vector<TileTypeId> ids = {TileTypeId::Tent,      TileTypeId::HouseConstructing,
                                   TileTypeId::StoneMine, TileTypeId::EstateConstructing,
                                   TileTypeId::Farm,      TileTypeId::House};
    std::stable_sort(ids.begin(), ids.end(), ResourcePrioComparer(player, ResourceId::Food));
    // An upgrading dwelling keeps the place of the dwelling it replaces; the stable sort keeps ties in order.
    EXPECT_EQ(
        ids, (std::vector<TileTypeId>{TileTypeId::Farm, TileTypeId::StoneMine, TileTypeId::EstateConstructing,
                                      TileTypeId::House, TileTypeId::Tent, TileTypeId::HouseConstructing}));

    // For other resources the list has no say: a pair that differs under food compares as equal,
    // and a stable sort leaves the order alone.
    for (ResourceId other : {ResourceId::Wood, ResourceId::Stone, ResourceId::Gold})
        EXPECT_EQ(ResourcePrioComparer(player, other).Compare(TileTypeId::Farm, TileTypeId::Tent), 0);
    // A player without a food list gets ties as well, instead of a failure on the null pointer.
    player.FoodPrios = nullptr;
    EXPECT_EQ(ResourcePrioComparer(player, ResourceId::Food).Compare(TileTypeId::Farm, TileTypeId::Tent), 0);
}

TEST(Player, ResearchDictionaryListsEveryTechnologyInAscendingOrder) {
    const ResearchDictionary dictionary = Player::GetResearchDictionary();
    // None is a member of the enumeration but no technology, hence one entry less.
    EXPECT_EQ(dictionary.size(), EnumMemberCount<TechnologyId>() - 1);
    EXPECT_FALSE(dictionary.Contains(TechnologyId::None));
    // Starting from None also requires the first id to lie above it.
    TechnologyId previous = TechnologyId::None;
    for (const auto& [id, researched] : dictionary) {
        EXPECT_LT(ToUnderlying(previous), ToUnderlying(id));
        EXPECT_FALSE(researched);
        previous = id;
    }
    Player player;
    // Asking for an id that has no entry throws; it does not count as "not researched".
    EXPECT_THROW(player.HasResearched(TechnologyId::None), std::out_of_range);
}


// The answer follows the dictionary, also where its entries no longer stand in their first places.
TEST(Player, HasResearchedReadsTheDictionaryWhereverAnEntryStands) {
    Player player;
    player.Researched.Set(TechnologyId::Espionage, true);
    EXPECT_TRUE(player.HasResearched(TechnologyId::Espionage));
    EXPECT_FALSE(player.HasResearched(TechnologyId::Training));
    EXPECT_FALSE(player.HasResearched(TechnologyId::Woodworking));

    // Training leaves the front and comes back at the end: every later entry moves one place up.
    player.Researched.Remove(TechnologyId::Training);
    // After the move, each later entry's old place holds its successor. Reading by the original
    // place would return a neighbour's flag, so the checks below mix set and unset technologies.
    player.Researched.Set(TechnologyId::Training, true);
    EXPECT_TRUE(player.HasResearched(TechnologyId::Training));
    EXPECT_TRUE(player.HasResearched(TechnologyId::Espionage));
    EXPECT_FALSE(player.HasResearched(TechnologyId::Fortification));
    EXPECT_FALSE(player.HasResearched(TechnologyId::Woodworking));

    player.Researched.Remove(TechnologyId::Geology);
    EXPECT_THROW(player.HasResearched(TechnologyId::Geology), std::out_of_range);
}
TEST(Player, ResearchInfoSnapshotsMovementResearch) {
    Player player;
    player.Researched.Set(TechnologyId::Geology, true);
    // The flags are taken at construction: Geology, set before, opens the mountains, while
    // Shipbuilding, set afterwards, goes unseen. Research gained later needs a new info object.
    const PlayerResearchInfo info(player);
    player.Researched.Set(TechnologyId::Shipbuilding, true);  // after the snapshot
    EXPECT_FALSE(info.CanBuildShips);
    EXPECT_TRUE(info.CanCrossMountains);
    EXPECT_FALSE(info.CanCrossForest);
    const PlayerResearchInfo none;
    EXPECT_FALSE(none.CanBuildShips || none.CanCrossMountains || none.CanCrossForest);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic

#include "board/CatalogueFixture.h"
#include "core/services/RecordingServices.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

class PlayerResearch : public CatalogueFixture {
  protected:
    // Two players are needed so that the current and the displayed one can differ. They are added
    // before the state is registered.
    void SetUp() override {
        CatalogueFixture::SetUp();
        game_.Players.push_back(std::make_unique<Player>());
        game_.Players.push_back(std::make_unique<Player>());
        Game::RegisterState(&game_);
    }
    // The registered pointer refers to a member of this fixture, so it is withdrawn before the
    // fixture is destroyed.
    void TearDown() override {
        Game::RegisterState(nullptr);
        CatalogueFixture::TearDown();
    }

    GameState game_;
    RecordingServices services_;
};

TEST_F(PlayerResearch, PaysUnlessGrantedAndSoundsOnlyForTheDisplayedCurrentPlayer) {
    using Research::TechnologyId;
    Player& player = *game_.Players[0];
    game_.CurrentPlayer = &player;
    game_.DisplayPlayer = game_.Players[1].get();
    int events = 0;
    auto s = player.ResourcesChanged.Subscribe([&](Player&, const ResourceChangedEventArgs&) { ++events; });

    player.SetResourcesAmount({9, 50, 0, 0});  // one food short of the fixture's 10 food, 10 wood
    // The 50 wood would cover the cost, but 9 food against 10 is enough to refuse.
    EXPECT_FALSE(player.CanResearch(TechnologyId::Agriculture));
    player.Research(TechnologyId::Agriculture, false);
    EXPECT_FALSE(player.HasResearched(TechnologyId::Agriculture));
    EXPECT_EQ(player.ResourcesAmount(), (ResourcesAmount{9, 50, 0, 0}));

    player.Research(TechnologyId::Agriculture, true);  // granted: free, even when unaffordable
    EXPECT_TRUE(player.HasResearched(TechnologyId::Agriculture));
    EXPECT_EQ(player.ResourcesAmount(), (ResourcesAmount{9, 50, 0, 0}));
    EXPECT_TRUE(services_.Effects.empty());  // the current player is not the one shown

    game_.DisplayPlayer = &player;
    player.SetResourcesAmount({30, 50, 0, 0});
    // Clears the granted research so that the paid call has something to do, now with the player
    // both current and displayed.
    player.Researched.Set(TechnologyId::Agriculture, false);
    player.Research(TechnologyId::Agriculture, false);
    EXPECT_TRUE(player.HasResearched(TechnologyId::Agriculture));
    EXPECT_EQ(player.ResourcesAmount(), (ResourcesAmount{20, 40, 0, 0}));
    // The three events are the two direct calls of SetResourcesAmount and the payment from 30, 50
    // to 20, 40. Neither the refused nor the granted research raised one.
    EXPECT_EQ(events, 3);
    EXPECT_EQ(services_.Effects, std::vector<Audio::AudioId>{Audio::AudioId::Research});
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
