// One military unit on a tile: nothing but its type. Saved as {"Type": id}.
#pragma once

#include "board/UnitType.h"
#include "core/DataContainer.h"

namespace Tremvoll::Kestrune::Logic {

struct Unit {
    const Assets::Scripts::Logic::Units::UnitType* Type = nullptr;

    DataContainer Serialize() const;
    // Reads "Type" (required). A type that no unit asset has fails the read: every rule counts units by
    // their type, so a unit without one would only fail later.
    void Deserialize(const DataContainer& values);
};

}  // namespace Tremvoll::Kestrune::Logic
