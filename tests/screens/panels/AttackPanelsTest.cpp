/*
 * Drives the attack and expedition panels by direct calls and checks what they show and which
 * action they post. Both panels work on one AttackSelection: button presses and toggles write the
 * chosen counts and direction into it, and the attack and start handlers read them from it. A
 * posted action lands in a player's controller as NextAction with its NextActionInfo, where the
 * tests look for it. Two hook classes stand in for the guide and for the grid's landing tiles, and
 * each is installed only while its object lives.
 */
#include "screens/attack/AttackActionsPanel.h"
#include "screens/attack/ExpeditionActionsPanel.h"
#include "screens/panels/PanelsFixture.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Logic::Actions::ActionId;
using Logic::ExpeditionDirection;
using UI::InGame::Actions::AmountButton;
using UI::InGame::Actions::AttackActionsPanel;
using UI::InGame::Actions::AttackRow;
using UI::InGame::Actions::AttackSelection;
using UI::InGame::Actions::ExpeditionActionsPanel;

class RefusingGuide final : public Logic::Guide::GuideHooks {
  public:
    // The hook is global, so the destructor clears it again; otherwise later presses would call an
    // object that is gone.
    RefusingGuide() { Install(this); }
    ~RefusingGuide() override { Install(nullptr); }
    // Records the question before answering, so refused actions appear in the list too. Only the
    // one allowed action gets through.
    bool HandleAttackAction(Logic::Guide::AttackAction action) override {
        asked.push_back(action);
        return action == allowed;
    }
    Logic::Guide::AttackAction allowed = Logic::Guide::AttackAction::SoldiersMore;
    std::vector<Logic::Guide::AttackAction> asked;
};

class AttackPanelsTest : public PanelsTest {
  protected:
    AttackPanelsTest() : attack(selection), expedition(selection) {}
    // Declared before the panels because members are built in this order and both panels are given
    // it.
    AttackSelection selection;
    AttackActionsPanel attack;
    ExpeditionActionsPanel expedition;
};

TEST_F(AttackPanelsTest, AmountButtonsTakePressesOnlyWhereTheCountCanMove) {
    attack.AvailableSoldiers = 3;
    attack.AvailableGenerals = 1;
    attack.UpdateUI();
    // These references are kept across the presses below, so the panel must update its rows in
    // place for them to show the new counts.
    const auto& soldiers = attack.Current().Rows[int(AttackRow::Soldiers)];
    const auto& generals = attack.Current().Rows[int(AttackRow::Generals)];
    EXPECT_EQ(soldiers.CountText, "0 / 3");
    EXPECT_EQ(generals.CountText, "0 / 1");
    EXPECT_EQ(soldiers.Interactable, (std::array{false, false, true, true}));  // None, Less, More, All
    EXPECT_EQ(generals.Interactable, (std::array{false, false, true, true}));

    // At 3 of 3 only None and Less can still change anything. One Less gives 2 of 3, from where
    // the count can move both ways and all four buttons take presses.
    attack.Press(AttackRow::Soldiers, AmountButton::All);
    EXPECT_EQ(soldiers.CountText, "3 / 3");
    EXPECT_EQ(soldiers.Interactable, (std::array{true, true, false, false}));
    attack.Press(AttackRow::Soldiers, AmountButton::Less);
    EXPECT_EQ(soldiers.Interactable, (std::array{true, true, true, true}));
    attack.Press(AttackRow::Soldiers, AmountButton::None);
    EXPECT_EQ(selection.CurrentSoldiers, 0);
}

TEST_F(AttackPanelsTest, TheGuideHearsEachButtonByItsOwnNameAndMayRefuseIt) {
    RefusingGuide guide;
    attack.AvailableSoldiers = 3;
    attack.AvailableShips = 2;
    attack.Press(AttackRow::Soldiers, AmountButton::More);
    // Without the refusal this press would choose both ships. The count stays 0, yet the guide
    // must have been asked.
    attack.Press(AttackRow::Ships, AmountButton::All);  // not what this step expects
    EXPECT_EQ(selection.CurrentSoldiers, 1);
    EXPECT_EQ(selection.CurrentShips, 0);
    using A = Logic::Guide::AttackAction;
    EXPECT_EQ(guide.asked, (std::vector{A::SoldiersMore, A::ShipsAll}));

    struct Case {
        AttackRow row;
        AmountButton button;
        A value;
    };
    const Case cases[] = {
        {AttackRow::Soldiers, AmountButton::None, A::SoldiersNone},
        {AttackRow::Soldiers, AmountButton::Less, A::SoldiersLess},
        {AttackRow::Generals, AmountButton::More, A::GeneralsMore},
        {AttackRow::Catapults, AmountButton::All, A::CatapultsAll},
        {AttackRow::Ships, AmountButton::Less, A::ShipsLess},
    };
    for (const Case& c : cases) EXPECT_EQ(AttackActionsPanel::GuideValue(c.row, c.button), c.value);
}

