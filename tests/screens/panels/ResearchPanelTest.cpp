/*
 * Checks the research panel: the look of the technology tiles, the lines between them, the details
 * of a picked technology and the posting of a research. The pick lives in a ResearchPanelState
 * outside the panel, so it outlasts the single panel and can be inspected by the tests. The panel
 * reads research and stock from the current player, and after a change there the tests call
 * UpdateUI or build a new panel. Posting a research leaves the action in that player's controller
 * and clears the pick.
 */
#include "screens/research/ResearchPanel.h"

#include "board/ResearchProvider.h"
#include "screens/panels/PanelsFixture.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Logic::ResourcesAmount;
using Logic::Research::ResearchProvider;
using UI::InGame::Research::ResearchDisplay;
using UI::InGame::Research::ResearchLook;
using UI::InGame::Research::ResearchPanel;
using UI::InGame::Research::ResearchPanelState;
using UI::Strings::StringId;

class ResearchPanelTest : public PanelsTest {
  protected:
    // The result refers into the panel's own list, so the panel must outlive it. An id without a
    // tile throws, which fails the test instead of returning a wrong tile.
    const ResearchDisplay& DisplayOf(const ResearchPanel& panel, TechnologyId id) {
        for (const auto& display : panel.Displays)
            if (display.Research->Id == id) return display;
        throw std::logic_error("no tile");
    }
    ResearchPanelState state;
};

TEST_F(ResearchPanelTest, TheDetailsShowOneOfThreeStates) {
    const auto* geology = ResearchProvider::Get(TechnologyId::Geology);  // after Cartography
    // The cases rely on a single prerequisite: granting the first one must be enough to unlock
    // Geology.
    ASSERT_EQ(geology->DependendOn.size(), 1u);
    struct Case {
        const char* about;
        bool prerequisite, researched;
        bool button, costs;
        std::string text;
    };
    const Case cases[] = {
        {"locked", false, false, false, false, Text(StringId::ResearchLocked)},
        {"researchable and affordable", true, false, true, true, ""},
        {"researched", true, true, false, false, Text(StringId::ResearchResearched)},
    };
    for (const Case& c : cases) {
        // Starts each case with nothing researched, as the cases before have granted technologies.
        Seat(0).Researched = Logic::Player::GetResearchDictionary();
        if (c.prerequisite) Seat(0).Research(geology->DependendOn[0]->Id, true);
        if (c.researched) Seat(0).Research(TechnologyId::Geology, true);
        Seat(0).SetResourcesAmount({500, 500, 500, 500});
        ResearchPanel panel(state);
        panel.SelectForDetails(TechnologyId::Geology);
        const auto& view = panel.Shown();
        EXPECT_TRUE(view.DetailsShown) << c.about;
        EXPECT_FALSE(view.BackActionShown) << c.about;
        EXPECT_EQ(view.ResearchActionShown, c.button) << c.about;
        EXPECT_EQ(view.CostPanelShown, c.costs) << c.about;
        EXPECT_EQ(view.ResearchedTextShown, !c.text.empty()) << c.about;
        if (!c.text.empty()) {
            EXPECT_EQ(view.ResearchedText, c.text) << c.about;
        }
        // The positive colour is reserved for the researched text; the locked text must not have
        // it.
        EXPECT_EQ(view.ResearchedTextColor == UI::UiColors::PositiveColor, c.researched) << c.about;
        // The state is shared by the panels of all cases, and picking the same technology twice
        // removes the pick. Without this reset the second case would close the details instead of
        // opening them.
        state.CurrentSelected.reset();
    }
}

TEST_F(ResearchPanelTest, ACostBeyondTheStockInGoldOnlyWarnsInGoldAndHidesTheButton) {
    const auto* administration = ResearchProvider::Get(TechnologyId::Administration);
    // With all prerequisites granted, only the cost can be the reason for the missing button.
    for (const auto* prerequisite : administration->DependendOn) Seat(0).Research(prerequisite->Id, true);
    ResourcesAmount stock = administration->Cost;
    // Every other resource is in stock at exactly its cost, so this also shows that an exact match
    // is enough and that one gold too few is not.
    stock.Gold -= 1;
    Seat(0).SetResourcesAmount(stock);
    ResearchPanel panel(state);
    panel.SelectForDetails(TechnologyId::Administration);
    EXPECT_FALSE(panel.Shown().ResearchActionShown);
    for (const auto& cost : panel.Shown().Costs) {
        // A resource that costs nothing is left out of the list.
        EXPECT_EQ(cost.Shown, administration->Cost.Get(cost.Resource) > 0);
        EXPECT_EQ(cost.TextColor == UI::UiColors::WarningColor, cost.Resource == Logic::ResourceId::Gold);
    }
}

