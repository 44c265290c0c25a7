/*
 * Turns the fixed rate table into button states and posted trades. The constructor fills the
 * buttons from Rates, UpdateUI adds the current player's stock and decides which buttons can be
 * pressed, and Trade posts a net resource change as an action. The panel enabled last registers
 * itself in a static pointer, through which UpdateUICurrent refreshes it without the caller
 * holding a panel.
 */
#include "screens/trade/TradePanel.h"

#include "board/GameState.h"
#include "board/Player.h"
#include "board/ResourcesAmount.h"
#include "core/services/StringProvider.h"
#include "screens/actions/ActionPosting.h"

namespace Tremvoll::Kestrune::UI::InGame {

using Logic::ResourcesAmount;
using Strings::StringId;
using Strings::StringProvider;

const std::array<TradePanel::Rate, 12>& TradePanel::Rates() {
    using R = ResourceId;
    // Three rows per received resource, and the position counts: SetRates copies row i to button
    // i, and the view finds the buttons of a group by index.
    static const std::array<Rate, 12> rates{{
        {R::Wood, R::Food, 5, 5},
        {R::Stone, R::Food, 5, 10},
        {R::Gold, R::Food, 5, 25},
        {R::Food, R::Wood, 25, 5},
        {R::Stone, R::Wood, 5, 5},
        {R::Gold, R::Wood, 5, 10},
        {R::Food, R::Stone, 50, 5},
        {R::Wood, R::Stone, 25, 5},
        {R::Gold, R::Stone, 5, 5},
        {R::Food, R::Gold, 125, 5},
        {R::Wood, R::Gold, 50, 5},
        {R::Stone, R::Gold, 25, 5},
    }};
    return rates;
}

TradePanel::~TradePanel() {
    // Another panel may have been enabled since; its registration must survive the end of this
    // one.
    if (current_ == this) current_ = nullptr;
}

void TradePanel::UpdateUICurrent() {
    if (current_) current_->UpdateUI();
}

void TradePanel::OnEnabled() {
    UpdateUI();
    current_ = this;
}

std::pair<int, int> TradePanel::GetRate(ResourceId from, ResourceId to) {
    for (const Rate& rate : Rates())
        if (rate.From == from && rate.To == to) return {rate.Give, rate.Get};
    return {0, 0};
}

bool TradePanel::CanTrade(ResourceId from, ResourceId to) const {
    const Logic::Player* player = Logic::Game::CurrentPlayer();
    if (player == nullptr) return false;
    // Compares the stock with the giving side alone: gold for food needs 5 gold, food for gold
    // needs 125 food.
    return player->ResourcesAmount().CanSatisfy(ResourcesAmount::ForResource(from, GetRate(from, to).first));
}

void TradePanel::Trade(ResourceId from, ResourceId to) const {
    const auto [give, get] = GetRate(from, to);
    Logic::Actions::ActionInfo info;
    // One signed amount carries both sides: food for gold at 125 to 5 becomes +5 gold and -125
    // food.
    info.TradeAmount = ResourcesAmount::ForResource(to, get) - ResourcesAmount::ForResource(from, give);
    Actions::PostAction(Logic::Game::CurrentPlayer(), Logic::Actions::ActionId::Trade, std::move(info));
}

void TradePanel::UpdateUI() {
    view_.Header = StringProvider::Get(StringId::TradeTitle);
    view_.AvailableResourcesHeader = StringProvider::Get(StringId::TradeAvailableResources);
    const Logic::Player* player = Logic::Game::CurrentPlayer();
    // Without a current player the page shows zeros, and CanTrade disables the buttons.
    const ResourcesAmount stock = player ? player->ResourcesAmount() : ResourcesAmount::Zero;
    view_.Available = {std::to_string(stock.Food), std::to_string(stock.Wood), std::to_string(stock.Stone),
                       std::to_string(stock.Gold)};
    view_.GroupHeaders = {StringProvider::Get(StringId::TradeFoodHeader), StringProvider::Get(StringId::TradeWoodHeader),
                          StringProvider::Get(StringId::TradeStoneHeader),
                          StringProvider::Get(StringId::TradeGoldHeader)};
    // Relies on the pairs that the constructor already wrote through SetRates; the call below
    // writes the same table again.
    for (ButtonView& button : view_.Buttons) button.Interactable = CanTrade(button.Pair.From, button.Pair.To);
    SetRates();
}

void TradePanel::SetRates() {
    for (std::size_t i = 0; i < Rates().size(); ++i) {
        view_.Buttons[i].Pair = Rates()[i];
        view_.Buttons[i].FromLabel = std::to_string(Rates()[i].Give);
        view_.Buttons[i].ToLabel = std::to_string(Rates()[i].Get);
    }
}

}  // namespace Tremvoll::Kestrune::UI::InGame
