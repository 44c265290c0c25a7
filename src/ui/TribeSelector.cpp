/*
 * Sets all three objects on each start, hiding those that do not match.
 */
#include "ui/TribeSelector.h"

namespace Tremvoll::Kestrune {

void TribeSelector::Start(std::optional<Logic::Tribe> tileTribe) {
    const Logic::Tribe t = tileTribe.value_or(Logic::Tribe::Roman);
    UI::SetShown(Roman, t == Logic::Tribe::Roman);
    UI::SetShown(Viking, t == Logic::Tribe::Viking);
    // The slot's name differs from the enum's: it answers to Tribe::Asian.
    UI::SetShown(Japanese, t == Logic::Tribe::Asian);
}

}  // namespace Tremvoll::Kestrune
