/*
 * Checks how a tile type turns its configured entries into results: condition lists are judged
 * against a TileContext, action states collect in an AvailableActionsList, and gains are appended
 * to a vector. The first test fixes how the action list merges flags, and the later expectations
 * about repeated entries rest on it. Most tests build their entries by hand on a SmallBoard, while
 * the last one reads farm and barracks from the fixture catalogue. Tile state and research are set
 * before the call that judges them.
 */
#include <gtest/gtest.h>

#include "board/AvailableActionsList.h"
#include "board/CatalogueFixture.h"
#include "board/Gain.h"
#include "board/TileContext.h"
#include "board/TileType.h"
#include "board/TileTypeProvider.h"
#include "fixtures/conditions/SmallBoard.h"

namespace Tremvoll::Kestrune::Logic::Tiles {
namespace {

using Actions::ActionId;
using Research::TechnologyId;
using Testing::SmallBoard;

// These two are decided by their category alone, so they cost no grid query and show up in the
// tests as fixed true and false.
const Condition Always{ConditionCategory::Always};
const Condition Never{ConditionCategory::Never};
// Follows the tile's IsProducing flag, so a test switches it by assigning that flag.
const Condition IfProducing{ConditionCategory::If, ConditionType::IsProducing};
// This one is answered through the grid controller. FakeGridQueries counts such questions in
// Asked, which makes it visible whether a condition was tried at all; with the fake in place the
// condition fails.
const Condition IfLandings{ConditionCategory::If, ConditionType::HasExpeditionDirections};

// Empty lists hold, so Entry(id) alone gives an action that is both shown and enabled.
TileTypeAction Entry(ActionId id, std::vector<Condition> show = {}, std::vector<Condition> enable = {}) {
    return TileTypeAction{TileTypeActionType::Action, nullptr, id, std::move(show), std::move(enable)};
}
// The entry keeps only the address of the list, so the list must stay alive and in place for as
// long as the entry is used.
TileTypeAction ListEntry(const TileTypeActionList& list) {
    TileTypeAction entry;
    entry.Type = TileTypeActionType::ActionList;
    entry.List = &list;
    return entry;
}

struct Marks {
    bool shown, enabled;
};

void ExpectMarks(const AvailableActionsList& actions, ActionId id, Marks marks, const char* about) {
    EXPECT_EQ(actions[id].Shown, marks.shown) << about << ": " << EnumName(id).value_or("?");
    EXPECT_EQ(actions[id].Enabled, marks.enabled) << about << ": " << EnumName(id).value_or("?");
}

// Flags accumulate over calls, but enabled counts only when the same call also shows the action.
// {true, false} followed by {false, true} therefore ends as shown and not enabled, although each
// flag was passed as true once.
TEST(AvailableActionsList, FlagsOnlyTurnOnAndEnablingNeedsShowing) {
    struct Case {
        const char* about;
        std::vector<Marks> sets;  // (shown, enabled) passed to Set, in order
        Marks result;
    };
    const Case cases[] = {
        {"nothing set", {}, {false, false}},
        {"enabled without being shown", {{false, true}}, {false, false}},
        {"shown, then enabled without being shown", {{true, false}, {false, true}}, {true, false}},
        {"shown and enabled, then neither", {{true, true}, {false, false}}, {true, true}},
        {"shown, then shown and enabled", {{true, false}, {true, true}}, {true, true}},
    };
    for (const auto& c : cases) {
        // A fresh list for each case, because a flag once turned on cannot be turned off again for
        // the next one.
        AvailableActionsList actions;
        for (const Marks& set : c.sets) actions.Set(ActionId::BuildFarm, set.shown, set.enabled);
        ExpectMarks(actions, ActionId::BuildFarm, c.result, c.about);
    }
    AvailableActionsList actions;
    actions.Set(ActionId::EndTurn);
    ExpectMarks(actions, ActionId::EndTurn, {true, true}, "Set with an id alone");
    // ForEach also visits actions that were never set: only EndTurn was touched here, yet all 68
    // entries are counted.
    int entries = 0;
    actions.ForEach([&](ActionId, const ActionState&) { ++entries; });
    EXPECT_EQ(entries, 68);  // one entry for every action id
    // Writing and reading both check the id, so a number outside the known actions throws instead
    // of reaching a foreign entry.
    EXPECT_THROW(actions.Set(static_cast<ActionId>(101)), std::out_of_range);
    EXPECT_THROW((void)actions[static_cast<ActionId>(0)], std::out_of_range);
}

// The result alone would not reveal an early stop, so the number of grid queries is compared too.
// {Never, IfLandings} fails with 0 queries, {Always, IfLandings} fails with 1.
TEST(TileTypeRules, ConditionsHoldTogetherAndStopAtTheFirstFailure) {
    SmallBoard board;
    Testing::FakeGridQueries grid;
    struct Case {
        const char* about;
        std::vector<Condition> conditions;
        bool result;
        int asked;  // how often the grid controller was asked
    };
    const Case cases[] = {
        {"an empty list", {}, true, 0},
        {"all hold", {Always, {ConditionCategory::IfNot, ConditionType::HasExpeditionDirections}}, true, 1},
        {"the first fails: the rest are not tried", {Never, IfLandings}, false, 0},
        {"the last fails", {Always, IfLandings}, false, 1},
    };
    for (const auto& c : cases) {
        // The fake outlives the cases, so its count has to start again from zero.
        grid.Asked = 0;
        TileContext context(board.Center(), &board.Me);
        EXPECT_EQ(TileType::EvaluateConditions(c.conditions, context), c.result) << c.about;
        EXPECT_EQ(grid.Asked, c.asked) << c.about;
    }
}

TEST(TileTypeRules, ActionListsExpandInPlaceAndRepeatedActionsCombine) {
    SmallBoard board;
    // The inner entry for DemolishBuilding shows without enabling; the outer one would enable but
    // is not shown. Their flags are {true, false} and {false, true}, which combine to {true,
    // false}.
    TileTypeActionList inner{
        "Inner",
        {Entry(ActionId::PauseProduction, {IfProducing}), Entry(ActionId::DemolishBuilding, {}, {Never})}};
    TileTypeActionList outer{
        "Outer",
        {ListEntry(inner), Entry(ActionId::BuildFarm), Entry(ActionId::DemolishBuilding, {Never}, {Always})}};
    // A copy, so replacing its actions leaves the board's own farm type as it was.
    TileType type = board.Farm;
    type.Actions = {
        Entry(ActionId::TrainSoldier, {Never}),
        ListEntry(outer),
        Entry(ActionId::TrainSoldier, {Always}, {Never}),  // listed twice: one shows, none enables
        Entry(ActionId::ContinueProduction, {}, {IfProducing}),
        Entry(ActionId::ContinueProduction, {}, {Always}),  // the second entry enables it
    };

    struct Case {
        const char* about;
        bool producing;
        std::vector<std::pair<ActionId, Marks>> marks;
    };
    const Case cases[] = {
        {"idle tile",
         false,
         {{ActionId::PauseProduction, {false, false}},  // two lists deep, not shown
          {ActionId::DemolishBuilding, {true, false}},  // shown by the inner entry, enabled by none shown
          {ActionId::BuildFarm, {true, true}},          // empty lists: shown and enabled
          {ActionId::TrainSoldier, {true, false}},
          {ActionId::ContinueProduction, {true, true}},
          {ActionId::EndTurn, {false, false}}}},  // not listed
        {"producing tile", true, {{ActionId::PauseProduction, {true, true}}}},
    };
    for (const auto& c : cases) {
        // PauseProduction has an empty enable list, so this flag moves it from {false, false}
        // straight to {true, true}.
        board.Center().IsProducing = c.producing;
        AvailableActionsList actions;
        TileContext context(board.Center(), &board.Me);
        type.GetActions(actions, context);
        for (const auto& [id, marks] : c.marks) ExpectMarks(actions, id, marks, c.about);
    }
}

// Never fails without a query, so the single query counted here can only come from the enable
// list. Skipping that list for hidden entries would change the count though not the flags.
TEST(TileTypeRules, EnableIsJudgedEvenForAnEntryThatIsNotShown) {
    SmallBoard board;
    Testing::FakeGridQueries grid;
    TileType type = board.Port;
    type.Actions = {Entry(ActionId::StartExpedition, {Never}, {IfLandings})};
    AvailableActionsList actions;
    TileContext context(board.Center(), &board.Me);
    type.GetActions(actions, context);
    EXPECT_EQ(grid.Asked, 1);
    ExpectMarks(actions, ActionId::StartExpedition, {false, false}, "hidden entry");
}

TEST(TileTypeRules, GainsWhoseConditionsHoldAreAppendedInOrder) {
    SmallBoard board;
    TileType type = board.Farm;
    // With the tile producing, the first, third and fourth entries pass and the second is left
    // out. Two gains of the same resource stay separate: Food appears as 3 and as 1, not as 4.
    type.Gains = {
        {TileTypeGainType::Gain, 3, ResourceId::Food, {IfProducing}},
        {TileTypeGainType::Gain, 2, ResourceId::Gold, {Never}},
        {static_cast<TileTypeGainType>(7), -1, ResourceId::Wood, {}},  // the gain type is not consulted
        {TileTypeGainType::Gain, 1, ResourceId::Food, {IfProducing, Always}},
    };
    TileInfo& tile = board.Center();
    tile.IsProducing = true;
    std::vector<Gain> gains{{5, ResourceId::Stone, nullptr}};  // what the list held before stays
    TileContext context(tile, &board.Me);
    type.DoGains(gains, context);

    ASSERT_EQ(gains.size(), 4u);
    EXPECT_EQ(gains[0].Resource, ResourceId::Stone);
    // Index i here matches gains[i + 1], since the Stone gain from before the call keeps place 0.
    const std::pair<int, ResourceId> expected[] = {
        {3, ResourceId::Food}, {-1, ResourceId::Wood}, {1, ResourceId::Food}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(gains[i + 1].Amount, expected[i].first) << i;
        EXPECT_EQ(gains[i + 1].Resource, expected[i].second) << i;
        // Every added gain points at the tile of the context it was judged in.
        EXPECT_EQ(gains[i + 1].Tile, &tile) << i;
    }
}

class TileTypeRulesCatalogueTest : public CatalogueFixture {};

TEST_F(TileTypeRulesCatalogueTest, DesignerListsAndGainsOfTheFixtureCatalogue) {
    SmallBoard board;
    TileInfo& tile = board.Center();
    const TileType& farm = TileTypeProvider::Get(TileTypeId::Farm);
    tile.SetTileType(&farm);
    tile.SetOwner(&board.Me);

    AvailableActionsList actions;
    TileContext context(tile, &board.Me);
    farm.GetActions(actions, context);  // Buildings, which holds Production
    ExpectMarks(actions, ActionId::PauseProduction, {true, true}, "farm");
    ExpectMarks(actions, ActionId::ContinueProduction, {false, false}, "farm");
    ExpectMarks(actions, ActionId::DemolishBuilding, {true, true}, "farm");

    // Must come before DoGains, because the bonus expected as the first gain depends on this
    // research.
    board.Me.Researched.Set(TechnologyId::CropRotation, true);
    std::vector<Gain> gains;
    TileContext gainContext(tile, &board.Me);
    farm.DoGains(gains, gainContext);  // not producing: the crop rotation bonus and the wood it uses
    ASSERT_EQ(gains.size(), 2u);
    EXPECT_EQ(gains[0].Amount, 1);
    EXPECT_EQ(gains[1].Resource, ResourceId::Wood);

    const TileType& barracks = TileTypeProvider::Get(TileTypeId::Barracks);
    tile.SetTileType(&barracks);
    // With Rally already chosen, the barracks offers KeepSoldiers and hides RallySoldiers.
    tile.SetSoldiersDistribution(SoldiersDistribution::Rally);
    for (int i = 0; i < 3; ++i)
        tile.CurrentLandUnits().Create(Assets::Scripts::Logic::Units::UnitTypeId::Soldier);
    // A second list is needed: the farm's flags would stay on in the first one.
    AvailableActionsList military;
    TileContext militaryContext(tile, &board.Me);
    barracks.GetActions(military, militaryContext);
    ExpectMarks(military, ActionId::RallySoldiers, {false, false}, "barracks");
    ExpectMarks(military, ActionId::KeepSoldiers, {true, true}, "barracks");
    ExpectMarks(military, ActionId::WithdrawSoldiers, {false, false}, "barracks");
    ExpectMarks(military, ActionId::TrainSoldier, {true, false}, "barracks");  // three of three places taken
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Tiles
