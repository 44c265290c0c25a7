/*
 * Turns the backend's profile into the texts, rows and flags of the account screen, and the
 * screen's clicks into dialogs and backend requests. UpdateUI rebuilds the model from the profile
 * and raises Changed for the view. A request follows one path: a click handler opens a dialog or
 * goes straight on, Lock marks the screen as locked, the backend is called, and the answer
 * releases the lock, through UnlockAndUpdate or ShowAddFriendConfirm on success and through
 * ShowErrorDialog on failure. Answers can come after the screen is gone, so the callbacks check
 * the lifetime of alive_ first.
 */
#include "menus/account/AccountMenu.h"

#include <algorithm>
#include <cctype>

#include "core/services/AnalyticsManager.h"
#include "core/services/StringProvider.h"
#include "online/BackendExceptionReason.h"
#include "online/OnlineBackend.h"
#include "ui/dialogs/DialogButtonContent.h"
#include "ui/dialogs/DialogInputContent.h"
#include "ui/dialogs/DialogKeys.h"
#include "ui/dialogs/DialogManager.h"
#include "ui/dialogs/DialogTextContent.h"

namespace Tremvoll::Kestrune::UI::Main {

using namespace Dialogs;
using Kestrune::Online::FailureResult;
using Kestrune::Online::Friend;
using Kestrune::Online::FriendRequest;
using Kestrune::Online::GamerInfo;
using Kestrune::Online::LoginType;
using Strings::StringId;
using Strings::StringProvider;
namespace Keys = DialogKeys;
namespace Reason = Kestrune::Online::BackendExceptionReason;

namespace {

// The key must be one that DialogKeyTable resolves, as the looked-up input is dereferenced
// directly. The same key later fetches the typed text through InputValue.
void AddInput(DialogInfo& info, std::string_view key, StringId placeholder, std::string initial = {}) {
    info.Content.push_back(
        std::make_unique<DialogInputContent>(*DialogKeyTable::Input(key, placeholder, std::move(initial))));
}

void AddButton(DialogInfo& info, std::string_view key, StringId label) {
    info.Buttons.push_back(*DialogKeyTable::Button(key, label));
}

DialogInfo Question(StringId title) {
    DialogInfo info;
    info.Type = DialogType::Question;
    info.Title = title;
    return info;
}

// A callback that does nothing once the screen is gone: backend answers can arrive after the menu scene.
template <class F>
auto WhileAlive(const std::shared_ptr<bool>& alive, F f) {
    // The weak pointer does not keep the flag alive itself. The test is whether the flag still
    // exists, not its value, so a lasting strong copy held outside the menu would let callbacks
    // through to a destroyed object.
    return [alive = std::weak_ptr<bool>(alive), f = std::move(f)](auto&&... args) {
        if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
    };
}

// A result without a pressed button matches no key, so the callbacks treat it like Cancel.
bool Pressed(const DialogResult& result, std::string_view key) {
    return result.ButtonPressed && *result.ButtonPressed == key;
}

// Names in ascending order, letters of either case together; what is left equal keeps code-point order.
bool NameBefore(const std::string& a, const std::string& b) {
    // tolower is defined only for unsigned char values and EOF, so a plain char, which may be
    // negative for non-ASCII bytes, is converted first.
    const auto folded = [](unsigned char c) { return static_cast<unsigned char>(std::tolower(c)); };
    // Finds the first place where the names differ apart from case. With "bob" and "Alice" that is
    // the first letter, and 'a' before 'b' puts Alice first.
    const auto [ai, bi] = std::mismatch(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
        return folded(static_cast<unsigned char>(x)) == folded(static_cast<unsigned char>(y));
    });
    if (ai != a.end() && bi != b.end())
        return folded(static_cast<unsigned char>(*ai)) < folded(static_cast<unsigned char>(*bi));
    // At least one name ran out without a difference, so the shorter goes first: "Al" with 2
    // letters before "albert" with 6.
    if (a.size() != b.size()) return a.size() < b.size();
    // Same length and same letters: "Anna" comes before "anna", as 'A' is 65 and 'a' is 97.
    // Identical names give false in both directions, as a sort requires.
    return a < b;
}

}  // namespace

