/*
 * Checks the context panel, which shows pages and action buttons for the selected tile. Each test
 * prepares a tile through its type, owner and visibility, selects it, calls Show and reads which
 * tabs and actions are offered. The broadest test compares these actions with the ones the rules
 * report for the same tile. Others cover the choice of tab across refreshes and the construction
 * and garrison figures on the info page. Show works out the offer anew at each call, so a changed
 * game or tile counts only after another Show.
 */
#include "screens/contexttabs/ContextTabs.h"

#include <set>

#include "core/services/ReleaseManager.h"
#include "rules/Game.h"
#include "screens/panels/PanelsFixture.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Logic::Actions::ActionId;
using UI::InGame::ContextPanel;
using UI::InGame::TabId;
using UI::Strings::StringId;

// A multiset keeps duplicates, so an action offered twice by the panel differs from one shown once
// by the rules, while the order does not matter.
std::multiset<ActionId> ShownByRules(Logic::TileInfo* tile) {
    std::multiset<ActionId> shown;
    // The end-turn button is the screen's own, outside the context panel.
    Logic::Game::GetAvailableActions(tile).ForEach([&](ActionId id, const Logic::ActionState& state) {
        if (state.Shown && id != ActionId::EndTurn) shown.insert(id);
    });
    return shown;
}

std::multiset<ActionId> Offered(const ContextPanel& panel) {
    const auto offered = panel.OfferedActions();
    return {offered.begin(), offered.end()};
}

class ContextTabsTest : public PanelsTest {
  protected:
    void TearDown() override {
        // The developer flag is global and would otherwise carry over into the next test.
        ReleaseManager::Reset();
        PanelsTest::TearDown();
    }
    UI::InGame::Actions::AttackSelection selection;
};

// Each tile type of the designer data, on a tile of the current seat, of the other seat and of nobody:
// the panel offers exactly the actions the rules show there, each once.
TEST_F(ContextTabsTest, ThePanelOffersEveryActionTheRulesShowOnEveryTileType) {
    // Full research and ample resources bring out actions that would be held back for want of a
    // technology or of means.
    ResearchAll(Seat(0));
    Seat(0).SetResourcesAmount(Logic::ResourcesAmount{500, 500, 500, 500});
    Logic::TileInfo& own = OwnedTile(0);
    Logic::TileInfo& enemy = OwnedTile(1);
    // The current seat must see the enemy's tile, or it would be treated as undiscovered.
    enemy.SetVisibility(&Seat(0));
    // Takes the first grassland of the seat with water among its direct neighbours. It is looked
    // up before the loops below change any tile types, and stays null if the map has no such tile.
    Logic::TileInfo* coast = nullptr;  // where fishers and ports are offered
    for (Logic::TileInfo* tile : Game().GridController->Grid()->Tiles())
        for (Logic::TileInfo* neighbor : Game().GridController->Grid()->GetNeighbors(*tile, 1))
            if (!coast && tile->Owner() == &Seat(0) && tile->TileType()->IsGrassland && neighbor->TileType()->IsWater)
                coast = tile;
    // Collects what was offered over all rounds. Two empty sets would also compare as equal, so
    // the final check makes sure that an attack and a developer action really came up.
    std::set<ActionId> seen;
    for (bool developer : {false, true}) {
        ReleaseManager::SetEnableDeveloperActions(developer);
        for (const Logic::Tiles::TileType* type : Logic::Tiles::TileTypeProvider::Types()) {
            for (Logic::TileInfo* tile : {&own, &enemy, coast}) {
                if (tile == nullptr) continue;
                // The type is not put back afterwards, as each round sets its own before looking
                // at the tile.
                tile->SetTileType(type);
                // A new panel each time, so that no tab or content of the tile before can
                // influence the result.
                ContextPanel panel(selection);
                panel.Show(&Select(*tile));
                for (ActionId id : panel.OfferedActions()) seen.insert(id);
                EXPECT_EQ(Offered(panel), ShownByRules(tile))
                    << *EnumName(type->Id) << (tile == &own ? " own" : " enemy") << (developer ? " dev" : "");
            }
        }
    }
    EXPECT_TRUE(seen.contains(ActionId::AttackWithShips) && seen.contains(ActionId::DeveloperAddTroops));
}

