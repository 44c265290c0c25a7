// The verb of a build button: what the action does with the tile type it names.
#pragma once

#include <cstdint>
#include <string>

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::UI::InGame::Actions {

enum class BuildActionDisplayType : std::int32_t {
    Build = 0,
    Upgrade = 1,
    Train = 2,
    TrainRepeatedly = 3,
    Promote = 4,
    PromoteRepeatedly = 5,
};

class ActionDisplayHelper {
  public:
    // The verb's text in the current language; the empty text for a value that is no verb.
    static std::string GetBuildActionDisplayString(BuildActionDisplayType type);
};

}  // namespace Tremvoll::Kestrune::UI::InGame::Actions

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<UI::InGame::Actions::BuildActionDisplayType> {
    static constexpr std::string_view Name = "BuildActionDisplayType";
    using T = UI::InGame::Actions::BuildActionDisplayType;
    static constexpr std::array<std::pair<T, std::string_view>, 6> Members{{
        {T::Build, "Build"},
        {T::Upgrade, "Upgrade"},
        {T::Train, "Train"},
        {T::TrainRepeatedly, "TrainRepeatedly"},
        {T::Promote, "Promote"},
        {T::PromoteRepeatedly, "PromoteRepeatedly"},
    }};
};

}  // namespace Tremvoll::Kestrune