// A null backend is allowed and means no online play: the labels are still filled in, and the
// handlers that need a profile or a backend return at once.
AccountMenu::AccountMenu(MenuNavigator& navigator, DialogManager& dialogs, Kestrune::Online::OnlineBackend* backend)
    : navigator_(navigator), dialogs_(dialogs), backend_(backend) {
    // The backend outlives the menu scene, so its handler checks that the screen is still there.
    if (backend_)
        backend_->InfoUpdated.push_back([this, alive = std::weak_ptr<bool>(alive_)] {
            // The lifetime check must come first, since shown_ belongs to this object. While the
            // screen is hidden no repaint is needed, because OnShown updates everything.
            if (!alive.expired() && shown_) UpdateUI();
        });
    UpdateUI();
}

AccountMenu::~AccountMenu() {
    *alive_ = false;
}

void AccountMenu::OnShown() {
    // Counted once per menu object, however often the player comes back to the screen.
    if (!visited_) Lifecycle::Analytics::AnalyticsManager::VisitScreen("account");
    visited_ = true;
    shown_ = true;
    UpdateUI();
}

void AccountMenu::OnHidden() {
    // From here on pushed profile changes no longer repaint the screen; answers to requests still
    // do, through UnlockAndUpdate.
    shown_ = false;
}

// The row lists are rebuilt on each call, so row numbers and pointers into Friends or Requests do
// not outlast it. Locked is left as it is, so a profile change pushed during a request does not
// release the screen.
void AccountMenu::UpdateUI() {
    const GamerInfo* info = backend_ ? backend_->Info() : nullptr;
    // Without a profile this is false, and so is LoggedInPanelVisible below, so neither panel
    // shows. An anonymous login gives the logged-out panel, another login type the logged-in one.
    const bool anonymous = info && info->Type == LoginType::Anonymous;

    Header = StringProvider::Get(StringId::AccountTitle);
    DisplayNameLabel = StringProvider::Get(StringId::AccountDisplayName);
    DisplayNameValue = info ? info->DisplayName : "";
    DisplayNameChange.Label = StringProvider::Get(StringId::AccountDisplayNameChange);

    LinkAccountLabel = StringProvider::Get(StringId::AccountLinkAccount);
    LinkAccountValue = info && !anonymous ? info->Email : "";
    LinkAccountInfo = StringProvider::Get(StringId::AccountLinkAccountInfoLogin);
    NotLoggedInPanelVisible = anonymous;
    LoggedInPanelVisible = info && !anonymous;
    Login.Label = StringProvider::Get(StringId::AccountLinkAccountLoginLogin);
    ResetPasswordNotLoggedIn.Label = ResetPasswordLoggedIn.Label =
        StringProvider::Get(StringId::AccountLinkAccountLoginForgotPassword);
    Register.Label = StringProvider::Get(StringId::AccountLinkAccountCreateCreate);
    Logout.Label = StringProvider::Get(StringId::AccountLinkAccountLogout);
    ShowInfo.Label = StringProvider::Get(StringId::AccountLinkAccountShowInfo);
    ChangeEmail.Label = StringProvider::Get(StringId::AccountLinkAccountLogoutChangeEmail);

    FriendsLabel = StringProvider::Get(StringId::AccountFriends);
    AddFriend.Label = StringProvider::Get(StringId::AccountFriendsAddFriend);
    FriendsEmptyInfo = StringProvider::Get(StringId::AccountFriendsInfo);
    UpdateFriends();

    FriendRequestsPanelVisible =
        info && (!info->FriendRequestsReceived.empty() || !info->FriendRequestsSent.empty());
    FriendRequestsLabel = StringProvider::Get(StringId::AccountFriendRequests);
    UpdateFriendRequests();

    Back.Label = StringProvider::Get(StringId::AccountBack);
    // Raised last, once the rows and flags agree with each other, since the view repaints from the
    // model on it.
    Changed.Raise();
}

