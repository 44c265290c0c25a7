// Reading an integer of a saved record that must lie within bounds: a value outside them (a size that
// would allocate without limit, a component beyond 32 bits) makes the load fail instead of being cut down.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/DataContainer.h"
#include "core/DataFormatError.h"

namespace Tremvoll::Kestrune::Logic {

// The required integer `name` when it lies in [min, max]; DataFormatError otherwise (or when it is absent,
// null or no integer).
inline std::int32_t ReadBoundedInteger(const DataContainer& values, std::string_view name, std::int32_t min,
                                       std::int32_t max) {
    const std::int64_t value = values.GetLong(name);
    if (value < min || value > max)
        throw DataFormatError(std::string(name) + " holds " + std::to_string(value) + ", outside " +
                              std::to_string(min) + " to " + std::to_string(max));
    return static_cast<std::int32_t>(value);
}

}  // namespace Tremvoll::Kestrune::Logic
