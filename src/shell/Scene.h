// The application's scenes by their number in the build.
#pragma once

#include <cstdint>

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Lifecycle {

// Gives each scene a fixed number, which the table below pairs with its name.
enum class Scene : std::int32_t {
    EntryPoint = 0,
    LoadingScreen = 1,
    MainMenu = 2,
    Game = 3,
};

}  // namespace Tremvoll::Kestrune::Lifecycle

namespace Tremvoll::Kestrune {

// A new scene needs a pair here and a larger array size. Raising the size alone would leave a
// zero-initialised pair: EntryPoint with an empty name.
template <>
struct EnumTable<Lifecycle::Scene> {
    static constexpr std::string_view Name = "Scene";
    static constexpr std::array<std::pair<Lifecycle::Scene, std::string_view>, 4> Members{{
        {Lifecycle::Scene::EntryPoint, "EntryPoint"},
        {Lifecycle::Scene::LoadingScreen, "LoadingScreen"},
        {Lifecycle::Scene::MainMenu, "MainMenu"},
        {Lifecycle::Scene::Game, "Game"},
    }};
};

}  // namespace Tremvoll::Kestrune