// Runs as part of UpdateUI, which raises Changed afterwards; on its own it would not repaint the
// view. Without a profile the list stays empty.
void AccountMenu::UpdateFriends() {
    Friends.clear();
    const GamerInfo* info = backend_ ? backend_->Info() : nullptr;
    if (!info) return;
    for (const Friend& f : info->Friends) {
        FriendRow row;
        row.Friend = f;
        row.Name = f.DisplayName;
        row.Remove.Label = StringProvider::Get(StringId::AccountFriendRemove);
        Friends.push_back(std::move(row));
    }
    // Only the rows are sorted, not the profile's own list, so a row number is an index into
    // Friends and nothing else. Friends with identical names keep the profile's order.
    std::stable_sort(Friends.begin(), Friends.end(),
                     [](const FriendRow& a, const FriendRow& b) { return NameBefore(a.Name, b.Name); });
}

void AccountMenu::UpdateFriendRequests() {
    Requests.clear();
    const GamerInfo* info = backend_ ? backend_->Info() : nullptr;
    if (!info) return;
    // The flag beside each label splits the buttons by direction: a received request gets accept,
    // decline and block, a sent one only revoke. RequestRow holds the click handlers to the same
    // split.
    auto add = [this](const FriendRequest& request, bool sent) {
        FriendRequestRow row;
        row.Request = request;
        row.IsSent = sent;
        row.Name = request.DisplayName;
        row.Accept = {StringProvider::Get(StringId::AccountFriendRequestAccept), !sent};
        row.Decline = {StringProvider::Get(StringId::AccountFriendRequestDecline), !sent};
        row.Block = {StringProvider::Get(StringId::AccountFriendBlock), !sent};
        row.Revoke = {StringProvider::Get(StringId::AccountFriendRequestRevoke), sent};
        Requests.push_back(std::move(row));
    };
    for (const FriendRequest& request : info->FriendRequestsReceived) add(request, false);
    for (const FriendRequest& request : info->FriendRequestsSent) add(request, true);
    // Newest first; at equal dates received before sent, each in list order.
    std::stable_sort(Requests.begin(), Requests.end(), [](const FriendRequestRow& a, const FriendRequestRow& b) {
        // A request just added by ShowAddFriendConfirm carries DateTime::MinValue, so it sorts to
        // the end here and not to the top.
        return a.Request.RequestedAt > b.Request.RequestedAt;
    });
}

// Sets exactly one of the two ids, and ShowErrorDialog tells the cases apart by an Empty Format.
// NameIllegal, for example, gives a finished message in Text; a reason that is not in the table
// gives the default Format, into which the raw reason is filled.
AccountMenu::ErrorText AccountMenu::ErrorTextFor(std::string_view reason) {
    static constexpr std::pair<std::string_view, StringId> table[] = {
        {Reason::AccountCredentialsIllegal, StringId::AccountLinkAccountCreateIllegalCredentialsMessage},
        {Reason::AccountEmailAlreadyInUse, StringId::AccountLinkAccountCreateEmailAlreadyInUseMessage},
        {Reason::BuiltInAccountCredentialsInvalid, StringId::AccountLinkAccountLoginCredentialsInvalidMessage},
        {Reason::BuiltInAccountNotFound, StringId::AccountLinkAccountLoginNotFoundMessage},
        {Reason::NameIllegal, StringId::AccountDisplayNameIllegalMessage},
        {Reason::NameAlreadyInUse, StringId::AccountDisplayNameAlreadyInUseMessage},
        {Reason::NameIdentical, StringId::AccountDisplayNameIdenticalMessage},
        {Reason::FriendNotFound, StringId::AccountFriendsNoFriendFoundMessage},
        {Reason::FriendSearchTermIllegal, StringId::AccountFriendsSearchTermIllegalMessage},
        {Reason::FriendRequestAlreadyFriend, StringId::AccountFriendRequestAlreadyFriendMessage},
        {Reason::FriendRequestAlreadyReceived, StringId::AccountFriendRequestAlreadyReceivedMessage},
        {Reason::FriendRequestAlreadySent, StringId::AccountFriendRequestAlreadySentMessage},
        {Reason::FriendRequestBlocked, StringId::AccountFriendRequestBlockedMessage},
        {Reason::FriendRequestCannotFriendSelf, StringId::AccountFriendRequestCannotFriendSelfMessage},
    };
    for (const auto& [code, text] : table)
        if (code == reason) return {text, StringId::Empty};
    return {StringId::Empty, StringId::AccountErrorDefaultMessageFormat};
}

