/*
 * Exercises the trade panel from its fixed rates through to a completed trade. Seat resources are
 * set first, then the panel is enabled and its shown state is read back. A trade goes from the
 * panel to the current player's controller as a pending action, which the test executes itself
 * before asking the panel to refresh.
 */
#include "screens/trade/TradePanel.h"

#include "rules/Game.h"
#include "screens/panels/PanelsFixture.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Logic::ResourceId;
using Logic::ResourcesAmount;
using UI::InGame::TradePanel;

class TradePanelTest : public PanelsTest {};

TEST_F(TradePanelTest, RatesFollowTheFixedTable) {
    struct Case {
        ResourceId from, to;
        int give, get;
    };
    // Each row reads as give and get: 125 food buys 5 gold, while 5 gold buys 25 food, so trading
    // there and back loses resources. Trading a resource for itself gives the pair 0, 0.
    const Case cases[] = {
        {ResourceId::Wood, ResourceId::Food, 5, 5},    {ResourceId::Gold, ResourceId::Food, 5, 25},
        {ResourceId::Food, ResourceId::Wood, 25, 5},   {ResourceId::Gold, ResourceId::Wood, 5, 10},
        {ResourceId::Wood, ResourceId::Stone, 25, 5},  {ResourceId::Food, ResourceId::Gold, 125, 5},
        {ResourceId::Stone, ResourceId::Gold, 25, 5},  {ResourceId::Food, ResourceId::Food, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TradePanel::GetRate(c.from, c.to), std::make_pair(c.give, c.get)) << int(c.from) << int(c.to);
}

TEST_F(TradePanelTest, OnlyTheGivenResourceDecidesWhetherAButtonTakesPresses) {
    // Food comes first and wood second. The 30 food cover the 25 needed for wood but not the 125
    // for gold, and the 4 wood fall short of the 5 that wood for food costs.
    Seat(0).SetResourcesAmount(ResourcesAmount{30, 4, 0, 0});
    TradePanel panel;
    panel.OnEnabled();
    for (const auto& button : panel.Shown().Buttons) {
        const bool foodToWood = button.Pair.From == ResourceId::Food && button.Pair.To == ResourceId::Wood;
        EXPECT_EQ(button.Interactable, foodToWood) << int(button.Pair.From) << "->" << int(button.Pair.To);
    }
    EXPECT_EQ(panel.Shown().Available, (std::array<std::string, 4>{"30", "4", "0", "0"}));
    EXPECT_EQ(panel.Shown().Buttons[9].FromLabel, "125");  // food for gold
}

TEST_F(TradePanelTest, ATradePostsTheSignedAmountForTheCurrentPlayerAndTheActionRefreshesThePanel) {
    Seat(0).SetResourcesAmount(ResourcesAmount{0, 5, 0, 0});
    // Makes the displayed player differ from the current one, so a trade posted to the wrong seat
    // would show up on seat 1's controller.
    Logic::Game::SetDisplayPlayer(&Seat(1));
    TradePanel panel;
    panel.OnEnabled();
    panel.Trade(ResourceId::Wood, ResourceId::Food);
    EXPECT_FALSE(Seat(1).Controller->NextAction.has_value());
    ASSERT_EQ(Seat(0).Controller->NextAction, Logic::Actions::ActionId::Trade);
    auto info = Seat(0).Controller->NextActionInfo;
    EXPECT_EQ(info->TradeAmount, (ResourcesAmount{5, -5, 0, 0}));
    EXPECT_EQ(info->Tile, nullptr);

    // Applies the amount {5, -5, 0, 0} to the stock {0, 5, 0, 0}, which leaves 5 food and no wood.
    Logic::Game::ExecuteAction(Logic::Actions::ActionId::Trade, info.get());
    TradePanel::UpdateUICurrent();
    EXPECT_EQ(Seat(0).ResourcesAmount(), (ResourcesAmount{5, 0, 0, 0}));
    // Reads as an implication: a button that gives wood must be off, because no wood is left.
    // Other buttons are not judged here.
    for (const auto& button : panel.Shown().Buttons)
        EXPECT_TRUE(button.Pair.From != ResourceId::Wood || !button.Interactable);
    EXPECT_EQ(panel.Shown().Available[0], "5");
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
