// Ids of the screen and haptic feedback effects; the rules play the building-placement effect.
#pragma once

#include <cstdint>

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune {

enum class FeedbackId : std::int32_t {
    PlaceBuilding = 100,
};

template <>
struct EnumTable<FeedbackId> {
    static constexpr std::string_view Name = "FeedbackId";
    static constexpr std::array<std::pair<FeedbackId, std::string_view>, 1> Members{{
        {FeedbackId::PlaceBuilding, "PlaceBuilding"},
    }};
};

}  // namespace Tremvoll::Kestrune
