/*
 * Checks the rules that turn a set of plain facts about the game and the screen into the
 * visibility of each control. Each test starts from the same baseline, changes a few facts, passes
 * them to MainUiVisibility::For and compares the resulting flags. No game or screen object is
 * needed, since the result is read straight from the returned value. Two tests walk tables of
 * cases, and the last one changes the same facts back and forth.
 */
#include "screens/ingame/MainUiVisibility.h"

#include <gtest/gtest.h>

namespace Tremvoll::Kestrune::UI::InGame {
namespace {

// The baseline is one person playing on this device with a display player set; facts not assigned
// here keep their defaults, so a case differs from it only in what it names.
MainUiFacts Local() {
    MainUiFacts facts;
    facts.Layout = MainUiLayout::LocalTurn;
    facts.HasDisplayPlayer = true;
    facts.PeopleSeats = 1;
    return facts;
}

TEST(MainUiVisibility, EachLayoutShowsItsOwnControls) {
    struct Case {
        const char* about;
        MainUiFacts facts;
        // The options column is checked against both OptionsInteractable and HelpInteractable, so
        // those two must agree in each row.
        bool menuButton, bottom, waiting, endTurnTop, endTurnBottom, assist, options;
    };
    MainUiFacts ai = Local();
    ai.Layout = MainUiLayout::AiTurn;
    MainUiFacts network = Local();
    network.Layout = MainUiLayout::NetworkTurn;
    MainUiFacts oneHanded = Local();
    oneHanded.OneHandedFriendlyLayout = true;
    MainUiFacts twoPeople = Local();
    twoPeople.PeopleSeats = 2;
    // Copied from ai after its layout was set, so both facts apply at once. The waiting layout
    // wins: one-handed play moves the end-turn button from top to bottom on a person's turn, but
    // here neither button shows.
    MainUiFacts oneHandedAi = ai;
    oneHandedAi.OneHandedFriendlyLayout = true;
    const Case cases[] = {
        {"a person's turn", Local(), true, true, false, true, false, true, true},
        {"a computer's turn hides the menu button too", ai, false, false, true, false, false, false, false},
        {"a remote person's turn keeps the menu", network, true, false, true, false, false, false, false},
        {"one-handed: only the bottom end-turn button", oneHanded, true, true, false, false, true, true, true},
        {"one-handed on a computer's turn: neither", oneHandedAi, false, false, true, false, false, false, false},
        {"two people: no assist tab", twoPeople, true, true, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        const MainUiVisibility v = MainUiVisibility::For(c.facts);
        EXPECT_EQ(v.MenuButton, c.menuButton) << c.about;
        EXPECT_EQ(v.BottomPanel, c.bottom) << c.about;
        EXPECT_EQ(v.WaitingPanel, c.waiting) << c.about;
        EXPECT_EQ(v.EndTurnTop, c.endTurnTop) << c.about;
        EXPECT_EQ(v.EndTurnBottom, c.endTurnBottom) << c.about;
        EXPECT_EQ(v.AssistTab, c.assist) << c.about;
        EXPECT_EQ(v.OptionsInteractable, c.options) << c.about;
        EXPECT_EQ(v.HelpInteractable, c.options) << c.about;
    }
}

TEST(MainUiVisibility, MainTabButtonsFollowTheGameAndTheDisplayPlayersResearch) {
    struct Case {
        const char* about;
        MainUiFacts facts;
        bool research, administration, trade, summary, endTurn;
    };
    MainUiFacts finished = Local();
    finished.IsFinished = true;
    // Both are granted so that the row proves a finished game hides these tabs even when they have
    // been researched.
    finished.HasAdministration = finished.HasTrade = true;
    MainUiFacts campaign = Local();
    campaign.IsCampaign = true;
    MainUiFacts researched = Local();
    researched.HasAdministration = researched.HasTrade = true;
    // Keeps the researched flags and removes just the display player, so the hidden tabs can only
    // come from its absence.
    MainUiFacts nobody = researched;
    nobody.HasDisplayPlayer = false;
    const Case cases[] = {
        {"a new game", Local(), true, false, false, false, true},
        {"a finished game: the summary alone", finished, false, false, false, true, false},
        {"the campaign has no research tab", campaign, false, false, false, false, true},
        {"administration and trade once researched", researched, true, true, true, false, true},
        {"no display player: neither", nobody, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        const MainUiVisibility v = MainUiVisibility::For(c.facts);
        EXPECT_EQ(v.ResearchTab, c.research) << c.about;
        EXPECT_EQ(v.AdministrationTab, c.administration) << c.about;
        EXPECT_EQ(v.TradeTab, c.trade) << c.about;
        EXPECT_EQ(v.SummaryTab, c.summary) << c.about;
        // Checking the top button is enough here, because none of these cases turns on the
        // one-handed layout.
        EXPECT_EQ(v.EndTurnTop, c.endTurn) << c.about;
    }
}

TEST(MainUiVisibility, TheTopMenuAndTheContextPanelFollowTheState) {
    MainUiFacts facts = Local();
    facts.MenuOpened = true;
    facts.TileSelected = true;
    MainUiVisibility v = MainUiVisibility::For(facts);
    EXPECT_TRUE(v.TopMenu);
    EXPECT_TRUE(v.ContextPanel);
    EXPECT_FALSE(v.MainTabs);  // the context panel takes their place
    // Clearing both facts on the same object shows that the result depends on the current facts
    // alone: the panel goes and the main tabs return.
    facts.MenuOpened = facts.TileSelected = false;
    v = MainUiVisibility::For(facts);
    EXPECT_FALSE(v.TopMenu);
    EXPECT_FALSE(v.ContextPanel);
    EXPECT_TRUE(v.MainTabs);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::InGame
