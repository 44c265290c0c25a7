/*
 * Looks up a typed text by its key and returns a copy, leaving the stored values unchanged.
 */
#include "ui/dialogs/DialogResult.h"

namespace Tremvoll::Kestrune::UI::Dialogs {

std::string DialogResult::InputValue(std::string_view key) const {
    const std::string* value = InputValues.Find(std::string(key));
    return value ? *value : std::string();
}

}  // namespace Tremvoll::Kestrune::UI::Dialogs