// Called before the backend request, not after: should the answer come inside the call, a later
// Lock would leave the screen locked with nothing to release it. Locked is a plain flag, not a
// count, so one release ends it.
void AccountMenu::Lock() {
    Locked = true;
    Changed.Raise();
}

// For answers that leave the profile as it was: the view repaints, but texts and rows are not
// rebuilt.
void AccountMenu::Unlock() {
    Locked = false;
    Changed.Raise();
}

// The flag is cleared before UpdateUI, so the one Changed raised there already finds the screen
// unlocked.
void AccountMenu::UnlockAndUpdate() {
    Locked = false;
    UpdateUI();
}

// The failure half of each backend request here. ShowErrorDialog releases the lock, so a request
// made without this handler would leave the screen locked when it fails.
AccountMenu::Failed AccountMenu::OnFailure() {
    return WhileAlive(alive_, [this](const FailureResult& failure) { ShowErrorDialog(failure.FailureReason); });
}

// Leaves the lock alone: the callers release it with UnlockAndUpdate beforehand.
void AccountMenu::ShowSuccessDialog(StringId message) {
    DialogInfo info;
    info.Type = DialogType::Info;
    info.Title = StringId::AccountSuccessTitle;
    info.AddContent<DialogTextContent>(message);
    AddButton(info, Keys::Ok, StringId::AccountSuccessOk);
    dialogs_.Show(std::move(info));
}

void AccountMenu::ShowErrorDialog(const std::string& reason) {
    // The lock goes first, so the dialog can be answered.
    Unlock();
    DialogInfo info;
    info.Type = DialogType::Error;
    info.Title = StringId::AccountErrorTitle;
    const ErrorText text = ErrorTextFor(reason);
    if (text.Format == StringId::Empty)
        info.AddContent<DialogTextContent>(text.Text);
    else
        info.AddContent<DialogTextContent>(text.Format, reason);
    AddButton(info, Keys::Ok, StringId::AccountErrorOk);
    dialogs_.Show(std::move(info));
}

// The pattern for the dialogs below: backend_ is tested once on the click and the callback relies
// on it, and the request starts only in the callback, on the confirming button.
void AccountMenu::DisplayNameChangeClicked() {
    if (!backend_) return;
    const GamerInfo* profile = backend_->Info();
    DialogInfo info = Question(StringId::AccountDisplayNameChange);
    info.AddContent<DialogTextContent>(StringId::AccountDisplayNameInfo);
    AddInput(info, Keys::NewName, StringId::AccountDisplayNamePlaceholder, profile ? profile->DisplayName : "");
    AddButton(info, Keys::Cancel, StringId::AccountDisplayNameCancel);
    AddButton(info, Keys::Change, StringId::AccountDisplayNameChange);
    info.Callback = WhileAlive(alive_, [this](const DialogResult& result) {
        if (!Pressed(result, Keys::Change)) return;
        Lock();
        // The inner guard is needed beside the outer one: the outer covers the moment of the
        // button press, the inner the later moment of the answer.
        backend_->ChangeDisplayName(result.InputValue(Keys::NewName), WhileAlive(alive_, [this] {
                                        UnlockAndUpdate();
                                        ShowSuccessDialog(StringId::AccountDisplayNameChangeSuccess);
                                    }),
                                    OnFailure());
    });
    dialogs_.Show(std::move(info));
}

