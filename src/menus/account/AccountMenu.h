// The account and friends screen: the display name, linking the guest account to an e-mail address,
// signing in and out, the password and e-mail codes, the account id, and finding, answering and removing
// friends. Every backend call locks the screen until one of its callbacks runs; failures end in the error
// dialog. The screen mirrors the backend's profile and rebuilds its rows from it on every refresh.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Event.h"
#include "core/ids/StringId.h"
#include "menus/MenuButton.h"
#include "menus/MenuNavigator.h"
#include "online/Friend.h"
#include "online/FriendRequest.h"

namespace Tremvoll::Kestrune::Online {
class OnlineBackend;
struct FailureResult;
}  // namespace Tremvoll::Kestrune::Online

namespace Tremvoll::Kestrune::UI::Dialogs {
class DialogManager;
}

namespace Tremvoll::Kestrune::UI::Main {

struct FriendRow {
    Kestrune::Online::Friend Friend;
    std::string Name;
    MenuButton Remove;
};

struct FriendRequestRow {
    Kestrune::Online::FriendRequest Request;
    bool IsSent = false;
    std::string Name;
    MenuButton Accept, Decline, Block, Revoke;
};

class AccountMenu {
  public:
    // Without a backend (online play off) the screen shows no profile and calls nothing.
    AccountMenu(MenuNavigator& navigator, Dialogs::DialogManager& dialogs, Kestrune::Online::OnlineBackend* backend);
    ~AccountMenu();

    void OnShown();
    void OnHidden();
    void UpdateUI();

    void DisplayNameChangeClicked();
    void RegisterClicked();
    void LoginClicked();
    void ResetPasswordClicked();
    void ChangeEmailClicked();
    void LogoutClicked();
    void ShowInfoClicked();
    void AddFriendClicked();
    void BackClicked();
    // Row presses; an index that names no row of the kind, or a button the row does not show, does nothing.
    void RemoveFriendClicked(int row);
    void AcceptClicked(int row);
    void DeclineClicked(int row);
    void BlockClicked(int row);
    void RevokeClicked(int row);

    // The text id shown for a failure reason: its own message, or the default format (Empty as the id).
    struct ErrorText {
        Strings::StringId Text = Strings::StringId::Empty;
        Strings::StringId Format = Strings::StringId::Empty;
    };
    static ErrorText ErrorTextFor(std::string_view reason);

    std::string Header, DisplayNameLabel, DisplayNameValue, LinkAccountLabel, LinkAccountValue, LinkAccountInfo,
        FriendsLabel, FriendsEmptyInfo, FriendRequestsLabel;
    MenuButton DisplayNameChange, Login, ResetPasswordNotLoggedIn, Register, Logout, ShowInfo, ChangeEmail,
        ResetPasswordLoggedIn, AddFriend, Back;
    bool NotLoggedInPanelVisible = false, LoggedInPanelVisible = false, FriendRequestsPanelVisible = false;
    std::vector<FriendRow> Friends;
    std::vector<FriendRequestRow> Requests;
    // The full-screen lock while a backend call runs.
    bool Locked = false;

    // Where the account id goes; the scene installs the system clipboard.
    std::function<void(const std::string&)> CopyToClipboard = [](const std::string&) {};

    // Raised after every refresh and every change of the lock, for the view to repaint.
    Event<> Changed;

  private:
    using Failed = std::function<void(const Kestrune::Online::FailureResult&)>;

    void Lock();
    void Unlock();
    void UnlockAndUpdate();
    void ShowSuccessDialog(Strings::StringId message);
    void ShowErrorDialog(const std::string& reason);
    // The failure callback of every call: unlocks and shows the error, unless the screen is gone.
    Failed OnFailure();
    void ShowAddFriendConfirm(const Kestrune::Online::Friend& found);
    void UpdateFriends();
    void UpdateFriendRequests();
    const FriendRequestRow* RequestRow(int row, bool sent) const;

    MenuNavigator& navigator_;
    Dialogs::DialogManager& dialogs_;
    Kestrune::Online::OnlineBackend* backend_;
    bool shown_ = false;
    bool visited_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Tremvoll::Kestrune::UI::Main
