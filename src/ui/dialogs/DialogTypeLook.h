// The header icon and opening sound of each kind of dialog.
#pragma once

#include <optional>

#include "core/ids/AudioId.h"
#include "core/ids/IconId.h"
#include "ui/dialogs/DialogType.h"

namespace Tremvoll::Kestrune::UI::Dialogs {

// Both parts are optional and independent: DialogPanel plays no sound where Sound is absent and
// clears the icon picture where Icon is.
struct DialogTypeLook {
    std::optional<Icons::IconId> Icon;  // none: the header shows no type icon
    std::optional<Audio::AudioId> Sound;

    // A pure lookup, usable at compile time. The switch has no default, so a compiler can warn
    // when a new kind is not handled.
    static constexpr DialogTypeLook Of(DialogType type) {
        using Audio::AudioId;
        using Icons::IconId;
        switch (type) {
            case DialogType::Info:
                return {IconId::DialogInfo, AudioId::DialogInfo};
            case DialogType::Warning:
                return {IconId::DialogWarning, AudioId::DialogWarning};
            case DialogType::Error:
                return {IconId::DialogError, AudioId::DialogError};
            case DialogType::Question:
                return {IconId::DialogQuestion, AudioId::DialogQuestion};
            case DialogType::Story:
                return {IconId::DialogStory, AudioId::StoryEvent};
            case DialogType::Tutorial:
                // Has its own icon but shares the opening sound of Info.
                return {IconId::DialogTutorial, AudioId::DialogInfo};
            // No icon, yet the dialog still opens with the Info sound.
            case DialogType::None:
                return {std::nullopt, AudioId::DialogInfo};
        }
        // Reached only by a number outside the enumerators, which gets neither icon nor sound.
        return {std::nullopt, std::nullopt};
    }
};

}  // namespace Tremvoll::Kestrune::UI::Dialogs
