/*
 * Checks the labels that float over the map in two halves. FloatingInfoView is filled through its
 * public fields, and UpdateUi works these out into the ShownInfo that Shown returns, so a changed
 * field has no checked effect until UpdateUi runs. InfoOverlay then places such elements on the
 * screen: Place reads the view and the followed tile's position, and hides what lies too far
 * outside.
 */
#include "screens/floatinginfo/FloatingInfoView.h"

#include <gtest/gtest.h>

#include "board/Info.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/OverlayText.h"
#include "engine/World.h"
#include "screens/floatinginfo/InfoOverlay.h"
#include "screens/mapview/SceneViewObject.h"
#include "ui/UiColors.h"

namespace Tremvoll::Kestrune::UI::InGame::Infos {
namespace {

// Compares exactly, without tolerance, which suits colours taken over unchanged from the
// constants.
bool Same(const Color& a, const Color& b) {
    return a.R == b.R && a.G == b.G && a.B == b.B && a.A == b.A;
}

TEST(FloatingInfoViewTest, ProgressIsKeptWithinPercentAndANeverEndingConstructionShowsAFullWarningRing) {
    FloatingInfoView info;
    info.IsProgressVisible = true;
    info.ProgressText = "3";
    // Values beyond the range are clamped: 140 fills the ring to 1, -5 to 0, and 40 to 0.4. The
    // case of 40 has to come last, since the check after the loop expects it to be left in
    // Progress.
    const std::pair<int, float> cases[] = {{140, 1.0f}, {-5, 0.0f}, {40, 0.4f}};
    for (auto [progress, fill] : cases) {
        info.Progress = Decimal(progress);
        info.UpdateUi();
        EXPECT_FLOAT_EQ(info.Shown().CircleFill, fill) << progress;
        EXPECT_TRUE(Same(info.Shown().CircleColor, UiColors::NormalColor));
    }
    EXPECT_EQ(info.Progress, Decimal(40));
    // Progress is still 40 here, yet the ring must be full: the text alone marks the construction
    // as never ending.
    info.ProgressText = "∞";
    info.ProductionState = FloatingInfoProductionState::Paused;  // progress wins
    info.UpdateUi();
    EXPECT_FLOAT_EQ(info.Shown().CircleFill, 1.0f);
    EXPECT_TRUE(Same(info.Shown().CircleColor, UiColors::WarningColor));
    EXPECT_EQ(info.Shown().CircleLabel.Text, "∞");
    EXPECT_FALSE(info.Shown().CircleIconVisible);
}

TEST(FloatingInfoViewTest, AProductionStateShowsAFullRingWithItsIconAndColour) {
    struct Case {
        FloatingInfoProductionState state;
        Icons::IconId icon;
        Color color;
    } cases[] = {{FloatingInfoProductionState::Paused, Icons::IconId::StatusPaused, UiColors::InactiveColor},
                 {FloatingInfoProductionState::NoPopulation, Icons::IconId::StatusNoPopulation, UiColors::WarningColor},
                 {FloatingInfoProductionState::NoResources, Icons::IconId::StatusNoResources, UiColors::WarningColor}};
    for (const Case& c : cases) {
        // A fresh view per state, so nothing shown for the previous one can leak into the checks.
        FloatingInfoView info;
        info.ProductionState = c.state;
        info.UpdateUi();
        EXPECT_TRUE(info.Shown().CirclePanel);
        EXPECT_TRUE(info.Shown().CircleIconVisible);
        EXPECT_EQ(info.Shown().CircleIcon, c.icon);
        EXPECT_TRUE(Same(info.Shown().CircleColor, c.color));
        EXPECT_FALSE(info.Shown().CircleLabel.Visible);
    }
    // With neither progress nor a production state set, the circle is not shown at all.
    FloatingInfoView none;
    none.UpdateUi();
    EXPECT_FALSE(none.Shown().CirclePanel);
}

TEST(FloatingInfoViewTest, AmountsCarryTheirSignsAndNeededPopulationIsAPlainNumber) {
    FloatingInfoView info;
    info.IsProductionVisible = info.IsPopulationVisible = true;
    info.FoodAmount = 5;
    info.WoodAmount = -1;
    // A negative population is what the building needs, so -2 is written as a plain "2" in the
    // normal colour, unlike wood, whose -1 keeps its sign and gets the warning colour.
    info.PopulationAmount = -2;
    info.UpdateUi();
    const ShownInfo& s = info.Shown();
    EXPECT_EQ(s.Food.Text, "+5");
    EXPECT_TRUE(Same(s.Food.Tint, UiColors::PositiveColor));
    EXPECT_EQ(s.Wood.Text, "-1");
    EXPECT_TRUE(Same(s.Wood.Tint, UiColors::WarningColor));
    EXPECT_FALSE(s.Gold.Visible) << "nothing of it";
    EXPECT_EQ(s.Population.Text, "2");
    EXPECT_TRUE(Same(s.Population.Tint, UiColors::NormalColor));
    EXPECT_TRUE(s.ResourcePanel);

    // A positive population does carry its sign. Food stays at 5 but vanishes because its group is
    // switched off; the shared panel remains until the population group is off too.
    info.PopulationAmount = 4;
    info.IsProductionVisible = false;
    info.UpdateUi();
    EXPECT_EQ(info.Shown().Population.Text, "+4");
    EXPECT_TRUE(Same(info.Shown().Population.Tint, UiColors::PositiveColor));
    EXPECT_FALSE(info.Shown().Food.Visible);
    info.IsPopulationVisible = false;
    info.UpdateUi();
    EXPECT_FALSE(info.Shown().ResourcePanel);
}

TEST(FloatingInfoViewTest, AnEmptyGarrisonShowsItsZeroSoldiersAndACatapultItsStones) {
    // No amounts are set, so this is the empty garrison: soldiers are shown as "0" to keep the
    // label from being blank, while generals and ships stay hidden at nothing.
    FloatingInfoView barracks;
    barracks.IsMilitaryVisible = true;
    barracks.SoldiersDistribution = Logic::SoldiersDistribution::Rally;
    barracks.UpdateUi();
    EXPECT_TRUE(barracks.Shown().Soldiers.Visible);
    EXPECT_EQ(barracks.Shown().Soldiers.Text, "0");
    EXPECT_FALSE(barracks.Shown().Generals.Visible);
    EXPECT_FALSE(barracks.Shown().Ships.Visible);
    EXPECT_TRUE(barracks.Shown().RallyIcon);
    barracks.GeneralsAmount = 1;
    barracks.UpdateUi();
    EXPECT_FALSE(barracks.Shown().Soldiers.Visible) << "a general alone: no forced soldiers";

    FloatingInfoView catapult;
    catapult.IsMilitaryVisible = catapult.IsCatapult = true;
    // Three soldiers are set on purpose: for a catapult they must stay hidden, and the stones take
    // their place. No stones and a negative count both read "-".
    catapult.SoldiersAmount = 3;
    const std::pair<int, const char*> stones[] = {{0, "-"}, {-1, "-"}, {1, "1"}};
    for (auto [amount, text] : stones) {
        catapult.CatapultStonesAmount = amount;
        catapult.UpdateUi();
        EXPECT_EQ(catapult.Shown().CatapultStones.Text, text);
        EXPECT_FALSE(catapult.Shown().Soldiers.Visible);
    }
}

TEST(FloatingInfoViewTest, TheAttackMarkerHasAnIconPerState) {
    const std::pair<FloatingInfoAttackInfoState, Icons::IconId> cases[] = {
        {FloatingInfoAttackInfoState::AttackTarget, Icons::IconId::AttackInfoAttackTarget},
        {FloatingInfoAttackInfoState::TroopAttackSource, Icons::IconId::AttackInfoTroopAttackSource},
        {FloatingInfoAttackInfoState::CatapultAttackSource, Icons::IconId::AttackInfoCatapultAttackSource},
        {FloatingInfoAttackInfoState::DefendedTile, Icons::IconId::AttackInfoDefendedTile}};
    for (auto [state, icon] : cases) EXPECT_EQ(FloatingInfoView::AttackIcon(state), icon);
}

TEST(InfoOverlayTest, ElementsFartherThan200PixelsOffScreenAreSwitchedOff) {
    const glm::vec2 screen(1280, 720);
    // The margin of 200 pixels is inclusive on the edges tested. On a screen 1280 wide, x = 1480
    // is still shown and 1481 is not; at a height of 720 the last visible y is 920.
    const std::pair<glm::vec2, bool> cases[] = {{{-150, 300}, true},  {{-250, 300}, false}, {{-200, 300}, true},
                                                {{1480, 300}, true},  {{1481, 300}, false}, {{600, -201}, false},
                                                {{600, 920}, true},   {{600, 921}, false}};
    for (auto [point, shown] : cases) EXPECT_EQ(InfoOverlay::OnScreen(point, screen), shown) << point.x << "," << point.y;
}

// The overlay skips the layout while nothing changed: a new text or a moved point must still show.
TEST(InfoOverlayTest, AStillElementFollowsANewTextAndAMovedTile) {
    Engine::ManualClock clock;
    Engine::World world(clock);
    Engine::SceneObject& eye = world.CreateObject("Eye");
    eye.AddComponent<Engine::Camera>().SetViewportSize(1280, 720);
    auto& overlay = world.CreateObject("Floating Info").AddComponent<InfoOverlay>();
    Engine::SceneObject& tile = world.CreateObject("Tile");
    tile.SetLocalPosition({0, -1, -10});
    MapView::SceneViewObject followed(tile);
    Info info;
    info.SceneObject = &followed;
    // AddInfo must come before the next line, which uses the element stored in the Info as a
    // FloatingInfoView.
    overlay.AddInfo(info);
    auto& view = static_cast<FloatingInfoView&>(*info.InfoElement);
    view.IsLabelVisible = true;
    view.LabelText = "Mill";
    view.UpdateUi();

    // The label is fetched again on every call by its place in the element, index 1. The cast is
    // unchecked, so a change in the order of the element's components breaks this helper.
    const auto label = [&]() -> Engine::OverlayText& {
        return static_cast<Engine::OverlayText&>(overlay.ElementOf(info)->ComponentAt(1));
    };
    overlay.Place();
    ASSERT_EQ(label().Text, "Mill");
    const glm::vec2 first = label().Position;
    // Nothing changed since the last call, so the skipped layout must leave the label exactly
    // where it was.
    overlay.Place();
    EXPECT_EQ(label().Position, first);

    view.LabelText = "Sawmill";
    view.UpdateUi();
    overlay.Place();
    EXPECT_EQ(label().Text, "Sawmill");
    const glm::vec2 wider = label().Position;
    // The longer text begins farther left while the tile has not moved, which shows that its width
    // was measured anew.
    EXPECT_LT(wider.x, first.x);  // centred again over the point

    tile.SetLocalPosition({1, -1, -10});
    overlay.Place();
    EXPECT_GT(label().Position.x, wider.x);
    // The Info and the followed object are declared after the world and die before it, so the
    // overlay has to let go of them here.
    overlay.RemoveInfo(info);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::InGame::Infos
