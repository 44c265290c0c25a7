// The screens of the main-menu scene; exactly one of them is visible at a time.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::UI::Main {

enum class MenuScreenId { MainMenu, Campaign, Singleplayer, Multiplayer, NewGame, Account, Options };

}  // namespace Tremvoll::Kestrune::UI::Main

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<UI::Main::MenuScreenId> {
    static constexpr std::string_view Name = "MenuScreenId";
    static constexpr std::array<std::pair<UI::Main::MenuScreenId, std::string_view>, 7> Members{{
        {UI::Main::MenuScreenId::MainMenu, "MainMenu"},
        {UI::Main::MenuScreenId::Campaign, "Campaign"},
        {UI::Main::MenuScreenId::Singleplayer, "Singleplayer"},
        {UI::Main::MenuScreenId::Multiplayer, "Multiplayer"},
        {UI::Main::MenuScreenId::NewGame, "NewGame"},
        {UI::Main::MenuScreenId::Account, "Account"},
        {UI::Main::MenuScreenId::Options, "Options"},
    }};
};

}  // namespace Tremvoll::Kestrune
