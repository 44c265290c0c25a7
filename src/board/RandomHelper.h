// The generator's state text conversions as plain functions, for records that store a generator by name.
#pragma once

#include <string>
#include <string_view>

#include "board/SerializableRandom.h"

namespace Tremvoll::Kestrune::Logic::RandomHelper {

inline std::string SaveRandom(const SerializableRandom& random) {
    return random.Serialize();
}

inline SerializableRandom RestoreRandom(std::string_view text) {
    return SerializableRandom::Deserialize(text);
}

}  // namespace Tremvoll::Kestrune::Logic::RandomHelper
