/*
 * Checks that a tile raises its change events exactly when it should, and that construction speed,
 * remaining rounds and construction actions come out right. The event tests attach an EventCounts
 * to a fresh tile before using it, run setters and compare the counters, so one event too many
 * fails just like a missing one. The floating info updater and the construction action lookup are
 * static state of TileInfo, shared by all tiles, so a test that installs one has to put null back
 * at its end.
 */
#include "board/TileInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Tremvoll::Kestrune::Logic {
namespace {

using Research::TechnologyId;
using Tiles::TileType;
using Tiles::TileTypeId;
using UnitTypeId = UnitList::UnitTypeId;

TileType MakeType(TileTypeId id, int constructionWork = 0) {
    TileType type;
    type.Id = id;
    type.ConstructionWork = constructionWork;
    return type;
}

// Counts the events of one tile. The callbacks capture this, so the object must stay where it was
// built and must not be copied or moved while it is subscribed. The handles are kept here so that
// they last as long as the counters.
struct EventCounts {
    int owner = 0, info = 0, type = 0, visibility = 0;
    std::vector<Subscription> subscriptions;

    explicit EventCounts(TileInfo& tile) {
        subscriptions.push_back(tile.OwnerChanged.Subscribe([this](TileInfo&) { ++owner; }));
        subscriptions.push_back(tile.InfoChanged.Subscribe([this](TileInfo&) { ++info; }));
        subscriptions.push_back(
            tile.TileTypeChanged.Subscribe([this](TileInfo&, const TileTypeChangedEventArgs&) { ++type; }));
        subscriptions.push_back(
            tile.VisibilityChanged.Subscribe([this](TileInfo&, const PlayerEventArgs&) { ++visibility; }));
    }
};

TEST(TileInfo, OwnerTypeAndWorkRaiseOnlyForADifferentValue) {
    TileInfo tile;
    EventCounts counts(tile);
    Player player;
    const TileType grass = MakeType(TileTypeId::Grassland), farm = MakeType(TileTypeId::Farm);

    std::vector<TileTypeChangedEventArgs> typeChanges;
    // A second subscriber records the arguments, since the counter tells how often the type
    // changed but not from what to what.
    auto s = tile.TileTypeChanged.Subscribe(
        [&](TileInfo&, const TileTypeChangedEventArgs& args) { typeChanges.push_back(args); });

    tile.SetOwner(&player);
    tile.SetOwner(&player);
    tile.SetTileType(&grass);
    tile.SetTileType(&grass);
    tile.SetTileType(&farm);
    tile.SetRemainingWork(Decimal(25, 1));
    tile.SetRemainingWork(Decimal(250, 2));  // the same value at another scale
    tile.SetTotalWork(Decimal(3));
    tile.SetTotalWork(Decimal(3));

    EXPECT_EQ(counts.owner, 1);
    EXPECT_EQ(counts.type, 2);
    // One from each work setter: owner and type changes raise their own events and leave
    // InfoChanged alone, and 2.50 counts as equal to 2.5.
    EXPECT_EQ(counts.info, 2);
    ASSERT_EQ(typeChanges.size(), 2u);
    EXPECT_EQ(typeChanges[0].OldTileType, nullptr);
    EXPECT_EQ(typeChanges[0].NewTileType, &grass);
    EXPECT_EQ(typeChanges[1].OldTileType, &grass);
    EXPECT_EQ(typeChanges[1].NewTileType, &farm);
}

// Unlike the setters above, these do not compare with the old value: setting an unchanged value
// twice gives two events and two refreshes.
TEST(TileInfo, OrdersRaiseInfoChangedAndRefreshOnEverySet) {
    const std::vector<std::pair<const char*, std::function<void(TileInfo&)>>> setters = {
        {"IsProductionPaused", [](TileInfo& t) { t.SetIsProductionPaused(false); }},
        {"CatapultLoaded", [](TileInfo& t) { t.SetCatapultLoaded(false); }},
        {"IsRecruitingSoldier", [](TileInfo& t) { t.SetIsRecruitingSoldier(false); }},
        {"IsRecruitingSoldierRepeated", [](TileInfo& t) { t.SetIsRecruitingSoldierRepeated(false); }},
        {"IsPromotingSoldier", [](TileInfo& t) { t.SetIsPromotingSoldier(false); }},
        {"IsPromotingSoldierRepeated", [](TileInfo& t) { t.SetIsPromotingSoldierRepeated(false); }},
        {"IsBuildingShip", [](TileInfo& t) { t.SetIsBuildingShip(false); }},
        {"IsBuildingShipRepeated", [](TileInfo& t) { t.SetIsBuildingShipRepeated(false); }},
        {"IsLoadingCatapult", [](TileInfo& t) { t.SetIsLoadingCatapult(false); }},
        {"IsLoadingCatapultRepeated", [](TileInfo& t) { t.SetIsLoadingCatapultRepeated(false); }},
        {"SoldiersDistribution", [](TileInfo& t) { t.SetSoldiersDistribution(SoldiersDistribution::Keep); }},
    };
    // Static, so the updater can count in it without a capture. It outlives each tile and is
    // therefore zeroed for every setter.
    static int refreshes;
    TileInfo::SetFloatingInfoUpdater([](TileInfo&) { ++refreshes; });
    for (const auto& [name, set] : setters) {
        TileInfo tile;
        EventCounts counts(tile);
        refreshes = 0;
        set(tile);  // the value it already has
        set(tile);
        EXPECT_EQ(counts.info, 2) << name;
        EXPECT_EQ(refreshes, 2) << name;
    }
    TileInfo::SetFloatingInfoUpdater(nullptr);
}

TEST(TileInfo, FollowsTheUnitListItHoldsAndOnlyThatOne) {
    TileInfo tile;
    EventCounts counts(tile);
    tile.CurrentLandUnits().Clear();
    EXPECT_EQ(counts.info, 1);

    UnitList replacement;
    // Replacing the list is itself one change. The tile must then listen to the new list: the two
    // clears below bring the count from 2 to 4, while a lost subscription would give less and a
    // doubled one more.
    tile.SetCurrentLandUnits(std::move(replacement));
    EXPECT_EQ(counts.info, 2);
    tile.CurrentLandUnits().Clear();
    tile.CurrentNavalUnits().Clear();
    EXPECT_EQ(counts.info, 4);
}

TEST(TileInfo, VisibilityGrowsOncePerPlayerAndNeverShrinks) {
    TileInfo tile;
    EventCounts counts(tile);
    Player a, b;
    std::vector<Player*> discoverers;
    auto s = tile.VisibilityChanged.Subscribe(
        [&](TileInfo&, const PlayerEventArgs& args) { discoverers.push_back(args.Player); });
    // Player b comes first so that the expected {b, a} proves the order of discovery. The null and
    // the second b add no entry and raise no event.
    tile.SetVisibility(&b);
    tile.SetVisibility(nullptr);
    tile.SetVisibility(&a);
    tile.SetVisibility(&b);
    EXPECT_EQ(counts.visibility, 2);
    EXPECT_EQ(discoverers, (std::vector<Player*>{&b, &a}));
    EXPECT_EQ(tile.Visibility(), (std::vector<Player*>{&b, &a}));
    EXPECT_TRUE(tile.IsVisibleTo(&a));
    EXPECT_FALSE(tile.IsVisibleTo(nullptr));
}

TEST(TileInfo, ConstructionSpeedFallsWithTheStorehouseDistance) {
    TileType site = MakeType(TileTypeId::FarmConstructing, 50);
    TileType autonomous = MakeType(TileTypeId::FarmConstructing, 50);
    autonomous.IsAutonomous = true;
    const TileType expedition = MakeType(TileTypeId::ExpeditionConstructing);
    const TileType preparing = MakeType(TileTypeId::ExpeditionPreparing);

    struct Case {
        const char* what;
        const TileType* type;
        Decimal distance;
        bool domestication;
        Decimal speed;
    };
    // A linked site works at 5 / (3 + distance / 2): distance 4 gives 5 / 5 = 1, and 1.5 gives 5 /
    // 3.75. Domestication raises 5/3 to 2.5 at distance 0. A distance of -1 means no link and
    // stops the work even with domestication, except for expeditions and autonomous types, which
    // go on at 2.
    const Case cases[] = {
        {"next to a storehouse", &site, Decimal(0), false, Decimal(5) / Decimal(3)},
        {"four steps away", &site, Decimal(4), false, Decimal(1)},
        {"with domestication", &site, Decimal(0), true, Decimal(25, 1)},
        {"six steps away", &site, Decimal(6), false, Decimal::Parse("0.8333333333333333333333333333")},
        {"no road link", &site, Decimal(-1), false, Decimal(0)},
        {"no road link, domesticated", &site, Decimal(-1), true, Decimal(0)},
        {"an expedition without link", &expedition, Decimal(-1), false, Decimal(2)},
        {"a prepared expedition without link", &preparing, Decimal(-1), false, Decimal(2)},
        {"an autonomous type without link", &autonomous, Decimal(-1), false, Decimal(2)},
        {"a distance with a fraction", &site, Decimal(15, 1), false, Decimal(5) / Decimal(375, 2)},
    };
    for (const auto& c : cases) {
        Player owner;
        owner.Researched.Set(TechnologyId::Domestication, c.domestication);
        TileInfo tile;
        tile.SetOwner(&owner);
        tile.SetTileType(c.type);
        tile.StorehouseDistance = c.distance;
        EXPECT_EQ(tile.ConstructionSpeed(), c.speed) << c.what;
    }
    TileInfo unowned;  // the rules never ask; it builds without the owner's research instead of failing
    unowned.SetTileType(&site);
    EXPECT_EQ(unowned.ConstructionSpeed(), Decimal(5) / Decimal(3));
}

TEST(TileInfo, WorkHelperShowsProgressAndRoundsLeft) {
    // The total comes first and the remainder second: 6 of 10 done is 60 percent. A total of 0
    // counts as finished instead of dividing by zero.
    EXPECT_EQ(WorkHelper::Progress(Decimal(10), Decimal(4)), Decimal(60));
    EXPECT_EQ(WorkHelper::Progress(Decimal(0), Decimal(0)), Decimal(100));
    EXPECT_EQ(WorkHelper::RemainingRounds(Decimal(0), Decimal(5)), "∞");
    EXPECT_EQ(WorkHelper::RemainingRounds(Decimal(2), Decimal(5)), "3");
    EXPECT_EQ(WorkHelper::RemainingRounds(Decimal(2), Decimal(4)), "2");

    // At distance 6, 2.5 work takes four turns: three leave 1e-28 behind.
    const Decimal speed = Decimal(5) / Decimal(6);
    // The speed is rounded to 28 decimals, so 2.5 divided by it lies just above 3 and has to round
    // up. The subtraction below goes turn by turn to confirm that a fourth turn is needed.
    EXPECT_EQ(WorkHelper::RemainingRounds(speed, Decimal(25, 1)), "4");
    Decimal remaining(25, 1);
    for (int turn = 0; turn < 3; ++turn) remaining = remaining - speed;
    EXPECT_EQ(remaining, Decimal::Parse("0.0000000000000000000000000001"));
    EXPECT_EQ(WorkHelper::RemainingRounds(speed, remaining), "1");
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune::Logic {
namespace {

// Gives the address of a static int under the type of an action. It is compared, not dereferenced,
// and is the same for every id, so the tests tell a found action from none but not one action from
// another.
const Actions::ActionBase* AnyAction(Actions::ActionId) {
    static const int action = 0;
    return reinterpret_cast<const Actions::ActionBase*>(&action);
}

TEST(TileInfo, ConstructionActionsAreLookedUpByExactName) {
    EXPECT_EQ(TileInfo::GetConstructionAction("BuildFarm"), nullptr);  // no registry installed
    TileInfo::SetConstructionActionLookup(&AnyAction);
    EXPECT_EQ(TileInfo::GetConstructionAction("BuildFarm"), AnyAction(Actions::ActionId::BuildFarm));
    // The match is exact: case counts, a trailing space is not trimmed and digits are not taken as
    // an id.
    for (const char* name : {"", "buildfarm", "BuildFarm ", "120"})
        EXPECT_EQ(TileInfo::GetConstructionAction(name), nullptr) << name;
    TileInfo tile;
    // Without an action id the tile gives null, even though the installed lookup would answer for
    // any id.
    EXPECT_EQ(tile.ConstructionAction(), nullptr);
    tile.ConstructionActionId = Actions::ActionId::BuildTent;
    EXPECT_EQ(tile.ConstructionAction(), AnyAction(Actions::ActionId::BuildTent));
    TileInfo::SetConstructionActionLookup(nullptr);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
