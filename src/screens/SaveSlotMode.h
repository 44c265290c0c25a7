// The kinds of game that own three save slots each; a new game takes the first free one of its kind.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::UI::InGame {

enum class SaveSlotMode { Singleplayer, LocalMultiplayer };

}  // namespace Tremvoll::Kestrune::UI::InGame

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<UI::InGame::SaveSlotMode> {
    static constexpr std::string_view Name = "SaveSlotMode";
    static constexpr std::array<std::pair<UI::InGame::SaveSlotMode, std::string_view>, 2> Members{{
        {UI::InGame::SaveSlotMode::Singleplayer, "Singleplayer"},
        {UI::InGame::SaveSlotMode::LocalMultiplayer, "LocalMultiplayer"},
    }};
};

}  // namespace Tremvoll::Kestrune
