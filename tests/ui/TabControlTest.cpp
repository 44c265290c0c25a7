/*
 * Drives a tab control in a headless world and checks its active tab, its selected tab, the pages
 * shown and the events raised. All cases but the last build the Tabs fixture, which records events
 * as strings and shown pages as digits. They then click, hide buttons or call the control
 * directly, and compare what was recorded. The active tab is the one whose page shows and the
 * selected tab is the remembered choice, so the two can differ, for example while a button is
 * hidden. Cases that compare events clear the record first, so the set-up steps stay out of the
 * comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "ui/UiWorld.h"
#include "ui/controls/TabControl.h"
#include "ui/look/UiLook.h"

namespace Tremvoll::Kestrune::UI::Controls {
namespace {

using InGame::TabId;
using Testing::UiWorld;

// Three tabs (info, build, military) and a record of the control's events.
struct Tabs {
    UiWorld ui;
    Look::TabStrip strip;
    std::vector<std::string> events;
    bool veto = false;

    explicit Tabs(bool allowDeselect) {
        // The listeners go on after the strip is built, so whatever the control raises while it is
        // being built stays out of events. They capture this, so a Tabs object has to stay where
        // it was constructed.
        strip = Look::AddTabControl(ui.root,
                                    {{TabId::ContextInfo, "Info"}, {TabId::ContextBuild, "Build"},
                                     {TabId::ContextMilitary, "Military"}},
                                    allowDeselect);
        Control().ActiveTabChanging.AddListener([this](TabChangeEventArgs& e) {
            // The attempt is recorded before the answer is given, so a vetoed change still leaves
            // its "changing" entry. The answer travels back through e, which is taken by
            // reference.
            events.push_back("changing " + std::to_string(e.TabIndex) + (e.IsUserAction ? " user" : ""));
            e.Cancel = veto;
        });
        Control().ActiveTabChanged.AddListener([this] { events.push_back("changed"); });
        Control().SelectedTabChanged.AddListener([this] { events.push_back("selected"); });
    }
    TabControl& Control() { return *strip.Control; }
    // Raises the button's event directly with the tab's index, so no layout pass or pointer hit
    // test is involved.
    void Click(int tab) { strip.Buttons[static_cast<std::size_t>(tab)]->Clicked.Invoke({tab}); }
    // Which pages are shown, as a string of 0 and 1.
    std::string Pages() const {
        std::string s;
        for (auto* page : strip.Pages) s += page->ActiveSelf() ? '1' : '0';
        return s;
    }
};

TEST(TabControl, StartsOnTheFirstVisibleTabUnlessItMayShowNone) {
    Tabs fixed(false);
    EXPECT_EQ(fixed.Control().ActiveTabIndex(), 0);
    EXPECT_EQ(fixed.Control().SelectedTabIndex(), -1);  // not the player's choice
    EXPECT_EQ(fixed.Pages(), "100");
    Tabs closable(true);
    EXPECT_EQ(closable.Control().ActiveTab(), TabId::None);
    EXPECT_EQ(closable.Pages(), "000");
    EXPECT_FALSE(closable.Control().CloseButton->Object().ActiveSelf());
}

TEST(TabControl, ClickingTheActiveTabClosesItOnlyWhenDeselectingIsAllowed) {
    struct Case {
        bool allowDeselect;
        std::string pagesAfter;
        bool closeShown;
    };
    // closeShown is the state after the second click. Without allowDeselect that click does
    // nothing: page 1 stays up and not even a "changing" event comes.
    for (const auto& c : {Case{true, "000", false}, Case{false, "010", false}}) {
        Tabs tabs(c.allowDeselect);
        tabs.Click(1);
        EXPECT_EQ(tabs.Pages(), "010");
        // The control may have no close button, and a missing one counts as not shown.
        EXPECT_EQ(tabs.Control().CloseButton ? tabs.Control().CloseButton->Object().ActiveSelf() : false,
                  c.allowDeselect);
        tabs.events.clear();
        tabs.Click(1);
        EXPECT_EQ(tabs.Pages(), c.pagesAfter);
        if (c.allowDeselect)
            EXPECT_EQ(tabs.events, (std::vector<std::string>{"changing -1 user", "changed", "selected"}));
        else
            EXPECT_TRUE(tabs.events.empty());
        if (tabs.Control().CloseButton) {
            EXPECT_EQ(tabs.Control().CloseButton->Object().ActiveSelf(), c.closeShown);
        }
    }
}

TEST(TabControl, AVetoLeavesIndexesPagesAndButtonsAsTheyWere) {
    Tabs tabs(false);
    // Moves away from the starting tab first, so that active and selected are both 2 and a change
    // to 0 that slipped past the veto would show in either index.
    tabs.Click(2);
    tabs.veto = true;
    tabs.events.clear();
    tabs.Click(0);
    EXPECT_EQ(tabs.events, std::vector<std::string>{"changing 0 user"});
    EXPECT_EQ(tabs.Control().ActiveTabIndex(), 2);
    EXPECT_EQ(tabs.Control().SelectedTabIndex(), 2);
    EXPECT_EQ(tabs.Pages(), "001");
    EXPECT_TRUE(tabs.strip.Buttons[2]->IsActive());
    EXPECT_FALSE(tabs.strip.Buttons[0]->IsActive());
}

TEST(TabControl, AHiddenActiveButtonGivesWayAndItsTabComesBackWithoutAskingTheListener) {
    Tabs tabs(false);
    tabs.Click(1);
    tabs.events.clear();
    // Only the active tab moves to 0. The selected tab stays ContextBuild, and that is what lets
    // page 1 return once its button shows again.
    tabs.strip.Buttons[1]->Object().SetActive(false);
    EXPECT_EQ(tabs.events, (std::vector<std::string>{"changing 0", "changed"}));  // not the player's change
    EXPECT_EQ(tabs.Pages(), "100");
    EXPECT_EQ(tabs.Control().SelectedTab(), TabId::ContextBuild);
    tabs.veto = true;  // the way back is not asked
    tabs.events.clear();
    tabs.strip.Buttons[1]->Object().SetActive(true);
    EXPECT_EQ(tabs.events, std::vector<std::string>{"changed"});
    EXPECT_EQ(tabs.Pages(), "010");
    EXPECT_EQ(tabs.Control().ActiveTab(), TabId::ContextBuild);
}

TEST(TabControl, HidingTheWholeStripRaisesNothingAndShowingItAgainReportsEachButton) {
    Tabs tabs(true);
    tabs.Click(2);
    // Closes the page from code and leaves tab 2 selected. The final "001" depends on this, since
    // with no tab selected no page would have a reason to return.
    tabs.Control().Deselect(2);
    tabs.events.clear();
    auto* root = tabs.Control().TabButtonRoot.Get();
    root->SetActive(false);
    EXPECT_TRUE(tabs.events.empty());
    root->SetActive(true);
    // Only the selected tab's button brings its page back.
    EXPECT_EQ(tabs.events, std::vector<std::string>{"changed"});
    EXPECT_EQ(tabs.Pages(), "001");
}

TEST(TabControl, SetRestoresBothTabsByIdSilently) {
    struct Case {
        TabId active, selected;
        std::string pages;
        int activeIndex, selectedIndex;
    };
    const Case cases[] = {
        {TabId::ContextBuild, TabId::ContextBuild, "010", 1, 1},
        {TabId::ContextAttack, TabId::ContextInfo, "000", -1, 0},  // an id that no page has: no tab
    };
    for (const auto& c : cases) {
        // A fresh control per case, starting on page 0, so "010" and "000" are both real changes.
        Tabs tabs(false);
        tabs.events.clear();
        tabs.Control().Set(c.active, c.selected);
        EXPECT_TRUE(tabs.events.empty());
        EXPECT_EQ(tabs.Pages(), c.pages);
        EXPECT_EQ(tabs.Control().ActiveTabIndex(), c.activeIndex);
        EXPECT_EQ(tabs.Control().SelectedTabIndex(), c.selectedIndex);
        EXPECT_EQ(tabs.Control().ActiveTab(), c.activeIndex < 0 ? TabId::None : c.active);
    }
}

TEST(TabControl, AChildWithoutATabButtonIsHiddenAndDoesNotShiftTheIndexes) {
    UiWorld ui;
    Engine::SceneObject& holder = ui.root.AddChild("Holder");
    // The holder stays inactive until the buttons, pages and handles are in place, so the control
    // first becomes active with its whole hierarchy ready.
    holder.SetActive(false);
    Engine::SceneObject& buttons = holder.AddChild("Buttons");
    // The stray child comes before the tab buttons. Counted by child position the second tab would
    // have index 2, but it must get 1 to match its page.
    Engine::SceneObject& stray = buttons.AddChild("Spacer");
    std::vector<TabButton*> made;
    for (TabId id : {TabId::MainTrade, TabId::MainSummary}) {
        Engine::SceneObject& page = holder.AddChild("Page");
        auto& item = page.AddComponent<TabItem>();
        item.Id = id;
        auto& button = buttons.AddChild("Tab").AddComponent<TabButton>();
        button.Item = Engine::HandleOf(item);
        made.push_back(&button);
    }
    auto& control = holder.AddComponent<TabControl>();
    control.TabButtonRoot = buttons.GetHandle();
    holder.SetActive(true);
    EXPECT_FALSE(stray.ActiveSelf());
    EXPECT_EQ(made[1]->TabIndex, 1);
    made[1]->Clicked.Invoke({made[1]->TabIndex});
    EXPECT_EQ(control.ActiveTab(), TabId::MainSummary);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Controls
