/*
 * Gives each of the three views a condition that rules out the other two, so at most one shows.
 */
#include "board/Road.h"

namespace Tremvoll::Kestrune::Logic {
void Road::Set(bool visible, bool stone, bool boat) {
    SetActiveIfPresent(Earth, visible && !stone && !boat);
    SetActiveIfPresent(Stone, visible && stone && !boat);
    SetActiveIfPresent(Boat, visible && boat);
}

}  // namespace Tremvoll::Kestrune::Logic
