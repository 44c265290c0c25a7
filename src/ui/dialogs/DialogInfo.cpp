/*
 * Builds a ready error description with one message and one button, keyed DialogKeys::Ok.
 */
#include "ui/dialogs/DialogInfo.h"

#include "ui/dialogs/DialogKeys.h"
#include "ui/dialogs/DialogTextContent.h"

namespace Tremvoll::Kestrune::UI::Dialogs {

DialogInfo DialogInfo::ErrorDialog(Strings::StringId title, Strings::StringId message,
                                   Strings::StringId buttonLabel) {
    DialogInfo info;
    info.Type = DialogType::Error;
    info.Title = title;
    info.AddContent<DialogTextContent>(message);
    info.Buttons.emplace_back(std::string(DialogKeys::Ok), buttonLabel);
    // The callback is still the default that does nothing; callers wanting the answer set it.
    return info;
}

}  // namespace Tremvoll::Kestrune::UI::Dialogs
