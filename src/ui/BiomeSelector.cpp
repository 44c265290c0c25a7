/*
 * Each start sets all three objects, so those of the other biomes are explicitly hidden.
 */
#include "ui/BiomeSelector.h"

namespace Tremvoll::Kestrune {

void BiomeSelector::Start(Logic::Biome biome) {
    UI::SetShown(Lush, biome == Logic::Biome::Lush);
    UI::SetShown(Ice, biome == Logic::Biome::Ice);
    UI::SetShown(Volcanic, biome == Logic::Biome::Volcanic);
}

}  // namespace Tremvoll::Kestrune
