// The catalogue of technologies, read once from the designer data folder "Research/Technologies". There
// is no list of all technologies: callers walk the TechnologyId members and ask Get.
#pragma once

#include "board/Technology.h"
#include "board/TechnologyId.h"

namespace Tremvoll::Kestrune::Logic::Research {

class ResearchProvider {
  public:
    // The technology with that id, or none (always none for None).
    static const Technology* Get(TechnologyId id);

    // Reads the catalogue now unless it is read (first use of Get does the same); it checks perk buildings
    // against the tile-type catalogue, which it reads too. Throws CatalogueError naming file and field.
    static void Load();
    // Forgets the catalogue, so that the next use reads it again.
    static void Reset();
};

}  // namespace Tremvoll::Kestrune::Logic::Research