TEST_F(AttackPanelsTest, AttacksPostTheChosenCountsToTheDisplayPlayerAndNothingWithoutUnits) {
    Logic::TileInfo& target = Select(OwnedTile(1));
    Logic::Game::SetDisplayPlayer(&Seat(1));  // a hand-over: the display player is not the current one
    // All counts are still 0, so none of the three calls may post an action.
    attack.AttackWithTroops();
    attack.AttackWithCatapults();
    attack.AttackWithShips();
    EXPECT_FALSE(Seat(1).Controller->NextAction.has_value());

    selection.CurrentSoldiers = 4;  // more than are available now: sent as chosen
    selection.CurrentGenerals = 1;
    attack.AttackWithTroops();
    // Has to hold before going on, as the next line dereferences the info that comes with the
    // action.
    ASSERT_EQ(Seat(1).Controller->NextAction, ActionId::AttackWithTroops);
    const auto& info = *Seat(1).Controller->NextActionInfo;
    EXPECT_EQ(info.Tile, &target);
    EXPECT_EQ(info.SoldiersCount, 4);
    EXPECT_EQ(info.GeneralsCount, 1);
    EXPECT_FALSE(Seat(0).Controller->NextAction.has_value());

    // The troop attack is still pending at this point; the ship attack takes its place as the next
    // action.
    selection.CurrentShips = 2;
    attack.AttackWithShips();
    EXPECT_EQ(Seat(1).Controller->NextAction, ActionId::AttackWithShips);
    EXPECT_EQ(Seat(1).Controller->NextActionInfo->ShipsCount, 2);
}

TEST_F(AttackPanelsTest, OnlyTheGroupsOfPossibleAttacksShowAndOthersKeepTheirCounts) {
    Select(OwnedTile(1));
    attack.AvailableShips = 7;
    Logic::AvailableActionsList list;
    list.Set(ActionId::AttackWithCatapults);
    // The ship attack is in the list, but with its last flag false, and that must keep its group
    // hidden.
    list.Set(ActionId::AttackWithShips, true, false);
    attack.UpdatePanel(list);
    EXPECT_TRUE(attack.Current().CatapultGroupShown);
    EXPECT_FALSE(attack.Current().TroopGroupShown);
    EXPECT_FALSE(attack.Current().ShipGroupShown);
    // The ship group is not shown, so the refresh leaves its count at the 7 set above.
    EXPECT_EQ(attack.AvailableShips, 7);
    EXPECT_EQ(attack.Current().CatapultActionText, Text(UI::Strings::StringId::AttackWithCatapults));
}

// The landing tiles of an expedition start, as the grid would offer them.
class Landings final : public Logic::GridControllerQueries {
  public:
    // Installs through the same base class as the fixture's SelectedTile. The destructor installs
    // null and does not put an earlier object back.
    Landings() { Install(this); }
    ~Landings() override { Install(nullptr); }
    ExpeditionDirections GetExpeditionDirections(Logic::TileInfo*) override { return directions; }
    ExpeditionDirections directions;
};

TEST_F(AttackPanelsTest, EveryRefreshOfTheExpeditionPageStartsFromTheFirstLanding) {
    Landings landings;
    // Bare tiles are enough, as the test only compares their addresses.
    Logic::TileInfo east, west;
    landings.directions.Add(ExpeditionDirection::East, &east);
    landings.directions.Add(ExpeditionDirection::West, &west);
    expedition.UpdatePanel();
    // East is entry 1 and West is entry 3 of the toggle arrays. Both are offered, and East, the
    // first one found, is the one switched on.
    EXPECT_EQ(expedition.Current().ToggleShown, (std::array{false, true, false, true}));
    EXPECT_EQ(expedition.Current().ToggleOn, (std::array{false, true, false, false}));
    EXPECT_TRUE(expedition.Current().StartShown);

    expedition.Toggled(ExpeditionDirection::West, true);
    // Toggles in a group also report the one being switched off. If that call cleared the
    // direction, the choice of West would be lost.
    expedition.Toggled(ExpeditionDirection::West, false);  // turning off changes nothing
    EXPECT_EQ(selection.SelectedDirection, ExpeditionDirection::West);
    expedition.StartExpedition();
    ASSERT_EQ(Seat(0).Controller->NextAction, ActionId::StartExpedition);
    EXPECT_EQ(Seat(0).Controller->NextActionInfo->ExpeditionTarget, &west);

    // The refresh drops the choice of West and goes back to East, for the direction and the target
    // alike.
    expedition.UpdatePanel();
    EXPECT_EQ(selection.SelectedDirection, ExpeditionDirection::East);
    EXPECT_EQ(expedition.SelectedTarget, &east);

    // With no landing left, all toggles and the start button must go, although a direction was
    // selected before.
    landings.directions = {};
    expedition.UpdatePanel();
    EXPECT_EQ(expedition.Current().ToggleShown, (std::array{false, false, false, false}));
    EXPECT_FALSE(expedition.Current().StartShown);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
