// The catalogue of unit types, read once from the designer data folder "Units".
#pragma once

#include <vector>

#include "board/UnitType.h"
#include "board/UnitTypeId.h"

namespace Tremvoll::Kestrune::Assets::Scripts::Logic::Units {

class UnitTypeProvider {
  public:
    // The unit type with that id, or none when no asset has it.
    static const UnitType* Get(UnitTypeId id);
    // Every unit type in ascending id order.
    static const std::vector<const UnitType*>& Types();

    // Reads the catalogue now unless it is read; throws CatalogueError naming the file and field.
    static void Load();
    // Forgets the catalogue; units made before then must not be used afterwards.
    static void Reset();
};

}  // namespace Tremvoll::Kestrune::Assets::Scripts::Logic::Units