TEST_F(ContextTabsTest, AnUndiscoveredTileOffersTheScoutOnItsInfoPage) {
    ResearchAll(Seat(0));
    Logic::TileInfo* hidden = nullptr;
    // Being out of sight is not enough: the scout action must also be shown by the rules for this
    // tile, so the search goes on until both hold.
    for (Logic::TileInfo* tile : Game().GridController->Grid()->Tiles())
        if (!tile->IsVisibleTo(&Seat(0)) && Logic::Game::GetAvailableActions(tile)[ActionId::SendScout].Shown) {
            hidden = tile;
            break;
        }
    ASSERT_NE(hidden, nullptr);
    ContextPanel panel(selection);
    panel.Show(&Select(*hidden));
    EXPECT_EQ(panel.Header.HeaderText, Text(StringId::UndiscoveredTile));
    EXPECT_EQ(panel.Header.HeaderIcon, UI::Icons::IconId::TileUnknown);
    EXPECT_EQ(panel.Info.InfoText, Text(StringId::UndiscoveredTileDescription));
    // None of these sections may appear, as each would give away something about a tile the player
    // has not seen.
    EXPECT_FALSE(panel.Info.MilitaryInfo.Shown || panel.Info.ConstructionInfo.Shown ||
                 panel.Info.ProductionInfo.Shown || panel.Info.ControlledBy.Shown);
    std::vector<TabId> offered;
    for (const auto* tab : panel.Tabs())
        if (tab->Offered) offered.push_back(tab->Id);
    EXPECT_EQ(offered, std::vector<TabId>{TabId::ContextInfo});
    EXPECT_EQ(panel.OfferedActions(), std::vector<ActionId>{ActionId::SendScout});
}

TEST_F(ContextTabsTest, TabsAreOfferedByTheKindOfTile) {
    struct Case {
        const char* about;
        TileTypeId type;
        int owner;  // seat, -1 for nobody
        std::vector<TabId> tabs;
    };
    const Case cases[] = {
        {"own grassland: building", TileTypeId::Grassland, 0, {TabId::ContextInfo, TabId::ContextBuild}},
        {"own barracks: managing, upgrading, training", TileTypeId::Barracks, 0,
         {TabId::ContextInfo, TabId::ContextManage, TabId::ContextBuild, TabId::ContextMilitary}},
        {"own lumberjack: production, demolition", TileTypeId::Lumberjack, 0,
         {TabId::ContextInfo, TabId::ContextManage, TabId::ContextBuild}},
        {"enemy barracks: attack", TileTypeId::Barracks, 1, {TabId::ContextInfo, TabId::ContextAttack}},
        {"enemy farm: nothing to attack", TileTypeId::Farm, 1, {TabId::ContextInfo}},
        {"water of nobody", TileTypeId::Water, -1, {TabId::ContextInfo}},
    };
    ResearchAll(Seat(0));
    Seat(0).SetResourcesAmount(Logic::ResourcesAmount{500, 500, 500, 500});
    for (const Case& c : cases) {
        // OwnedTile finds grassland of a seat only. For a tile of nobody it takes one of seat 0
        // and removes the owner afterwards.
        Logic::TileInfo& tile = OwnedTile(c.owner < 0 ? 0 : c.owner);
        SetType(tile, c.type);
        if (c.owner < 0) tile.SetOwner(nullptr);
        // Set after the owner and type are final, so that the panel treats even an enemy's or
        // nobody's tile as discovered.
        tile.SetVisibility(&Seat(0));
        ContextPanel panel(selection);
        panel.Show(&Select(tile));
        std::vector<TabId> offered;
        for (const auto* tab : panel.Tabs())
            if (tab->Offered) offered.push_back(tab->Id);
        EXPECT_EQ(offered, c.tabs) << c.about;
        // Gives back the grassland and the owner, as the next case searches for its tile by
        // exactly these two. Without this each case would use up one tile of the seat.
        SetType(tile, TileTypeId::Grassland);
        tile.SetOwner(&Seat(c.owner < 0 ? 0 : c.owner));
    }
}

