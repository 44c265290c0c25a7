// What the player has counted out for an attack and which way an expedition goes; the screen keeps it,
// sets the counts to 0 when another tile is selected, and clears everything when its state is reset.
#pragma once

#include <optional>

#include "board/ExpeditionDirection.h"

namespace Tremvoll::Kestrune::UI::InGame::Actions {

struct AttackSelection {
    int CurrentGenerals = 0;
    int CurrentSoldiers = 0;
    int CurrentCatapults = 0;
    int CurrentShips = 0;
    std::optional<Logic::ExpeditionDirection> SelectedDirection;

    void ClearCounts() { CurrentGenerals = CurrentSoldiers = CurrentCatapults = CurrentShips = 0; }
};

}  // namespace Tremvoll::Kestrune::UI::InGame::Actions
