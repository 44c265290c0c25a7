// The verb a build button puts under the title of what it builds.
#pragma once

#include <cstdint>
#include <string>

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
    // The verb's text; empty for a value that is no verb.
    static std::string GetBuildActionDisplayString(BuildActionDisplayType type);
};

}  // namespace Tremvoll::Kestrune::UI::InGame::Actions
