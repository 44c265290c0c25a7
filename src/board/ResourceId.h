// The four resources, where a rule means one of them rather than a whole amount.
#pragma once

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Logic {

enum class ResourceId {
    Wood = 100,
    Stone = 101,
    Food = 102,
    Gold = 103,
};

}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Logic::ResourceId> {
    static constexpr std::string_view Name = "ResourceId";
    static constexpr std::array<std::pair<Logic::ResourceId, std::string_view>, 4> Members{{
        {Logic::ResourceId::Wood, "Wood"},
        {Logic::ResourceId::Stone, "Stone"},
        {Logic::ResourceId::Food, "Food"},
        {Logic::ResourceId::Gold, "Gold"},
    }};
};

}  // namespace Tremvoll::Kestrune
