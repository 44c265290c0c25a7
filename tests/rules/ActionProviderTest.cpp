/*
 * Compares the facts reported by ActionProvider's shared action objects with a table holding one
 * row per ActionId member, then covers costs that depend on more than the id. Get throws for an id
 * without an object, where TryGet returns null, and Add refuses a second action under one id.
 * Asked with a tile, repeated orders can cost nothing; the portal's price follows the campaign
 * chapter and the blessings switch, both global state that its test has to reset. The last test
 * checks the lookups through which board records find their actions.
 */
#include "rules/ActionProvider.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "rules/ActionInfo.h"
#include "rules/Actions/BuildFarmAction.h"
#include "rules/Actions/StartExpeditionAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {
namespace {

// The expected values are plain numbers and not enumerators, so a renumbered enumerator shows up
// as a difference instead of changing on both sides of the comparison.
struct Row {
    int value;
    const char* name;
    bool registered;
    // The defaults let a row for an id without an object stop after three values. They are not
    // compared there, because the loop leaves such a row early.
    int icon = 0;
    int label = 0;
    int topic = 0;
    // Zero where the action reports no construction type, as for SendScout.
    int constructing = 0;
    // Food comes first and wood second. A negative component is a gain, as in ClearForest's {15,
    // -15, 0, 0}.
    ResourcesAmount cost{};  // for no tile
};

// Every member of the enumeration with the facts its action reports.
const Row Rows[] = {
    {100, "BuildLumberjack", true, 3000, 1000, 0, 301, {5, 0, 0, 0}},
    {105, "BuildMason", true, 3005, 1005, 0, 306, {5, 0, 0, 0}},
    {110, "BuildFisherman", true, 3010, 1010, 0, 311, {5, 0, 0, 0}},
    {112, "BuildFishTrap", true, 3012, 1012, 0, 313, {0, 5, 0, 0}},
    {115, "BuildHunter", true, 3015, 1015, 0, 316, {5, 0, 0, 0}},
    {120, "BuildFarm", true, 3100, 1050, 0, 321, {5, 5, 5, 0}},
    {125, "BuildGrainfield", true, 3105, 1055, 2125, 326, {10, 0, 0, 0}},
    {130, "BuildGoldMine", true, 3110, 1060, 0, 331, {20, 20, 0, 0}},
    {135, "BuildStoneMine", true, 3115, 1065, 0, 336, {15, 15, 0, 0}},
    {140, "BuildBarracks", true, 3120, 1070, 0, 341, {10, 10, 0, 0}},
    {145, "BuildCatapult", true, 3200, 1100, 2145, 351, {15, 15, 15, 0}},
    {150, "BuildObservationTower", true, 3205, 1105, 2150, 356, {10, 15, 0, 0}},
    {155, "BuildPort", true, 3210, 1110, 2155, 361, {15, 15, 15, 0}},
    {160, "BuildStorehouse", true, 3215, 1115, 0, 366, {10, 10, 10, 0}},
    {165, "BuildTent", true, 3220, 1120, 0, 376, {5, 0, 0, 0}},
    {200, "DemolishBuilding", true, 3300, 1150, 0, 0, {0, 0, 0, 0}},
    {205, "UpgradeBarracks", true, 3305, 1155, 2205, 346, {15, 15, 15, 0}},
    {210, "UpgradeTent", true, 3310, 1160, 2210, 381, {5, 5, 5, 0}},
    {215, "UpgradeHouse", true, 3315, 1165, 2215, 386, {5, 5, 5, 5}},
    {220, "UpgradeGuardtower", true, 3320, 1170, 2220, 391, {25, 25, 25, 25}},
    {225, "UpgradeLumberjack", true, 3325, 1175, 0, 303, {10, 10, 0, 0}},
    {300, "SendGeologist", true, 3400, 1200, 0, 0, {5, 0, 0, 0}},
    {305, "SendScout", true, 3405, 1205, 0, 0, {15, 0, 0, 0}},
    {400, "PlantForest", true, 3500, 1250, 2400, 0, {15, 0, 0, 0}},
    {405, "ClearForest", true, 3505, 1255, 2405, 0, {15, -15, 0, 0}},
    {500, "PrepareExpedition", true, 3600, 1300, 2500, 362, {25, 25, 15, 0}},
    {505, "CancelExpedition", true, 3605, 1305, 2505, 0, {0, 0, 0, 0}},
    {510, "StartExpedition", true, 3610, 1310, 2510, 396, {0, 0, 0, 0}},
    {512, "StartExpeditionDirect", true, 3610, 1310, 2510, 396, {0, 0, 0, 0}},
    {515, "Settle", true, 3615, 1315, 2515, 399, {0, 0, 0, 0}},
    {520, "ContinueExpedition", true, 3620, 1320, 2520, 397, {0, 0, 0, 0}},
    {530, "BuildShip", true, 3640, 1330, 0, 0, {50, 25, 0, 0}},
    {535, "StopBuildingShip", true, 3645, 1335, 0, 0, {0, 0, 0, 0}},
    {600, "TrainSoldier", true, 3700, 1350, 0, 0, {10, 0, 0, 0}},
    {601, "StopTrainingSoldier", true, 3701, 1351, 0, 0, {0, 0, 0, 0}},
    {602, "TrainSoldierRepeated", true, 3702, 1352, 0, 0, {10, 0, 0, 0}},
    {605, "TrainGeneral", true, 3705, 1355, 0, 0, {10, 0, 0, 10}},
    {606, "StopTrainingGeneral", true, 3706, 1356, 0, 0, {0, 0, 0, 0}},
    {607, "TrainGeneralRepeated", true, 3707, 1357, 0, 0, {10, 0, 0, 10}},
    {608, "LoadCatapult", true, 3708, 1358, 0, 0, {0, 0, 15, 0}},
    {609, "StopLoadingCatapult", true, 3709, 1359, 0, 0, {0, 0, 0, 0}},
    {610, "AttackWithTroops", true, 3710, 1360, 0, 0, {0, 0, 0, 0}},
    {611, "LoadCatapultRepeated", true, 3711, 1361, 0, 0, {0, 0, 15, 0}},
    {615, "AttackWithCatapults", true, 3715, 1365, 2615, 0, {0, 0, 0, 0}},
    {618, "AttackWithShips", true, 3720, 1370, 0, 0, {0, 0, 0, 0}},
    {620, "RallySoldiers", true, 3750, 1380, 2620, 0, {0, 0, 0, 0}},
    {625, "KeepSoldiers", true, 3755, 1382, 2625, 0, {0, 0, 0, 0}},
    {630, "WithdrawSoldiers", true, 3760, 1384, 2630, 0, {0, 0, 0, 0}},
    {650, "Infiltrate", true, 3780, 1390, 2650, 0, {0, 0, 0, 20}},
    {665, "TrainArcher", true, 3765, 1371, 0, 0, {0, 10, 0, 10}},
    {666, "StopTrainingArcher", true, 3766, 1372, 0, 0, {0, 0, 0, 0}},
    {667, "TrainArcherRepeated", false},
    {675, "TrainCavalry", true, 3770, 1375, 0, 0, {15, 0, 0, 15}},
    {676, "StopTrainingCavalry", true, 3771, 1376, 0, 0, {0, 0, 0, 0}},
    {677, "TrainCavalryRepeated", false},
    {700, "StopConstruction", true, 3800, 1400, 0, 0, {0, 0, 0, 0}},
    {705, "PauseProduction", true, 3805, 1405, 2705, 0, {0, 0, 0, 0}},
    {710, "ContinueProduction", true, 3810, 1410, 0, 0, {0, 0, 0, 0}},
    {800, "EnterPortal", true, 3850, 1500, 0, 0, {0, 0, 0, 0}},
    {900, "Research", true, 3999, 0, 0, 0, {0, 0, 0, 0}},
    {950, "Trade", true, 3999, 0, 0, 0, {0, 0, 0, 0}},
    {1000, "EndTurn", true, 3995, 1810, 0, 0, {0, 0, 0, 0}},
    {9000, "DeveloperAddResources", true, 3999, 1900, 0, 0, {0, 0, 0, 0}},
    {9005, "DeveloperResearchAll", true, 3999, 1905, 0, 0, {0, 0, 0, 0}},
    {9010, "DeveloperUncoverMap", true, 3999, 1910, 0, 0, {0, 0, 0, 0}},
    {9015, "DeveloperClaimTilePlayerOne", true, 3999, 1915, 0, 0, {0, 0, 0, 0}},
    {9020, "DeveloperClaimTilePlayerTwo", true, 3999, 1920, 0, 0, {0, 0, 0, 0}},
    {9025, "DeveloperAddTroops", true, 3999, 1925, 0, 0, {0, 0, 0, 0}},
};

TEST(ActionProvider, EveryIdYieldsTheActionOfItsRowExceptTheTwoRepeatedOrdersWithoutObject) {
    // A new enumerator without a row stops the test here; the loop alone would pass without having
    // looked at it.
    ASSERT_EQ(std::size(Rows), EnumMemberCount<ActionId>());
    for (const Row& row : Rows) {
        SCOPED_TRACE(row.name);
        const auto id = static_cast<ActionId>(row.value);
        // The saved tile record stores the member name, so name and value must round-trip.
        EXPECT_EQ(EnumName(id), std::string_view(row.name));
        EXPECT_EQ(EnumFromName<ActionId>(row.name), id);
        // These ids have no object to question, so the row ends after both lookups.
        if (!row.registered) {
            EXPECT_THROW(ActionProvider::Get(id), std::out_of_range);
            EXPECT_EQ(ActionProvider::TryGet(id), nullptr);
            continue;
        }
        const ActionBase& action = ActionProvider::Get(id);
        EXPECT_EQ(action.Id(), id);
        EXPECT_EQ(ToUnderlying(action.Icon()), row.icon);
        EXPECT_EQ(ToUnderlying(action.LabelStringId()), row.label);
        EXPECT_EQ(ToUnderlying(action.TutorialId()), row.topic);
        EXPECT_EQ(ToUnderlying(action.ConstructingTileType()), row.constructing);
        EXPECT_EQ(action.GetCost(nullptr), row.cost);
    }
}

TEST(ActionProvider, HandsOutOneSharedObjectPerId) {
    // Equal addresses show that both calls return the same object, which is what lets tests
    // compare actions by pointer.
    EXPECT_EQ(&ActionProvider::Get(ActionId::BuildFarm), &ActionProvider::Get(ActionId::BuildFarm));
    EXPECT_NE(dynamic_cast<const BuildFarmAction*>(&ActionProvider::Get(ActionId::BuildFarm)), nullptr);
}

TEST(ActionProvider, RefusesValuesOutsideTheEnumeration) {
    // The values probe below the range, its gaps and its end: 101 lies between 100 and 105, 668
    // between 667 and 675, and 9030 past the last member, 9025.
    for (const int value : {0, -1, 101, 668, 9030})
        EXPECT_THROW(ActionProvider::Get(static_cast<ActionId>(value)), std::out_of_range) << value;
}

TEST(ActionProvider, RefusesASecondActionUnderOneId) {
    // A local registry keeps the deliberate duplicate away from the shared one behind Get. The
    // size check shows that the refused Add left a single entry.
    ActionProvider::Registry actions;
    ActionProvider::Add<BuildFarmAction>(actions);
    EXPECT_THROW(ActionProvider::Add<BuildFarmAction>(actions), std::invalid_argument);
    EXPECT_EQ(actions.size(), 1u);
}

TEST(ActionProvider, TheDirectStartIsAStartWithItsOwnId) {
    // Both start ids report the same icon, label, topic, site and cost in the table, so Id() is
    // what tells their objects apart.
    const ActionBase& direct = ActionProvider::Get(ActionId::StartExpeditionDirect);
    EXPECT_NE(dynamic_cast<const StartExpeditionAction*>(&direct), nullptr);
    EXPECT_EQ(direct.Id(), ActionId::StartExpeditionDirect);
}

TEST(ActionProvider, TheClearForestCostGivesWood) {
    const ResourcesAmount cost = ActionProvider::Get(ActionId::ClearForest).GetCost(nullptr);
    // Any stock with 15 food covers it: a negative component never blocks.
    EXPECT_TRUE((ResourcesAmount{15, 0, 0, 0}).CanSatisfy(cost));
    // Food goes 15 - 15 = 0 and wood 0 - (-15) = 15, so the ordinary subtraction of the cost also
    // credits the yield.
    EXPECT_EQ((ResourcesAmount{15, 0, 0, 0} - cost), (ResourcesAmount{0, 15, 0, 0}));
}

TEST(ActionProvider, AnActionWithoutItsBodyThrowsSoTheExecutorLogsIt) {
    ActionInfo info;
    EXPECT_THROW(ActionProvider::Get(ActionId::DeveloperAddTroops).Execute(info), std::logic_error);
}

TEST(ActionInfo, StartsWithNoParameters) {
    const ActionInfo info;
    EXPECT_EQ(info.Tile, nullptr);
    // The counts are joined with ||, so a single nonzero one fails the line.
    EXPECT_FALSE(info.SoldiersCount || info.GeneralsCount || info.ShipsCount || info.CatapultsCount);
    EXPECT_EQ(info.ExpeditionTarget, nullptr);
    EXPECT_EQ(info.Technology, Research::TechnologyId::None);
    EXPECT_EQ(info.TradeAmount, ResourcesAmount::Zero);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Actions

#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "core/services/ReleaseManager.h"
#include "rules/CampaignGameType.h"
#include "rules/Game.h"

namespace Tremvoll::Kestrune::Logic::Actions {
namespace {

using UnitTypeId = UnitList::UnitTypeId;

// Repeated orders price themselves by the state of the tile: a recruit needs a free place, a
// promotion needs a soldier, and a load needs an empty catapult. Where that is missing the cost is
// zero, while a call without a tile still gives the full price.
TEST(ActionProvider, RepeatedOrdersCostNothingOnATileWithoutRoomForThem) {
    // A barracks of the real data holds four units.
    const auto& barracks = Tiles::TileTypeProvider::Get(Tiles::TileTypeId::Barracks);
    // The row that fills the barracks creates exactly four units, so its meaning hangs on this
    // capacity; with another one the test stops here.
    ASSERT_EQ(barracks.MilitaryCapacity, 4);
    struct Case {
        const char* what;
        std::vector<UnitTypeId> units;
        bool loaded;
        ActionId action;
        ResourcesAmount cost;
    };
    // Units of any type take up places: the second row has just one soldier among its units but is
    // full at 4 of 4, so recruiting costs nothing. For a promotion the soldier decides: a general
    // and a soldier give {10, 0, 0, 10}, a general alone gives zero.
    const Case cases[] = {
        {"room for a recruit", {UnitTypeId::Soldier}, false, ActionId::TrainSoldierRepeated, {10, 0, 0, 0}},
        {"full with units of any type",
         {UnitTypeId::General, UnitTypeId::Soldier, UnitTypeId::General, UnitTypeId::Archer},
         false,
         ActionId::TrainSoldierRepeated,
         {}},
        {"a soldier to promote",
         {UnitTypeId::General, UnitTypeId::Soldier},
         false,
         ActionId::TrainGeneralRepeated,
         {10, 0, 0, 10}},
        {"only generals", {UnitTypeId::General}, false, ActionId::TrainGeneralRepeated, {}},
        {"an empty catapult", {}, false, ActionId::LoadCatapultRepeated, {0, 0, 15, 0}},
        {"a loaded catapult", {}, true, ActionId::LoadCatapultRepeated, {}},
    };
    for (const Case& c : cases) {
        // A new tile per row keeps units and the catapult's load from carrying over.
        TileInfo tile;
        tile.SetTileType(&barracks);
        for (const UnitTypeId unit : c.units) tile.CurrentLandUnits().Create(unit);
        tile.SetCatapultLoaded(c.loaded);
        const ActionBase& action = ActionProvider::Get(c.action);
        EXPECT_EQ(action.GetCost(&tile), c.cost) << c.what;
        // Refunds and the turn engine ask with no tile and always get the full cost.
        EXPECT_EQ(action.GetCost(nullptr), ActionTable::Row(c.action).Cost) << c.what;
    }
}

// The price comes from the chapter of the running campaign. It is zero without a campaign, in
// chapter 100 and with blessings switched off.
TEST(ActionProvider, ThePortalCostsTheThresholdOfTheRunningChapter) {
    struct Case {
        int chapter;  // 0: not a campaign game
        bool blessings;
        ResourcesAmount cost;
    };
    const Case cases[] = {
        {1, true, {10, 5, 0, 0}},
        {2, true, {30, 30, 10, 0}},
        {3, true, {50, 50, 50, 10}},
        {4, true, {50, 50, 50, 20}},
        {5, true, {50, 50, 50, 25}},
        {6, true, {100, 100, 100, 50}},
        {7, true, {100, 100, 100, 50}},
        {8, true, {100, 100, 100, 100}},
        {100, true, {}},  // the epilogue
        {0, true, {}},
        {3, false, {}},  // the threshold belongs to the blessings
    };
    // The switch outlives the test, so its value is kept here and put back after the loop.
    const bool blessings = ReleaseManager::EnableBlessings();
    for (const Case& c : cases) {
        // Drops the campaign of the row before, so that the row with chapter 0 really runs without
        // one.
        Game::Reset();
        if (c.chapter) {
            auto campaign = std::make_unique<GameInfos::GameTypes::CampaignGameType>();
            // Has to be set before the move, which leaves campaign null.
            campaign->Chapter = c.chapter;
            Game::Current().GameType = std::move(campaign);
        }
        ReleaseManager::SetEnableBlessings(c.blessings);
        const ActionBase& portal = ActionProvider::Get(ActionId::EnterPortal);
        EXPECT_EQ(portal.GetCost(nullptr), c.cost) << c.chapter;
        // Unlike the repeated orders, the portal asks the same price with a tile as without one.
        TileInfo tile;
        EXPECT_EQ(portal.GetCost(&tile), c.cost) << c.chapter;
    }
    ReleaseManager::SetEnableBlessings(blessings);
    Game::Reset();
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Actions

#include "board/Perk.h"
#include "core/services/RecordingServices.h"

namespace Tremvoll::Kestrune::Logic::Actions {
namespace {

// Board classes start from an id or a saved name and reach the action object through installed
// lookups, so InstallBoardLookups runs before either of them is tried.
TEST(ActionProvider, BoardRecordsReachActionsThroughTheInstalledLookups) {
    RecordingServices services;
    services.Texts[UI::Strings::StringId::ActionPromoteSoldier] = "Promote a soldier";
    ActionProvider::InstallBoardLookups();
    EXPECT_EQ(Research::PerkAction(ActionId::TrainGeneral).GetPerkText(), "Promote a soldier");
    // A saved name is resolved as an ActionId member name: UpgradeGuardtower is one,
    // UpgradeWatchtowerAction is not, and an unknown name gives null instead of an exception.
    EXPECT_EQ(TileInfo::GetConstructionAction("UpgradeGuardtower"),
              &ActionProvider::Get(ActionId::UpgradeGuardtower));
    EXPECT_EQ(TileInfo::GetConstructionAction("UpgradeWatchtowerAction"),
              nullptr);  // class names are not saved
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Actions