void AccountMenu::RegisterClicked() {
    if (!backend_) return;
    DialogInfo info = Question(StringId::AccountLinkAccountCreate);
    info.AddContent<DialogTextContent>(StringId::AccountLinkAccountInfoCreate);
    AddInput(info, Keys::Email, StringId::AccountLinkAccountCreateEmail);
    AddInput(info, Keys::Password, StringId::AccountLinkAccountCreatePassword);
    AddButton(info, Keys::Cancel, StringId::AccountLinkAccountCreateCancel);
    AddButton(info, Keys::Create, StringId::AccountLinkAccountCreateCreate);
    info.Callback = WhileAlive(alive_, [this](const DialogResult& result) {
        if (!Pressed(result, Keys::Create)) return;
        Lock();
        // Success shows no dialog of its own: the update swaps the panels once the profile is no
        // longer anonymous.
        backend_->Register(result.InputValue(Keys::Email), result.InputValue(Keys::Password),
                           WhileAlive(alive_, [this] { UnlockAndUpdate(); }), OnFailure());
    });
    dialogs_.Show(std::move(info));
}

void AccountMenu::LoginClicked() {
    if (!backend_) return;
    DialogInfo info = Question(StringId::AccountLinkAccountLogin);
    info.AddContent<DialogTextContent>(StringId::AccountLinkAccountInfoLogin);
    AddInput(info, Keys::Email, StringId::AccountLinkAccountLoginEmail);
    AddInput(info, Keys::Password, StringId::AccountLinkAccountLoginPassword);
    AddButton(info, Keys::Cancel, StringId::AccountLinkAccountLoginCancel);
    AddButton(info, Keys::Login, StringId::AccountLinkAccountLoginLogin);
    info.Callback = WhileAlive(alive_, [this](const DialogResult& result) {
        if (!Pressed(result, Keys::Login)) return;
        Lock();
        backend_->Login(result.InputValue(Keys::Email), result.InputValue(Keys::Password),
                        WhileAlive(alive_, [this] { UnlockAndUpdate(); }), OnFailure());
    });
    dialogs_.Show(std::move(info));
}

// One dialog, two requests. The button inside the content asks for the mail, and the Change button
// then submits the code with the new password. The address goes only with the first request;
// ResetPassword gets just the code and the password.
void AccountMenu::ResetPasswordClicked() {
    if (!backend_) return;
    DialogInfo info = Question(StringId::AccountLinkAccountLoginForgotPasswordTitle);
    info.AddContent<DialogTextContent>(StringId::AccountLinkAccountLoginForgotPasswordMessage);
    AddInput(info, Keys::Email, StringId::AccountLinkAccountForgotEmail);
    // Placed between the address and the code, in the order the steps are done. It has its own
    // callback and does not pass through info.Callback.
    info.AddContent<DialogButtonContent>(
        StringId::AccountLinkAccountLoginForgotPasswordSend, WhileAlive(alive_, [this](const DialogResult& typed) {
            Lock();
            backend_->SendResetPasswordEmail(typed.InputValue(Keys::Email), WhileAlive(alive_, [this] {
                                                 UnlockAndUpdate();
                                                 ShowSuccessDialog(
                                                     StringId::AccountLinkAccountLoginForgotPasswordSendSuccess);
                                             }),
                                             OnFailure());
        }));
    AddInput(info, Keys::Code, StringId::AccountLinkAccountLoginForgotPasswordCode);
    AddInput(info, Keys::NewPass, StringId::AccountLinkAccountLoginForgotPasswordPassword);
    AddButton(info, Keys::Cancel, StringId::AccountLinkAccountLoginForgotPasswordCancel);
    AddButton(info, Keys::Change, StringId::AccountLinkAccountLoginForgotPasswordChange);
    info.Callback = WhileAlive(alive_, [this](const DialogResult& result) {
        if (!Pressed(result, Keys::Change)) return;
        Lock();
        backend_->ResetPassword(result.InputValue(Keys::Code), result.InputValue(Keys::NewPass),
                                WhileAlive(alive_, [this] {
                                    UnlockAndUpdate();
                                    ShowSuccessDialog(StringId::AccountLinkAccountLoginForgotPasswordChangeSuccess);
                                }),
                                OnFailure());
    });
    dialogs_.Show(std::move(info));
}

