// Whose turn the in-game screen is laid out for.
#pragma once

#include <cstdint>

namespace Tremvoll::Kestrune::UI::InGame {

enum class MainUiLayout : std::int32_t { NetworkTurn = 0, AiTurn = 1, LocalTurn = 2 };

}  // namespace Tremvoll::Kestrune::UI::InGame