TEST_F(ContextTabsTest, AFinishedGameOffersOnlyTheInfoPageWithoutButtons) {
    // Developer actions are switched on to show that the end of the game withholds them too.
    ReleaseManager::SetEnableDeveloperActions(true);
    Logic::TileInfo& tile = OwnedTile(0);
    SetType(tile, TileTypeId::Barracks);
    Game().IsFinished = true;
    ContextPanel panel(selection);
    panel.Show(&Select(tile));
    for (const auto* tab : panel.Tabs()) EXPECT_EQ(tab->Offered, tab->Id == TabId::ContextInfo) << int(tab->Id);
    EXPECT_FALSE(panel.Info.ActionsPanel.Shown);
    EXPECT_TRUE(panel.OfferedActions().empty());
}

TEST_F(ContextTabsTest, TheChosenTabOpensWhileOfferedAndAgainWhenItReturns) {
    Logic::TileInfo& tile = OwnedTile(0);
    ContextPanel panel(selection);
    panel.Show(&Select(tile));
    ASSERT_TRUE(panel.SelectTab(TabId::ContextBuild));
    // A refused choice returns false and leaves the build page open.
    EXPECT_FALSE(panel.SelectTab(TabId::ContextAttack));  // not offered here
    EXPECT_EQ(panel.ActiveTab(), TabId::ContextBuild);

    Game().IsFinished = true;  // the build page is withdrawn
    panel.Show(&tile);
    // The active tab is what is open now, the selected tab is what the player chose. While the
    // chosen page is withdrawn the info page stands in, and the choice is kept.
    EXPECT_EQ(panel.ActiveTab(), TabId::ContextInfo);
    EXPECT_EQ(panel.SelectedTab(), TabId::ContextBuild);

    Game().IsFinished = false;
    panel.Show(&tile);
    // The build page opens again without another SelectTab, from the remembered choice alone.
    EXPECT_EQ(panel.ActiveTab(), TabId::ContextBuild);
}

TEST_F(ContextTabsTest, AConstructingTileNamesTheSiteAndCountsItsWorkExactly) {
    Logic::TileInfo& tile = OwnedTile(0);
    SetType(tile, TileTypeId::FarmConstructing);
    UI::InGame::ConstructionInfoPanel info;
    // Texts normally read as their names, which have no placeholders, so the numbers would not
    // show up. These formats make them visible.
    services.Texts[StringId::ConstructionProgressFormat] = "{0}/{1}";
    services.Texts[StringId::ConstructionRemainingRoundsFormat] = "{0} rounds";
    // 55 tenths x 100 must read 550: binary doubles give 549.
    info.Set(Decimal(55, 1), Decimal(33, 1), Decimal(5), UI::InGame::ConstructionInfoType::Building);
    EXPECT_EQ(info.ConstructionProgressText, "220/550");
    EXPECT_EQ(info.ConstructionRemainingRoundsText, "1 rounds");
    EXPECT_EQ(info.ConstructionRemainingRoundsColor, UI::UiColors::NormalColor);
    // Zero work and zero progress a round would both be divisors. The slider must read full, and
    // the rounds are replaced by a warning text instead of a number.
    info.Set(Decimal(0), Decimal(0), Decimal(0), UI::InGame::ConstructionInfoType::Expedition);
    EXPECT_EQ(info.ConstructionProgressSlider, 100.0);  // no work is done work
    EXPECT_EQ(info.ConstructionRemainingRoundsText, Text(StringId::ConstructionNoPath));
    EXPECT_EQ(info.ConstructionRemainingRoundsColor, UI::UiColors::WarningColor);
    EXPECT_EQ(info.ConstructionInfoText, Text(StringId::ConstructionInfoExpedition));

    services.Texts[StringId::TileTypeConstructingFormat] = "Building {0}";
    ContextPanel panel(selection);
    panel.Show(&Select(tile));
    EXPECT_EQ(panel.Header.HeaderText,
              "Building " + Text(Logic::Tiles::TileTypeProvider::Get(TileTypeId::FarmConstructing).Title));
    EXPECT_TRUE(panel.Info.ConstructionInfo.Shown);
}

