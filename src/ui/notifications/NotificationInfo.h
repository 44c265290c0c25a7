// One toast: an icon, a text with numbered arguments ("{0}", "{1}", ...) and the sound it opens with.
#pragma once

#include <string>
#include <vector>

#include "core/ids/AudioId.h"
#include "core/ids/IconId.h"
#include "core/ids/StringId.h"

namespace Tremvoll::Kestrune {

// Icon and Sound keep their DialogInfo defaults when a constructor does not take them. Parameters
// fill the text by position, so the first replaces "{0}" and the second "{1}". They are held here
// as given; the panel escapes their markup when it formats the text.
struct NotificationInfo {
    UI::Icons::IconId Icon = UI::Icons::IconId::DialogInfo;
    UI::Strings::StringId Text = UI::Strings::StringId::Empty;
    std::vector<std::string> Parameters;
    Audio::AudioId Sound = Audio::AudioId::DialogInfo;

    NotificationInfo(UI::Strings::StringId text, std::vector<std::string> parameters)
        : Text(text), Parameters(std::move(parameters)) {}
    NotificationInfo(UI::Icons::IconId icon, UI::Strings::StringId text, std::vector<std::string> parameters)
        : Icon(icon), Text(text), Parameters(std::move(parameters)) {}
    // The sound comes before the text here but is initialised last, since members are set in the
    // order they are declared.
    NotificationInfo(UI::Icons::IconId icon, Audio::AudioId sound, UI::Strings::StringId text,
                     std::vector<std::string> parameters)
        : Icon(icon), Text(text), Parameters(std::move(parameters)), Sound(sound) {}
};

}  // namespace Tremvoll::Kestrune