// Two steps in one dialog, like ResetPasswordClicked, and it shares that dialog's texts for the
// send button, the code, the password and the final success, so a change to those texts shows in
// both. The typed address goes only with SendEmailChangeEmail; ChangeEmail gets the code and the
// password.
void AccountMenu::ChangeEmailClicked() {
    if (!backend_) return;
    DialogInfo info = Question(StringId::AccountLinkAccountLogoutChangeEmailConfirmTitle);
    info.AddContent<DialogTextContent>(StringId::AccountLinkAccountLogoutChangeEmailConfirmMessageFormat, "");
    AddInput(info, Keys::Email, StringId::Empty);
    info.AddContent<DialogButtonContent>(
        StringId::AccountLinkAccountLoginForgotPasswordSend, WhileAlive(alive_, [this](const DialogResult& typed) {
            Lock();
            backend_->SendEmailChangeEmail(typed.InputValue(Keys::Email), WhileAlive(alive_, [this] {
                                               UnlockAndUpdate();
                                               ShowSuccessDialog(StringId::AccountLinkAccountLogoutChangeEmailSuccess);
                                           }),
                                           OnFailure());
        }));
    AddInput(info, Keys::Code, StringId::AccountLinkAccountLoginForgotPasswordCode);
    AddInput(info, Keys::PassConfirm, StringId::AccountLinkAccountLoginForgotPasswordPassword);
    AddButton(info, Keys::Cancel, StringId::AccountLinkAccountLogoutChangeEmailConfirmCancel);
    AddButton(info, Keys::Change, StringId::AccountLinkAccountLogoutChangeEmailConfirmChange);
    info.Callback = WhileAlive(alive_, [this](const DialogResult& result) {
        if (!Pressed(result, Keys::Change)) return;
        Lock();
        backend_->ChangeEmail(result.InputValue(Keys::Code), result.InputValue(Keys::PassConfirm),
                              WhileAlive(alive_, [this] {
                                  UnlockAndUpdate();
                                  ShowSuccessDialog(StringId::AccountLinkAccountLoginForgotPasswordChangeSuccess);
                              }),
                              OnFailure());
    });
    dialogs_.Show(std::move(info));
}

// Starts at once, with no question asked. The update afterwards copes with both no profile and an
// anonymous one.
void AccountMenu::LogoutClicked() {
    if (!backend_) return;
    Lock();
    backend_->Logout(WhileAlive(alive_, [this] { UnlockAndUpdate(); }), OnFailure());
}

// Needs no request and so no lock: the id comes from the profile already held. MenuScene::Build
// supplies CopyToClipboard.
void AccountMenu::ShowInfoClicked() {
    const GamerInfo* profile = backend_ ? backend_->Info() : nullptr;
    if (!profile) return;
    const std::string id = std::to_string(profile->OnlineId);
    // On the clipboard before the dialog says so.
    CopyToClipboard(id);
    DialogInfo info;
    info.Type = DialogType::Info;
    info.Title = StringId::AccountLinkAccountShowInfoTitle;
    info.AddContent<DialogTextContent>(StringId::AccountLinkAccountShowInfoMessage, id);
    AddButton(info, Keys::Ok, StringId::AccountLinkAccountShowInfoClose);
    dialogs_.Show(std::move(info));
}

