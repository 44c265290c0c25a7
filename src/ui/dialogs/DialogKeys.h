// The keys of the system's dialog buttons and input fields, with the labels and placeholders they are
// shown with and whether a button is drawn destructive.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/ids/StringId.h"
#include "ui/dialogs/DialogButtonInfo.h"
#include "ui/dialogs/DialogInputContent.h"
#include "ui/dialogs/DialogType.h"

namespace Tremvoll::Kestrune::UI::Dialogs {

namespace DialogKeys {
inline constexpr std::string_view Ok = "OK";
inline constexpr std::string_view Cancel = "CANCEL";
inline constexpr std::string_view Create = "CREATE";
inline constexpr std::string_view Login = "LOGIN";
inline constexpr std::string_view Change = "CHANGE";
inline constexpr std::string_view Find = "FIND";
inline constexpr std::string_view Add = "ADD";
inline constexpr std::string_view Remove = "REMOVE";
inline constexpr std::string_view Block = "BLOCK";
inline constexpr std::string_view Delete = "DELETE";
inline constexpr std::string_view Overwrite = "OVERWRITE";
inline constexpr std::string_view Back = "BACK";
inline constexpr std::string_view Continue = "CONTINUE";
inline constexpr std::string_view Skip = "SKIP";
inline constexpr std::string_view Demolish = "DEMOLISH";
inline constexpr std::string_view Stop = "STOP";
inline constexpr std::string_view Decline = "DECLINE";
inline constexpr std::string_view Accept = "ACCEPT";
inline constexpr std::string_view Disable = "DISABLE";
inline constexpr std::string_view Close = "CLOSE";
inline constexpr std::string_view Execute = "EXECUTE";
inline constexpr std::string_view Merge = "MERGE";
inline constexpr std::string_view Replace = "REPLACE";

inline constexpr std::string_view Email = "EMAIL";
inline constexpr std::string_view Password = "PASSWORD";
inline constexpr std::string_view Code = "CODE";
inline constexpr std::string_view NewPass = "NEWPASS";
inline constexpr std::string_view PassConfirm = "PASSCONFIRM";
inline constexpr std::string_view NewName = "NEW_NAME";
inline constexpr std::string_view SearchTerm = "SEARCH_TERM";
}  // namespace DialogKeys

struct DialogButtonKey {
    std::string_view Key;
    ButtonType Type;
    std::vector<Strings::StringId> Labels;
};

struct DialogInputKey {
    std::string_view Key;
    bool IsPassword;
    std::vector<Strings::StringId> Placeholders;
};

class DialogKeyTable {
  public:
    static std::span<const DialogButtonKey> Buttons();
    static std::span<const DialogInputKey> Inputs();
    static const DialogButtonKey* FindButton(std::string_view key);
    static const DialogInputKey* FindInput(std::string_view key);

    // The button of a known key, drawn in that key's style; none for a key or label that the key does not
    // carry, so that a screen cannot show a destructive answer in the normal style.
    static std::optional<DialogButtonInfo> Button(std::string_view key, Strings::StringId label);
    // The field of a known key, a password field where the key asks for one; placeholder Empty for none.
    static std::optional<DialogInputContent> Input(std::string_view key, Strings::StringId placeholder,
                                                   std::string initialText = {});
};

}  // namespace Tremvoll::Kestrune::UI::Dialogs
