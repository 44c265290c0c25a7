// For whom a new game is set up: one person against computers, people on this device, or online.
#pragma once

namespace Tremvoll::Kestrune::UI::Main {

enum class NewGameMode { Singleplayer = 0, MultiplayerLocal = 1, MultiplayerOnline = 2 };

}  // namespace Tremvoll::Kestrune::UI::Main
