/*
 * Runs the attack actions on small drawn boards, from the request to the fight, the report and the
 * state of the tiles afterwards. A test draws its board, places units, ships or catapults, calls
 * Derive and only then executes the action with the numbers in its info. A recording screen is set
 * as the current one and counts closed tabs and collected reports, which shows how far an attack
 * got. The last test takes the screen away to show that the fight does not depend on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "board/MainUI.h"
#include "rules/ActionInfo.h"
#include "rules/ActionProvider.h"
#include "rules/AttackFixture.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Logic::TileInfo;
using Logic::Actions::ActionId;
using Logic::Actions::ActionInfo;
using Logic::Actions::ActionProvider;
using UI::InGame::Attack::AttackInfo;

class RecordingScreen : public UI::InGame::MainUI {
  public:
    void CloseContextTabs() override { ++TabsClosed; }
    void ProcessAttackResult(const std::shared_ptr<AttackInfo>& report) override {
        // Holding the shared pointer keeps the report alive after the attack has ended, so a test
        // can read it later.
        Reports.push_back(report);
    }

    int TabsClosed = 0;
    std::vector<std::shared_ptr<AttackInfo>> Reports;
};

class AttackActionsTest : public AttackFixture {
  protected:
    void SetUp() override {
        AttackFixture::SetUp();
        UI::InGame::MainUI::SetCurrent(&screen_);
    }
    void TearDown() override {
        // The current screen is a plain pointer to a member of this fixture, so it is cleared
        // before that member is destroyed.
        UI::InGame::MainUI::SetCurrent(nullptr);
        AttackFixture::TearDown();
    }

    // Seat 0's barracks west of seat 1's, seat 0 at turn.
    void TwoBarracks() {
        // In the drawing, B0 stands at column 1 and B1 at column 5, both in row 1, which is where
        // the tests look for them with At(1, 1) and At(5, 1).
        Board(R"(
            G. G. G. G. G. G. G.
            G0 B0 G0 G. G1 B1 G1
            G. G. G. G. G. G. G.
        )");
        game_.CurrentPlayer = &Seat(0);
    }

    static void Execute(ActionId id, ActionInfo& info) { ActionProvider::Get(id).Execute(info); }

    RecordingScreen screen_;
};

TEST_F(AttackActionsTest, ATroopAttackGathersFightsAndReports) {
    TwoBarracks();
    // The first number is the generals and the second the soldiers: one general and three soldiers
    // at home against a single soldier at the target.
    Units(At(1, 1), 1, 3);
    Units(At(5, 1), 0, 1);
    Derive();
    ActionInfo info;
    info.Tile = &At(5, 1);
    info.GeneralsCount = 1;
    info.SoldiersCount = 0;
    Execute(ActionId::AttackWithTroops, info);
    EXPECT_EQ(screen_.TabsClosed, 1);
    ASSERT_EQ(screen_.Reports.size(), 1u);
    EXPECT_EQ(screen_.Reports[0]->Winner, &Seat(0));
    EXPECT_EQ(At(5, 1).Owner(), &Seat(0));
    EXPECT_EQ(Generals(At(5, 1)), 1);
    // No soldiers were asked for, so all three stay behind while the general alone wins and moves
    // in.
    EXPECT_EQ(Soldiers(At(1, 1)), 3);
}

TEST_F(AttackActionsTest, ATroopAttackWithNobodyClosesTheTabsAndChangesNothing) {
    TwoBarracks();
    Units(At(1, 1), 0, 3);
    Derive();
    ActionInfo info;
    info.Tile = &At(5, 1);
    // Zero is a number that was given, unlike a count left unset, so the action runs without
    // throwing and simply has nobody to send.
    info.GeneralsCount = 0;
    info.SoldiersCount = 0;
    Execute(ActionId::AttackWithTroops, info);
    EXPECT_EQ(screen_.TabsClosed, 1);
    EXPECT_TRUE(screen_.Reports.empty());
    EXPECT_EQ(At(5, 1).Owner(), &Seat(1));
    EXPECT_EQ(Soldiers(At(1, 1)), 3);
}

TEST_F(AttackActionsTest, AnAttackWithoutItsNumbersFailsBeforeAnythingChanges) {
    TwoBarracks();
    Units(At(1, 1), 0, 3);
    Derive();
    struct Case {
        ActionId id;
        bool generals, soldiers, ships, catapults;
    };
    // The first two cases each give one of the two numbers that a troop attack needs, so either
    // one missing must be enough to fail. The other two give no number at all.
    const Case cases[] = {
        {ActionId::AttackWithTroops, true, false, false, false},
        {ActionId::AttackWithTroops, false, true, false, false},
        {ActionId::AttackWithShips, false, false, false, false},
        {ActionId::AttackWithCatapults, false, false, false, false},
    };
    for (const Case& c : cases) {
        ActionInfo info;
        info.Tile = &At(5, 1);
        if (c.generals) info.GeneralsCount = 0;
        if (c.soldiers) info.SoldiersCount = 2;
        EXPECT_THROW(Execute(c.id, info), std::invalid_argument);
    }
    // Here both numbers are present, so the missing tile is the only reason left for the failure.
    ActionInfo noTile;
    noTile.GeneralsCount = 0;
    noTile.SoldiersCount = 2;
    EXPECT_THROW(Execute(ActionId::AttackWithTroops, noTile), std::invalid_argument);
    // The tabs were not closed even once, so the checks come before the screen is touched.
    EXPECT_EQ(screen_.TabsClosed, 0);
    EXPECT_EQ(Soldiers(At(1, 1)), 3);
    EXPECT_EQ(At(5, 1).Owner(), &Seat(1));
}

TEST_F(AttackActionsTest, ACatapultAttackWithoutAShotKeepsTheSelection) {
    TwoBarracks();
    TileInfo& catapult = Catapult(2, 0, 0);
    Derive();
    ActionInfo none;
    none.Tile = &At(5, 1);
    none.CatapultsCount = 0;
    Execute(ActionId::AttackWithCatapults, none);
    // Unloaded after the first attack, so that the second asks for two shots while no catapult can
    // fire.
    catapult.SetCatapultLoaded(false);
    ActionInfo unloaded;
    unloaded.Tile = &At(5, 1);
    unloaded.CatapultsCount = 2;
    Execute(ActionId::AttackWithCatapults, unloaded);
    // A troop attack with nobody closes the tabs, but a catapult attack without a shot leaves them
    // open.
    EXPECT_EQ(screen_.TabsClosed, 0);
    EXPECT_TRUE(screen_.Reports.empty());
    EXPECT_EQ(At(5, 1).TileType()->Id, Logic::Tiles::TileTypeId::Barracks);
}

TEST_F(AttackActionsTest, ACatapultDestroysAnEmptyBuilding) {
    TwoBarracks();
    TileInfo& catapult = Catapult(2, 0, 0);
    Derive();
    ActionInfo info;
    info.Tile = &At(5, 1);
    // More than there are: three are asked for, one loaded catapult stands on the board, and the
    // report counts the one that fired.
    info.CatapultsCount = 3;
    Execute(ActionId::AttackWithCatapults, info);
    EXPECT_EQ(screen_.TabsClosed, 1);
    ASSERT_EQ(screen_.Reports.size(), 1u);
    EXPECT_EQ(screen_.Reports[0]->AttackingCatapults, 1);
    EXPECT_EQ(screen_.Reports[0]->Winner, &Seat(0));
    EXPECT_EQ(At(5, 1).TileType()->Id, Logic::Tiles::TileTypeId::Grassland);
    // The shot has used up the load, so the same catapult cannot fire again until it is loaded.
    EXPECT_FALSE(catapult.CatapultLoaded());
}

TEST_F(AttackActionsTest, AShipAttackLandsOnTheFarShore) {
    Board(R"(
        G. W. W. W. W. G.
        O0 W. W. W. W. B1
        G. W. W. W. W. G.
    )");
    game_.CurrentPlayer = &Seat(0);
    Ships(At(0, 1), 2);
    Derive();
    ActionInfo info;
    info.Tile = &At(5, 1);
    // One of the two ships sails, so one is left in the harbour. The four soldiers found on the
    // captured tile come from that single ship.
    info.ShipsCount = 1;
    Execute(ActionId::AttackWithShips, info);
    EXPECT_EQ(screen_.TabsClosed, 1);
    ASSERT_EQ(screen_.Reports.size(), 1u);
    EXPECT_EQ(screen_.Reports[0]->AttackingShips, 1);
    EXPECT_EQ(At(5, 1).Owner(), &Seat(0));
    EXPECT_EQ(Soldiers(At(5, 1)), 4);
    EXPECT_EQ(Warships(At(0, 1)), 1);
}

TEST_F(AttackActionsTest, WithoutAScreenTheAttackStillHappens) {
    // SetUp has already registered the recording screen, so it has to be removed here, before the
    // attack.
    UI::InGame::MainUI::SetCurrent(nullptr);
    TwoBarracks();
    Units(At(1, 1), 0, 3);
    Derive();
    ActionInfo info;
    info.Tile = &At(5, 1);
    info.GeneralsCount = 0;
    info.SoldiersCount = 1;
    Execute(ActionId::AttackWithTroops, info);
    EXPECT_EQ(At(5, 1).Owner(), &Seat(0));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
