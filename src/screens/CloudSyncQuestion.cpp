/*
 * Builds the account question with its three buttons and translates the key of the pressed one
 * into a single answer; showing the dialog is left to the caller.
 */
#include "screens/CloudSyncQuestion.h"

#include "ui/dialogs/DialogKeys.h"
#include "ui/dialogs/DialogTextContent.h"

namespace Tremvoll::Kestrune::UI::Online {

using Kestrune::Online::AccountMergeAnswer;
using Strings::StringId;
namespace Keys = Dialogs::DialogKeys;

Dialogs::DialogInfo CloudSyncQuestion(std::function<void(AccountMergeAnswer)> answer) {
    Dialogs::DialogInfo info;
    info.Type = Dialogs::DialogType::Question;
    info.Title = StringId::CloudSyncOtherAccountTitle;
    info.AddContent<Dialogs::DialogTextContent>(StringId::CloudSyncOtherAccountMessage);
    info.Buttons.emplace_back(std::string(Keys::Cancel), StringId::CloudSyncOtherAccountNotNow);
    // Marked as destructive because this choice gives up the device's progress for the account's.
    info.Buttons.push_back(
        Dialogs::DialogDestructiveButtonInfo(std::string(Keys::Replace), StringId::CloudSyncOtherAccountUseAccount));
    info.Buttons.emplace_back(std::string(Keys::Merge), StringId::CloudSyncOtherAccountMerge);
    // The callback owns the answer function, as it runs after this function has returned. Merge
    // and UseAccount need their own button; a result without a button ends in NotNow.
    info.Callback = [answer = std::move(answer)](const Dialogs::DialogResult& result) {
        const std::string pressed = result.ButtonPressed.value_or("");
        if (pressed == Keys::Merge)
            answer(AccountMergeAnswer::Merge);
        else if (pressed == Keys::Replace)
            answer(AccountMergeAnswer::UseAccount);
        else
            answer(AccountMergeAnswer::NotNow);
    };
    return info;
}

}  // namespace Tremvoll::Kestrune::UI::Online