void AccountMenu::AddFriendClicked() {
    if (!backend_) return;
    DialogInfo info = Question(StringId::AccountFriendsFindFriend);
    info.AddContent<DialogTextContent>(StringId::AccountFriendsInfo);
    AddInput(info, Keys::SearchTerm, StringId::AccountFriendsSearchInput);
    AddButton(info, Keys::Cancel, StringId::AccountFriendsFriendConfirmCancel);
    AddButton(info, Keys::Find, StringId::AccountFriendsFindFriend);
    info.Callback = WhileAlive(alive_, [this](const DialogResult& result) {
        if (!Pressed(result, Keys::Find)) return;
        Lock();
        backend_->FindFriend(result.InputValue(Keys::SearchTerm),
                             WhileAlive(alive_, [this](std::optional<Friend> found) {
                                 // A search without a match is a successful answer with an empty
                                 // result, so it is turned into the FriendNotFound reason to get
                                 // the same dialog as a failure. Both branches release the lock:
                                 // ShowErrorDialog and ShowAddFriendConfirm each begin with
                                 // Unlock.
                                 if (!found) return ShowErrorDialog(std::string(Reason::FriendNotFound));
                                 ShowAddFriendConfirm(*found);
                             }),
                             OnFailure());
    });
    dialogs_.Show(std::move(info));
}

void AccountMenu::ShowAddFriendConfirm(const Friend& found) {
    // The search is over, so its lock goes; the friend request takes its own once Add is pressed.
    Unlock();
    DialogInfo info = Question(StringId::AccountFriendsFriendConfirmTitle);
    info.AddContent<DialogTextContent>(StringId::AccountFriendsFriendConfirmMessageFormat, found.DisplayName);
    AddButton(info, Keys::Cancel, StringId::AccountFriendsFriendConfirmCancel);
    AddButton(info, Keys::Add, StringId::AccountFriendsFriendConfirmAddFriend);
    // The friend is copied into both callbacks, as they run after this call and its reference have
    // ended.
    info.Callback = WhileAlive(alive_, [this, found](const DialogResult& result) {
        if (!Pressed(result, Keys::Add)) return;
        Lock();
        backend_->SendFriendRequest(found, WhileAlive(alive_, [this, found] {
                                        // Sent just now, it carries the earliest date until the lists are read again.
                                        if (GamerInfo* profile = backend_->Info())
                                            profile->FriendRequestsSent.push_back(
                                                {found.Id, found.DisplayName, DateTime::MinValue});
                                        // Comes after the list was extended, so that the rebuilt
                                        // rows already include the new request.
                                        UnlockAndUpdate();
                                    }),
                                    OnFailure());
    });
    dialogs_.Show(std::move(info));
}

void AccountMenu::BackClicked() {
    // The navigator hides this screen first, so OnHidden runs before the main menu shows.
    navigator_.Show(MenuScreenId::MainMenu);
}

void AccountMenu::RemoveFriendClicked(int row) {
    // The number counts in the sorted Friends of the last update; one beyond it, such as 3 with 3
    // rows, does nothing.
    if (!backend_ || row < 0 || row >= static_cast<int>(Friends.size())) return;
    // A copy, because an update while the question is open rebuilds Friends, and the row may then
    // be someone else or gone.
    const Friend target = Friends[static_cast<std::size_t>(row)].Friend;
    DialogInfo info;
    info.Type = DialogType::Warning;
    info.Title = StringId::AccountFriendsRemoveConfirmTitle;
    info.AddContent<DialogTextContent>(StringId::AccountFriendsRemoveConfirmMessageFormat, target.DisplayName);
    AddButton(info, Keys::Cancel, StringId::AccountFriendsRemoveConfirmCancel);
    AddButton(info, Keys::Remove, StringId::AccountFriendsRemoveConfirmRemove);
    info.Callback = WhileAlive(alive_, [this, target](const DialogResult& result) {
        if (!Pressed(result, Keys::Remove)) return;
        Lock();
        // The row goes when the profile's list changes: a pushed removal or the next read.
        backend_->RemoveFriend(target, WhileAlive(alive_, [this] { UnlockAndUpdate(); }), OnFailure());
    });
    dialogs_.Show(std::move(info));
}

// Finds the row a click means, or null when there is no backend, the number is out of range or the
// request runs the other way: with a sent request in row 0, AcceptClicked(0) does nothing. The
// pointer leads into Requests and is void after the next update, so callers copy the request
// before they start anything.
const FriendRequestRow* AccountMenu::RequestRow(int row, bool sent) const {
    if (!backend_ || row < 0 || row >= static_cast<int>(Requests.size())) return nullptr;
    const FriendRequestRow& found = Requests[static_cast<std::size_t>(row)];
    return found.IsSent == sent ? &found : nullptr;
}

