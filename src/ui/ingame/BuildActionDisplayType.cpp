/*
 * Maps each build verb to a string id and asks the string provider for its text on every call,
 * keeping no copy here.
 */
#include "ui/ingame/BuildActionDisplayType.h"

#include "core/ids/StringId.h"
#include "core/services/StringProvider.h"

namespace Tremvoll::Kestrune::UI::InGame::Actions {

std::string ActionDisplayHelper::GetBuildActionDisplayString(BuildActionDisplayType type) {
    using Strings::StringId;
    switch (type) {
        case BuildActionDisplayType::Build:
            return Strings::StringProvider::Get(StringId::ActionBuild);
        case BuildActionDisplayType::Upgrade:
            return Strings::StringProvider::Get(StringId::ActionUpgrade);
        case BuildActionDisplayType::Train:
            return Strings::StringProvider::Get(StringId::ActionTrain);
        case BuildActionDisplayType::TrainRepeatedly:
            return Strings::StringProvider::Get(StringId::ActionTrainRepeatedly);
        case BuildActionDisplayType::Promote:
            return Strings::StringProvider::Get(StringId::ActionPromote);
        case BuildActionDisplayType::PromoteRepeatedly:
            return Strings::StringProvider::Get(StringId::ActionPromoteRepeatedly);
    }
    // The switch has no default, so compilers that warn about unhandled enum values can point to a
    // new verb without a text. A number cast to the enum that matches no verb ends here.
    return {};
}

}  // namespace Tremvoll::Kestrune::UI::InGame::Actions
