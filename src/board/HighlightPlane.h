// The plane under a tile that marks it for the range indicators: normal, safe, danger or nothing. The map
// view implements it with its tweens; a variant appears later the farther the tile is from the reference.
#pragma once

#include <cstdint>

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Logic {

enum class HighlightType : std::int32_t {
    Normal = 0,
    Safe = 1,
    Danger = 2,
    None = 3,
};

class HighlightPlane {
  public:
    virtual ~HighlightPlane() = default;
    // Nothing when that type is shown already; None only hides.
    virtual void Show(HighlightType type, int distance) = 0;
};

}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Logic::HighlightType> {
    static constexpr std::string_view Name = "HighlightType";
    static constexpr std::array<std::pair<Logic::HighlightType, std::string_view>, 4> Members{{
        {Logic::HighlightType::Normal, "Normal"},
        {Logic::HighlightType::Safe, "Safe"},
        {Logic::HighlightType::Danger, "Danger"},
        {Logic::HighlightType::None, "None"},
    }};
};

}  // namespace Tremvoll::Kestrune
