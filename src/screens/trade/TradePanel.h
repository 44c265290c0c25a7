// The trade page: twelve buttons, one per ordered pair of resources, at fixed rates, for the player whose
// turn it is.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "board/ResourceId.h"

namespace Tremvoll::Kestrune::UI::InGame {

class TradePanel {
  public:
    using ResourceId = Logic::ResourceId;
    struct Rate {
        ResourceId From;
        ResourceId To;
        int Give;
        int Get;
    };
    // In the order of the panel, grouped by the resource received: food, wood, stone, gold.
    static const std::array<Rate, 12>& Rates();

    TradePanel() { SetRates(); }
    ~TradePanel();

    // The panel shown last; the trade action refreshes it.
    static TradePanel* Current() { return current_; }
    static void UpdateUICurrent();
    // The screen shows the panel.
    void OnEnabled();

    void UpdateUI();
    void SetRates();
    // (give, get); (0, 0) for a pair that is no trade.
    static std::pair<int, int> GetRate(ResourceId from, ResourceId to);
    // Only the resource given is asked.
    bool CanTrade(ResourceId from, ResourceId to) const;
    // Posts the trade for the current player; the button's interactable state is the guard.
    void Trade(ResourceId from, ResourceId to) const;

    struct ButtonView {
        Rate Pair;
        std::string FromLabel;
        std::string ToLabel;
        bool Interactable = false;
    };
    struct View {
        std::string Header;
        std::string AvailableResourcesHeader;
        // Food, wood, stone, gold.
        std::array<std::string, 4> Available;
        // The headers of the four groups, in the order of Rates.
        std::array<std::string, 4> GroupHeaders;
        std::array<ButtonView, 12> Buttons{};
    };
    const View& Shown() const { return view_; }

  private:
    static inline TradePanel* current_ = nullptr;
    View view_;
};

}  // namespace Tremvoll::Kestrune::UI::InGame
