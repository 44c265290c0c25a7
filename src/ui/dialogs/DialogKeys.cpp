/*
 * Keeps the tables of known button and input keys and makes dialog parts from them. A row ties a
 * key to the string ids it may be shown with and to its button style or password flag. Button and
 * Input look up the row by key, check that the given string id is listed there, and take the style
 * or flag from the row, so callers cannot choose these themselves. An unknown key or an unlisted
 * id gives an empty optional.
 */
#include "ui/dialogs/DialogKeys.h"

#include <algorithm>

namespace Tremvoll::Kestrune::UI::Dialogs {

namespace {

using enum Strings::StringId;
constexpr ButtonType N = ButtonType::Normal;
constexpr ButtonType D = ButtonType::Destructive;

// The table is built on the first call and then stays unchanged until the program ends, so spans
// and entry pointers handed out remain valid. Keys must be unique, because the lookup stops at the
// first match. A label's name need not match its key: Disable also carries
// TutorialDialogEnableTutorial.
const std::vector<DialogButtonKey>& ButtonTable() {
    static const std::vector<DialogButtonKey> table{
        {DialogKeys::Ok,
         N,
         {AccountSuccessOk, AccountErrorOk, AccountLinkAccountShowInfoClose, MainMenuWelcomePopupOk,
          MainMenuUpdatePopupOk, BlessingGrantedOk, CampaignStoryEventOk}},
        {DialogKeys::Cancel,
         N,
         {AccountLinkAccountCreateCancel, AccountLinkAccountLoginCancel,
          AccountLinkAccountLoginForgotPasswordCancel, AccountLinkAccountLogoutChangeEmailConfirmCancel,
          AccountDisplayNameCancel, AccountFriendsFriendConfirmCancel, AccountFriendsRemoveConfirmCancel,
          AccountFriendsBlockConfirmCancel, ActiveGameDeleteConfirmCancel, CampaignOverwriteCancel,
          DemolishBuildingQuestionCancel, StopConstructionQuestionCancel, CloudSyncOtherAccountNotNow}},
        {DialogKeys::Create, N, {AccountLinkAccountCreateCreate}},
        {DialogKeys::Login, N, {AccountLinkAccountLoginLogin}},
        {DialogKeys::Change,
         N,
         {AccountLinkAccountLoginForgotPasswordChange, AccountLinkAccountLogoutChangeEmailConfirmChange,
          AccountDisplayNameChange}},
        {DialogKeys::Find, N, {AccountFriendsFindFriend}},
        {DialogKeys::Add, N, {AccountFriendsFriendConfirmAddFriend}},
        {DialogKeys::Remove, D, {AccountFriendsRemoveConfirmRemove}},
        {DialogKeys::Block, D, {AccountFriendsBlockConfirmBlock}},
        {DialogKeys::Delete, D, {ActiveGameDeleteConfirmDelete}},
        {DialogKeys::Overwrite, D, {CampaignOverwriteOverwrite}},
        {DialogKeys::Back, N, {GuideNotCompletedBack, GuideSkipBackToGuide}},
        {DialogKeys::Continue, D, {GuideNotCompletedContinue}},
        {DialogKeys::Skip, D, {GuideSkipSkipGuide}},
        {DialogKeys::Demolish, D, {DemolishBuildingQuestionDemolish}},
        {DialogKeys::Stop, D, {StopConstructionQuestionStop}},
        {DialogKeys::Decline, N, {BlessingDecline}},
        {DialogKeys::Accept, N, {BlessingAccept}},
        {DialogKeys::Disable, N, {TutorialDialogDisableTutorial, TutorialDialogEnableTutorial}},
        {DialogKeys::Close, N, {TutorialDialogClose, TutorialDialogCancel}},
        {DialogKeys::Execute, N, {TutorialDialogExecute}},
        {DialogKeys::Merge, N, {CloudSyncOtherAccountMerge}},
        {DialogKeys::Replace, D, {CloudSyncOtherAccountUseAccount}},
    };
    return table;
}

// NewPass and PassConfirm share one placeholder, so a field can be identified by its key but not
// by its placeholder.
const std::vector<DialogInputKey>& InputTable() {
    // The e-mail change asks for the address without a placeholder.
    static const std::vector<DialogInputKey> table{
        {DialogKeys::Email,
         false,
         {AccountLinkAccountCreateEmail, AccountLinkAccountLoginEmail, AccountLinkAccountForgotEmail, Empty}},
        {DialogKeys::Password, true, {AccountLinkAccountCreatePassword, AccountLinkAccountLoginPassword}},
        {DialogKeys::Code, false, {AccountLinkAccountLoginForgotPasswordCode}},
        {DialogKeys::NewPass, true, {AccountLinkAccountLoginForgotPasswordPassword}},
        {DialogKeys::PassConfirm, true, {AccountLinkAccountLoginForgotPasswordPassword}},
        {DialogKeys::NewName, false, {AccountDisplayNamePlaceholder}},
        {DialogKeys::SearchTerm, false, {AccountFriendsSearchInput}},
    };
    return table;
}

// Returns a pointer into the table itself, not a copy, or null when no key matches exactly. This
// relies on the table being static: a temporary vector would leave the pointer dangling.
template <class Entry>
const Entry* FindKey(const std::vector<Entry>& table, std::string_view key) {
    const auto it = std::find_if(table.begin(), table.end(), [&](const Entry& e) { return e.Key == key; });
    return it == table.end() ? nullptr : &*it;
}

bool Carries(const std::vector<Strings::StringId>& ids, Strings::StringId id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

std::span<const DialogButtonKey> DialogKeyTable::Buttons() {
    return ButtonTable();
}
std::span<const DialogInputKey> DialogKeyTable::Inputs() {
    return InputTable();
}

const DialogButtonKey* DialogKeyTable::FindButton(std::string_view key) {
    return FindKey(ButtonTable(), key);
}
const DialogInputKey* DialogKeyTable::FindInput(std::string_view key) {
    return FindKey(InputTable(), key);
}

// The label must belong to the key. Delete with ActiveGameDeleteConfirmDelete gives a destructive
// button, while Delete with ActiveGameDeleteConfirmCancel gives nothing, as that label is listed
// under Cancel.
std::optional<DialogButtonInfo> DialogKeyTable::Button(std::string_view key, Strings::StringId label) {
    const DialogButtonKey* entry = FindButton(key);
    if (!entry || !Carries(entry->Labels, label)) return std::nullopt;
    return DialogButtonInfo(std::string(key), label, entry->Type);
}

// Empty is checked like any other placeholder and is listed for Email alone, so Email accepts it
// and Code with Empty gives nothing.
std::optional<DialogInputContent> DialogKeyTable::Input(std::string_view key, Strings::StringId placeholder,
                                                        std::string initialText) {
    const DialogInputKey* entry = FindInput(key);
    if (!entry || !Carries(entry->Placeholders, placeholder)) return std::nullopt;
    // One branch of the conditional runs, so initialText is moved from once.
    DialogInputContent input =
        placeholder == Empty ? DialogInputContent(std::string(key), std::move(initialText))
                             : DialogInputContent(std::string(key), std::move(initialText), placeholder);
    // The constructors used above leave the flag false, so it has to be copied from the row. The
    // panel tests this flag and not the class, so a plain DialogInputContent is enough for a
    // password.
    input.IsPassword = entry->IsPassword;
    return input;
}

}  // namespace Tremvoll::Kestrune::UI::Dialogs