namespace {

// An id that is not in the list changes nothing, as when a pushed update took the request out
// before the answer came.
template <class T>
void RemoveFirstWithId(std::vector<T>& list, std::int64_t id) {
    const auto found = std::find_if(list.begin(), list.end(), [id](const T& item) { return item.Id == id; });
    if (found != list.end()) list.erase(found);
}

}  // namespace

void AccountMenu::AcceptClicked(int row) {
    const FriendRequestRow* found = RequestRow(row, false);
    if (!found) return;
    const FriendRequest request = found->Request;
    Lock();
    backend_->AcceptFriendRequest(request, WhileAlive(alive_, [this, request] {
                                      // The new friend shows at once, before the service pushes new lists.
                                      if (GamerInfo* profile = backend_->Info()) {
                                          // Moves the person from the received requests to the
                                          // friends in the profile itself, which the update below
                                          // reads; without this step the old row would come back
                                          // with the rebuild.
                                          RemoveFirstWithId(profile->FriendRequestsReceived, request.Id);
                                          profile->Friends.push_back(
                                              {request.Id, request.DisplayName, DateTime::Now()});
                                      }
                                      UnlockAndUpdate();
                                  }),
                                  OnFailure());
}

void AccountMenu::DeclineClicked(int row) {
    const FriendRequestRow* found = RequestRow(row, false);
    if (!found) return;
    const FriendRequest request = found->Request;
    Lock();
    // Like accepting, but the request only leaves the received list and no friend is added.
    backend_->DeclineFriendRequest(request, WhileAlive(alive_, [this, request] {
                                       if (GamerInfo* profile = backend_->Info())
                                           RemoveFirstWithId(profile->FriendRequestsReceived, request.Id);
                                       UnlockAndUpdate();
                                   }),
                                   OnFailure());
}

// Asks first, unlike declining, so the request is copied into the callback to outlast the rows
// while the question is open.
void AccountMenu::BlockClicked(int row) {
    const FriendRequestRow* found = RequestRow(row, false);
    if (!found) return;
    const FriendRequest request = found->Request;
    DialogInfo info;
    info.Type = DialogType::Warning;
    info.Title = StringId::AccountFriendsBlockConfirmTitle;
    info.AddContent<DialogTextContent>(StringId::AccountFriendsBlockConfirmMessageFormat, request.DisplayName);
    AddButton(info, Keys::Cancel, StringId::AccountFriendsBlockConfirmCancel);
    AddButton(info, Keys::Block, StringId::AccountFriendsBlockConfirmBlock);
    info.Callback = WhileAlive(alive_, [this, request](const DialogResult& result) {
        if (!Pressed(result, Keys::Block)) return;
        Lock();
        // Takes only the person's id, not the request. The request leaves the received list once
        // the backend has agreed; after a failure it stays.
        backend_->BlockUser(request.Id, WhileAlive(alive_, [this, request] {
                                if (GamerInfo* profile = backend_->Info())
                                    RemoveFirstWithId(profile->FriendRequestsReceived, request.Id);
                                UnlockAndUpdate();
                            }),
                            OnFailure());
    });
    dialogs_.Show(std::move(info));
}

// The one click handler for sent requests, so it asks RequestRow for the other direction and
// cleans up FriendRequestsSent; the received list is not touched.
void AccountMenu::RevokeClicked(int row) {
    const FriendRequestRow* found = RequestRow(row, true);
    if (!found) return;
    const FriendRequest request = found->Request;
    Lock();
    backend_->RevokeFriendRequest(request, WhileAlive(alive_, [this, request] {
                                      if (GamerInfo* profile = backend_->Info())
                                          RemoveFirstWithId(profile->FriendRequestsSent, request.Id);
                                      UnlockAndUpdate();
                                  }),
                                  OnFailure());
}


}  // namespace Tremvoll::Kestrune::UI::Main