TEST_F(ResearchPanelTest, APickTogglesAndAResearchPostsForTheCurrentPlayerAndClearsThePick) {
    ResearchPanel panel(state);
    // Drops any sound from before, so that the list holds just the one from the pick.
    services.Effects.clear();
    panel.Select(TechnologyId::Agriculture);
    EXPECT_EQ(services.Effects, std::vector{Audio::AudioId::SelectResearch});
    // The technology is already picked, so this second pick removes it, closes the details and
    // brings the back action in again.
    panel.SelectForDetails(TechnologyId::Agriculture);
    EXPECT_FALSE(state.CurrentSelected.has_value());
    EXPECT_FALSE(panel.Shown().DetailsShown);
    EXPECT_TRUE(panel.Shown().BackActionShown);

    panel.ResearchSelected();  // nothing picked: nothing posted
    EXPECT_FALSE(Seat(0).Controller->NextAction.has_value());
    panel.SelectForDetails(TechnologyId::Agriculture);
    // Only the display player changes here. The research must still go to the current player on
    // seat 0, unlike the attacks, which go to the display player.
    Logic::Game::SetDisplayPlayer(&Seat(1));
    panel.ResearchSelected();
    ASSERT_EQ(Seat(0).Controller->NextAction, Logic::Actions::ActionId::Research);
    EXPECT_EQ(Seat(0).Controller->NextActionInfo->Technology, TechnologyId::Agriculture);
    EXPECT_FALSE(state.CurrentSelected.has_value());
}

TEST_F(ResearchPanelTest, TilesAndLinesFollowWhatTheCurrentPlayerHasResearched) {
    ResearchPanel panel(state);
    EXPECT_EQ(DisplayOf(panel, TechnologyId::Cartography).Look, ResearchLook::Researchable);
    EXPECT_EQ(DisplayOf(panel, TechnologyId::Geology).Look, ResearchLook::Locked);
    EXPECT_EQ(DisplayOf(panel, TechnologyId::Geology).IconTint, ResearchDisplay::IconInactive);
    // A technology marked as future keeps its real title and icon hidden behind placeholders.
    const ResearchDisplay& future = DisplayOf(panel, TechnologyId::Woodworking);
    ASSERT_TRUE(future.Research->Future);
    EXPECT_EQ(future.Title, "???");
    EXPECT_EQ(future.Icon, UI::Icons::IconId::Unknown);

    // Administration needs both Organization and Training: its lines light up only with both.
    auto lit = [&] {
        // Reports the first line that leads to Administration, which is enough because a line
        // becomes active only when both prerequisites are researched.
        for (const auto& line : panel.Connections)
            if (line.To->Id == TechnologyId::Administration) return line.Active;
        return false;
    };
    Seat(0).Research(TechnologyId::Organization, true);
    // Organization alone is not enough, so the line must stay dark after this refresh and light up
    // only after the next one.
    panel.UpdateUI();
    EXPECT_FALSE(lit());
    Seat(0).Research(TechnologyId::Training, true);
    panel.UpdateUI();
    EXPECT_TRUE(lit());
    Seat(0).Research(TechnologyId::Cartography, true);
    panel.UpdateUI();
    EXPECT_EQ(DisplayOf(panel, TechnologyId::Cartography).Look, ResearchLook::Researched);
    EXPECT_TRUE(DisplayOf(panel, TechnologyId::Cartography).BorderShown);

    UI::InGame::Research::ResearchConnection none;
    none.UpdateUI();
    EXPECT_TRUE(none.Active);  // an empty list counts as all researched
}

TEST_F(ResearchPanelTest, PerksFollowTheInfoTextInBoldSmallCaps) {
    const auto* technology = ResearchProvider::Get(TechnologyId::Agriculture);
    ASSERT_FALSE(technology->Perks.empty());
    const std::string info = Text(technology->Info);
    // The info text ends with one line break and each perk begins with another, which leaves an
    // empty line between the info and the first perk. Without an info text only the perk's own
    // break remains.
    std::string expected = info.empty() ? "" : info + "\n";
    for (const auto& perk : technology->Perks)
        expected += "\n<b><smallcaps>" + perk->GetPerkTypeText() + "</smallcaps></b> " + perk->GetPerkText();
    EXPECT_EQ(ResearchPanel::GetInfoText(*technology), expected);
    // Replaces the text under the same key, so the same technology can be checked without an info
    // text.
    services.Texts[technology->Info] = "";
    EXPECT_EQ(ResearchPanel::GetInfoText(*technology).substr(0, 4), "\n<b>");  // no break before an empty text
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
