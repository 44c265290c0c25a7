// One of a dialog's answer buttons: its label and the key the caller tests for.
#pragma once

#include <string>

#include "core/ids/StringId.h"
#include "ui/dialogs/DialogType.h"

namespace Tremvoll::Kestrune::UI::Dialogs {

struct DialogButtonInfo {
    Strings::StringId Text = Strings::StringId::Empty;
    std::string Id;
    ButtonType Type = ButtonType::Normal;

    DialogButtonInfo(std::string id, Strings::StringId text, ButtonType type = ButtonType::Normal)
        : Text(text), Id(std::move(id)), Type(type) {}
};

struct DialogDestructiveButtonInfo : DialogButtonInfo {
    DialogDestructiveButtonInfo(std::string id, Strings::StringId text)
        : DialogButtonInfo(std::move(id), text, ButtonType::Destructive) {}
};

}  // namespace Tremvoll::Kestrune::UI::Dialogs
