// The ids of the in-game tab pages, by which the screen stores and restores its tabs.
#pragma once

#include <cstdint>

namespace Tremvoll::Kestrune::UI::InGame {

enum class TabId : std::int32_t {
    None = 0,
    MainResearch = 100,
    MainAdministration = 105,
    MainTrade = 110,
    MainAssist = 115,
    MainSummary = 120,
    ContextInfo = 200,
    ContextManage = 205,
    ContextBuild = 210,
    ContextMilitary = 215,
    ContextAttack = 220,
    ContextExpedition = 225,
    ContextDev = 230,
    ContextEditor = 235,
};

}  // namespace Tremvoll::Kestrune::UI::InGame
