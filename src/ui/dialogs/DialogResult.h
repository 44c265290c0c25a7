// The answer a dialog hands to its caller: the pressed key and what was typed into its fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/InsertionOrderedMap.h"

namespace Tremvoll::Kestrune::UI::Dialogs {

using DialogInputValues = InsertionOrderedMap<std::string, std::string>;

struct DialogResult {
    // Empty after a tap on the background; absent in the result a content button passes on.
    std::optional<std::string> ButtonPressed;
    DialogInputValues InputValues;

    // The empty text for a key the dialog has no field for.
    std::string InputValue(std::string_view key) const;
};

}  // namespace Tremvoll::Kestrune::UI::Dialogs
