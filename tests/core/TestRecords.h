// Small records for the data model's tests.
#pragma once

#include "core/DataContainer.h"

namespace Tremvoll::Kestrune::Testing {

// A value record that does not derive from the interface; both keys are required.
struct Amount {
    int Food = 0;
    int Wood = 0;
    DataContainer Serialize() const { return {{"Food", Food}, {"Wood", Wood}}; }
    void Deserialize(const DataContainer& values) {
        Food = values.GetInt("Food");
        Wood = values.GetInt("Wood");
    }
};

}  // namespace Tremvoll::Kestrune::Testing
