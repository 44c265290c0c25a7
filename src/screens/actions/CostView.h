// One resource of a cost as a button shows it: whether it is shown, the amount, and its colour against
// the stock.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "board/ResourceId.h"
#include "ui/Color.h"
#include "ui/UiColors.h"

namespace Tremvoll::Kestrune::UI::InGame::Actions {

struct CostView {
    Logic::ResourceId Resource = Logic::ResourceId::Wood;
    bool Shown = false;
    std::string Text;
    UI::Color TextColor = UiColors::NormalColor;
};

// Wood, stone, food, gold: the order in which the cost panels stand.
inline constexpr std::array<Logic::ResourceId, 4> CostOrder{Logic::ResourceId::Wood, Logic::ResourceId::Stone,
                                                           Logic::ResourceId::Food, Logic::ResourceId::Gold};

// The warning colour when the stock is below the cost, else the normal colour.
inline UI::Color GetResourceColor(std::int32_t cost, std::int32_t amount) {
    return amount < cost ? UiColors::WarningColor : UiColors::NormalColor;
}

}  // namespace Tremvoll::Kestrune::UI::InGame::Actions