TEST_F(ContextTabsTest, GarrisonSlotsFillGeneralsFirstAndHideWhatTheViewerMayNotSee) {
    using UI::InGame::SlotImage;
    using UnitTypeId = Logic::UnitList::UnitTypeId;
    Logic::TileInfo& tile = OwnedTile(1);
    tile.SetVisibility(&Seat(0));
    SetType(tile, TileTypeId::Barracks);
    Logic::UnitList units;
    units.Create(UnitTypeId::General);
    units.Create(UnitTypeId::Soldier);
    units.Create(UnitTypeId::Soldier);
    tile.SetCurrentLandUnits(std::move(units));
    // Read from the tile type, so the slot check follows the designer data if the capacity
    // changes.
    const int capacity = Logic::Tiles::TileTypeProvider::Get(TileTypeId::Barracks).MilitaryCapacity;

    ContextPanel panel(selection);
    panel.Show(&Select(tile));
    EXPECT_FALSE(panel.Info.MilitaryInfo.Shown);  // an enemy's garrison, without Espionage
    EXPECT_TRUE(panel.Info.ControlledBy.Shown);
    EXPECT_EQ(panel.Info.ControlledBy.ControlledByPlayer, Seat(1).Controller->Name);

    Seat(0).Research(TechnologyId::Espionage, true);
    // Research alone does not change the page; the tile is shown again so that the garrison is
    // judged with Espionage.
    panel.Show(&tile);
    ASSERT_TRUE(panel.Info.MilitaryInfo.Shown);
    // The same reference is read again for the catapult further down, so Show must refill these
    // slots in place.
    const auto& slots = panel.Info.MilitaryInfo.Slots;
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(slots[i - 1].Active, i <= capacity) << i;
        // One general and two soldiers were created: slot 1 shows the general, slots 2 and 3 the
        // soldiers, and the rest stay without an image even where the capacity makes them active.
        const SlotImage expected = i == 1 ? SlotImage::General : i <= 3 ? SlotImage::Soldier : SlotImage::None;
        EXPECT_EQ(slots[i - 1].Image, expected) << i;
    }

    // A catapult whose garrison is hidden shows one slot, with a stone once loaded.
    SetType(tile, TileTypeId::Catapult);
    tile.SetCatapultLoaded(true);
    // Takes Espionage back by writing the flag directly, so that the garrison of the enemy is
    // hidden once more.
    Game().Players[0]->Researched.Set(TechnologyId::Espionage, false);
    panel.Show(&tile);
    ASSERT_TRUE(panel.Info.MilitaryInfo.Shown);
    EXPECT_FALSE(panel.Info.MilitaryInfo.ShipPanelShown);
    EXPECT_TRUE(slots[0].Active);
    EXPECT_EQ(slots[0].Image, SlotImage::Stone);
    EXPECT_FALSE(slots[1].Active);

    UI::InGame::DynamicMilitaryInfoPanel dynamic;
    // Stones go with a plain count and troops with a unit list. Either type given the other kind
    // of value must throw rather than show something wrong.
    EXPECT_THROW(dynamic.Set(UI::InGame::DynamicMilitaryInfoType::Stones, 1, Logic::UnitList{}), std::logic_error);
    EXPECT_THROW(dynamic.Set(UI::InGame::DynamicMilitaryInfoType::Troops, 1, 1), std::logic_error);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
