/*
 * Checks how AttackPanelView::For turns one AttackInfo into what a reader of the report sees: who
 * stands on which side, which rows appear, and which result, colour and sound are chosen. Each
 * test fills an AttackInfo with raw pointers to the fixture's players, calls For with the display
 * player, and reads the returned view. The reader is expected on the left whether attacking or
 * defending, so result and sound follow the reader and not the attacker.
 */
#include "screens/attackreport/AttackPanelView.h"

#include <gtest/gtest.h>

#include <memory>

#include "board/Player.h"
#include "fixtures/TestPlayerController.h"
#include "ui/UiColors.h"

namespace Tremvoll::Kestrune::UI::InGame::Attack {
namespace {

using Strings::StringId;

class AttackPanelViewTest : public ::testing::Test {
  protected:
    // Builds a player with nothing but a controller and a name, which is all these tests need. The
    // fixture keeps ownership; AttackInfo and the view are given and compared with plain pointers.
    static std::unique_ptr<Logic::Player> Seat(const char* type, const char* name) {
        auto player = std::make_unique<Logic::Player>();
        player->Controller = Testing::MakeController(type);
        player->Controller->Name = name;
        return player;
    }
    std::unique_ptr<Logic::Player> human = Seat("Local", "Ada <b>");
    std::unique_ptr<Logic::Player> second = Seat("Local", "Bea");
    std::unique_ptr<Logic::Player> computer = Seat("AI", "Cyd");
};

TEST_F(AttackPanelViewTest, AComputerBeatingTheHumanShowsTheHumanOnTheLeftAsDefender) {
    AttackInfo info;
    info.Attacker = computer.get();
    info.Defender = human.get();
    info.Winner = computer.get();
    info.AttackingSoldiers = 6;
    info.DefendingSoldiers = 2;
    // Here alone the last two arguments differ: the computer is passed third while the human stays
    // the second. The human must still come out on the left, although the computer both attacked
    // and won.
    const AttackPanelView view = AttackPanelView::For(info, human.get(), computer.get());
    EXPECT_EQ(view.Left.Player, human.get());
    EXPECT_EQ(view.Left.Name, "Ada <b>");  // shown as typed
    EXPECT_EQ(view.Left.RoleIcon, Icons::IconId::AttackDefender);
    EXPECT_EQ(view.Right.RoleIcon, Icons::IconId::AttackAttacker);
    EXPECT_EQ(view.Result, StringId::AttackDefeat);
    EXPECT_EQ(view.ResultColor, UiColors::WarningColor);
    EXPECT_EQ(view.Sound, Audio::AudioId::DefendLoose);
    EXPECT_EQ(view.Left.BeforeCaption, StringId::AttackDefendingTroops);
    // The row pairs its visibility with its number: the defender's 2 soldiers belong on the left
    // here, the attacker's 6 on the right.
    EXPECT_EQ(view.Left.SoldiersBefore, (AttackRow{true, 2}));
    EXPECT_EQ(view.Right.BeforeCaption, StringId::AttackAttackingTroops);
    EXPECT_EQ(view.Right.SoldiersBefore, (AttackRow{true, 6}));
    EXPECT_FALSE(view.Right.CatapultsBefore.Shown);
    EXPECT_FALSE(view.Right.ShipsBefore.Shown);
}

// The kind is derived from the counts: neither ships nor catapults gives Troops, 2 catapults give
// Catapults, and 1 ship beside 2 catapults gives Ships. The attacker's rows then follow from the
// kind, so in the last case the catapult row stays hidden despite its count of 2.
TEST_F(AttackPanelViewTest, TheKindDecidesWhichRowsTheAttackerShows) {
    struct Case {
        const char* about;
        int ships, catapults;
        AttackKind kind;
        StringId before;
        bool generals, soldiers, catapultsRow, shipsRow;
    };
    const Case cases[] = {
        {"troops", 0, 0, AttackKind::Troops, StringId::AttackAttackingTroops, true, true, false, false},
        {"catapults", 0, 2, AttackKind::Catapults, StringId::AttackAttackingCatapults, false, false, true, false},
        {"ships win over catapults", 1, 2, AttackKind::Ships, StringId::AttackAttackingShips, false, true, false,
         true},
    };
    for (const Case& c : cases) {
        AttackInfo info;
        info.Attacker = human.get();
        info.Defender = computer.get();
        info.Winner = human.get();
        info.AttackingShips = c.ships;
        info.AttackingCatapults = c.catapults;
        // The human attacks and is also the reader, so the attacker's side is the left one
        // throughout this table.
        const AttackPanelView view = AttackPanelView::For(info, human.get(), human.get());
        EXPECT_EQ(view.Kind, c.kind) << c.about;
        const AttackSideView& attacker = view.Left;
        EXPECT_EQ(attacker.Player, human.get()) << c.about;
        EXPECT_EQ(attacker.BeforeCaption, c.before) << c.about;
        // No general count is set in this test, so the row's visibility is judged by the kind of
        // attack and not by a number entered here. The checks mix Before and After rows to cover
        // both columns.
        EXPECT_EQ(attacker.GeneralsBefore.Shown, c.generals) << c.about;
        EXPECT_EQ(attacker.SoldiersAfter.Shown, c.soldiers) << c.about;
        EXPECT_EQ(attacker.CatapultsAfter.Shown, c.catapultsRow) << c.about;
        EXPECT_EQ(attacker.ShipsAfter.Shown, c.shipsRow) << c.about;
        // The defender always shows its troops.
        EXPECT_TRUE(view.Right.SoldiersBefore.Shown && view.Right.GeneralsAfter.Shown) << c.about;
        // Joined by "or", so one visible row is enough to fail, even when the attacker came with
        // catapults or ships.
        EXPECT_FALSE(view.Right.CatapultsBefore.Shown || view.Right.ShipsBefore.Shown) << c.about;
    }
}

// Covers the four combinations of role and outcome for the human. For example, attacks true and
// wins false makes the computer the winner, which must give AttackLoose and AttackDefeat.
TEST_F(AttackPanelViewTest, TheSoundTellsTheDisplayPlayersRoleAndResult) {
    struct Case {
        bool attacks, wins;
        Audio::AudioId sound;
    };
    const Case cases[] = {
        {true, true, Audio::AudioId::AttackWin},
        {true, false, Audio::AudioId::AttackLoose},
        {false, true, Audio::AudioId::DefendWin},
        {false, false, Audio::AudioId::DefendLoose},
    };
    for (const Case& c : cases) {
        AttackInfo info;
        info.Attacker = c.attacks ? human.get() : computer.get();
        info.Defender = c.attacks ? computer.get() : human.get();
        info.Winner = c.wins ? human.get() : computer.get();
        const AttackPanelView view = AttackPanelView::For(info, human.get(), human.get());
        // The two flags are printed one after the other, so a failure marked 10 means the human
        // attacked and lost.
        EXPECT_EQ(view.Sound, c.sound) << c.attacks << c.wins;
        EXPECT_EQ(view.Result, c.wins ? StringId::AttackVictory : StringId::AttackDefeat);
    }
}

// The same attack is read twice: by its attacker, then by its defender. The sides must swap, so
// the second reader is on the left although defending.
TEST_F(AttackPanelViewTest, InPassAndPlayTheCurrentPlayerIsOnTheLeft) {
    AttackInfo info;
    info.Attacker = human.get();
    info.Defender = second.get();
    info.Winner = human.get();
    EXPECT_EQ(AttackPanelView::For(info, human.get(), human.get()).Left.Player, human.get());
    EXPECT_EQ(AttackPanelView::For(info, second.get(), second.get()).Left.Player, second.get());
}

// Defender is deliberately not set. The view has to cope with the missing player by leaving the
// right side without a player and with an empty name, while the result is still worked out from
// the attacker and the winner.
TEST_F(AttackPanelViewTest, AnAttackOnUnownedLandHasNoDefenderName) {
    AttackInfo info;
    info.Attacker = human.get();
    info.Winner = human.get();
    const AttackPanelView view = AttackPanelView::For(info, human.get(), human.get());
    EXPECT_EQ(view.Right.Player, nullptr);
    EXPECT_EQ(view.Right.Name, "");
    EXPECT_EQ(view.Sound, Audio::AudioId::AttackWin);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::InGame::Attack
