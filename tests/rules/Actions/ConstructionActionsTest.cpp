/*
 * Posts building and upgrade actions on a board held by a real grid controller and checks what the
 * start of a construction changes: the payer's stock, the tile's type, work and saved action, the
 * area statistics, and what the local player hears and sees. A table of ground and site types
 * drives the broad check, and the other tests use BuildFarm to show single rules. Post executes
 * for the game's current player, who pays even when the tile belongs to someone else.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/Actions/ActionScenario.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Audio::AudioId;

// Adds nothing to ActionScenario; it gives these tests a suite name of their own.
class ConstructionActionsTest : public ActionScenario {};

// One build or upgrade, with the tile's type before and after the action.
struct Site {
    Logic::Actions::ActionId action;
    Logic::Tiles::TileTypeId ground;  // where the data offers it
    Logic::Tiles::TileTypeId site;
};

const std::vector<Site>& Sites() {
    using A = Logic::Actions::ActionId;
    using T = Logic::Tiles::TileTypeId;
    // Built on the first call and kept, so the returned reference stays valid between calls.
    // Upgrades start from a finished building: UpgradeTent turns Tent into HouseConstructing.
    static const std::vector<Site> sites{
        {A::BuildLumberjack, T::Forest, T::WoodcutterConstructing},
        {A::BuildMason, T::Rocks, T::MasonConstructing},
        {A::BuildFisherman, T::Grassland, T::FishermanConstructing},
        {A::BuildFishTrap, T::Water, T::FishTrapConstructing},
        {A::BuildHunter, T::Forest, T::HunterConstructing},
        {A::BuildFarm, T::Grassland, T::FarmConstructing},
        {A::BuildGrainfield, T::Grassland, T::GrainfieldConstructing},
        {A::BuildGoldMine, T::MountainGold, T::GoldMineConstructing},
        {A::BuildStoneMine, T::MountainStone, T::StoneMineConstructing},
        {A::BuildBarracks, T::Grassland, T::BarracksConstructing},
        {A::BuildCatapult, T::Grassland, T::CatapultConstructing},
        {A::BuildObservationTower, T::Grassland, T::ObservationTowerConstructing},
        {A::BuildPort, T::Grassland, T::PortConstructing},
        {A::BuildStorehouse, T::Grassland, T::StorehouseConstructing},
        {A::BuildTent, T::Grassland, T::TentConstructing},
        {A::UpgradeBarracks, T::Barracks, T::GuardtowerConstructing},
        {A::UpgradeTent, T::Tent, T::HouseConstructing},
        {A::UpgradeHouse, T::House, T::EstateConstructing},
        {A::UpgradeGuardtower, T::Guardtower, T::FortressConstructing},
        {A::UpgradeLumberjack, T::Lumberjack, T::SawmillConstructing},
    };
    return sites;
}

TEST_F(ConstructionActionsTest, EveryBuildingIsPaidInFullAndBecomesItsSiteWithItsWork) {
    for (const Site& s : Sites()) {
        const std::string name(*EnumName(s.action));
        // The rows reuse one tile, and Place overwrites the site type left by the row before.
        TileInfo& tile = Place(2, 2, s.ground);
        tile.CurrentLandUnits().Create(Logic::UnitList::UnitTypeId::Soldier);
        // Refilled per row so that costs don't add up. BuildFarm at {5, 5, 5, 0} leaves {95, 95,
        // 95, 100}.
        Seat(0).SetResourcesAmount({100, 100, 100, 100});
        Post(s.action, &tile);

        EXPECT_EQ(Seat(0).ResourcesAmount(), (ResourcesAmount{100, 100, 100, 100}) - Cost(s.action)) << name;
        EXPECT_EQ(tile.TileType(), &Type(s.site)) << name;
        const Decimal work(Type(s.site).ConstructionWork, 1);
        EXPECT_EQ(tile.TotalWork(), work) << name;
        EXPECT_EQ(tile.RemainingWork(), work) << name;
        // The record saves the action's member name, "BuildStoneMine" and not the class name.
        EXPECT_EQ(tile.ConstructionActionId, s.action) << name;
        EXPECT_EQ(tile.Owner(), &Seat(0)) << name;  // owner and units stay
        EXPECT_EQ(tile.CurrentLandUnits().Count(), 1u) << name;
        // Without this the soldier would stay on the reused tile and the next row would count two
        // units.
        tile.SetCurrentLandUnits({});
    }
}

TEST_F(ConstructionActionsTest, TheRunningBoardCountsTheNewSiteAtOnce) {
    TileInfo& tile = Place(2, 2, TileTypeId::Grassland);
    Post(ActionId::BuildFarm, &tile);
    // The rest of the board is grassland, so the new site has to be the sole entry for its type.
    // Finding it shows that posting the action already brought the statistics up to date.
    const auto& sites = controller->AreaManager().GlobalStats.At(&Seat(0)).At(TileTypeId::FarmConstructing);
    EXPECT_EQ(sites, std::vector<TileInfo*>{&tile});
}

TEST_F(ConstructionActionsTest, OnlyTheDisplayedPlayersBuildingIsHeardAndSeen) {
    struct Case {
        bool computerTurn;
        bool heard;
    };
    // The person's turn has to come first, because PlayAsSecondSeat is not undone within the test.
    // The recorders belong to the fixture and are therefore emptied per row.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        services.Effects.clear();
        services.Feedback.clear();
        screen.Calls.clear();
        if (c.computerTurn) PlayAsSecondSeat();
        TileInfo& tile = Place(1, 1, TileTypeId::Grassland, c.computerTurn ? 1 : 0);
        // With the tile in sight, the silence of the second row comes from whose turn it is and
        // not from a hidden tile.
        tile.SetVisibility(&Seat(0));  // the person sees the computer player's tile
        Post(ActionId::BuildFarm, &tile);

        EXPECT_EQ(services.Effects, c.heard ? std::vector{AudioId::StartBuilding} : std::vector<AudioId>{});
        EXPECT_EQ(services.Feedback,
                  c.heard ? std::vector{FeedbackId::PlaceBuilding} : std::vector<FeedbackId>{});
        EXPECT_EQ(screen.Calls, c.heard ? std::vector<std::string>{"PlayEffect ConstructionStarted"}
                                        : std::vector<std::string>{});
    }
}

TEST_F(ConstructionActionsTest, TheCurrentPlayerPaysWhateverItsStockAndWhoeverOwnsTheTile) {
    PlayAsSecondSeat();
    Seat(0).SetResourcesAmount({50, 50, 50, 50});
    // Too little for a farm at {5, 5, 5, 0}: the first component becomes 2 - 5 = -3, the next two
    // 0 - 5 = -5.
    Seat(1).SetResourcesAmount({2, 0, 0, 0});
    Post(ActionId::BuildFarm, &Place(1, 1, TileTypeId::Grassland, 0));

    EXPECT_EQ(Seat(1).ResourcesAmount(), (ResourcesAmount{-3, -5, -5, 0}));  // nothing refuses a debt
    EXPECT_EQ(Seat(0).ResourcesAmount(), (ResourcesAmount{50, 50, 50, 50}));
}

TEST_F(ConstructionActionsTest, ABuildingPostedWithoutATileFailsBeforePaying) {
    Seat(0).SetResourcesAmount({50, 50, 50, 50});
    // The exception has to come before the payment, and the unchanged stock below shows that it
    // does.
    EXPECT_THROW(Post(ActionId::BuildFarm, nullptr), std::invalid_argument);
    EXPECT_EQ(Seat(0).ResourcesAmount(), (ResourcesAmount{50, 50, 50, 50}));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
