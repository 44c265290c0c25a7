/*
 * Drives the account screen against a fake backend service and checks what it shows, which calls
 * it makes and when it is locked. SignIn sets up the service's profile, the backend and the menu,
 * which the fixture's helpers then share. A test presses a button through the menu, fills in the
 * top dialog with Type and closes it with Answer. A resulting call stays pending until Deliver
 * runs it, so a test can look at the state both before and after the answer. Canned answers have
 * to be set before that delivery.
 */
#include <gtest/gtest.h>

#include "menus/MenusFixture.h"
#include "menus/account/AccountMenu.h"
#include "online/BackendRoute.h"
#include "online/FakeBackendClient.h"
#include "online/OnlineBackend.h"
#include "ui/dialogs/DialogButtonContent.h"
#include "ui/dialogs/DialogInputContent.h"
#include "ui/dialogs/DialogTextContent.h"

namespace Tremvoll::Kestrune::UI::Main {
namespace {

namespace Routes = Kestrune::Online::BackendRoutes;
using Kestrune::Online::FakeBackendService;
using Kestrune::Online::Friend;
using Kestrune::Online::FriendRequest;
using Kestrune::Online::OnlineBackend;
using Kestrune::Online::UserInfo;
using Strings::StringId;
using Testing::MenusTest;

// Only the day differs between these times, so in the lists below a higher number means a newer
// entry.
DateTime Day(int day) {
    return DateTime(2026, 12, day, 12, 0, 0, DateTimeKind::Utc);
}

// Each test calls SignIn before using the helpers, since menu_ and backend_ are empty until then.
class AccountMenuTest : public MenusTest {
  protected:
    // Signs in as player 7, a guest or (with an e-mail) a linked account, holding the given lists.
    void SignIn(const std::string& email = {}, UserInfo profile = {}) {
        profile.Id = 7;
        if (profile.DisplayName.empty()) profile.DisplayName = "Ada";
        // The profile has to be in place before Start, because the first delivery already hands it
        // out.
        service_.Answer(std::string(Routes::GetUserInfo), FakeBackendService::Succeed(profile.Serialize()));
        Kestrune::Online::OnlineEnvironment environment;
        environment.LoadSession = [email] {
            // Without an e-mail both the token and the address are empty, and the backend starts
            // as a guest.
            return std::pair<std::string, std::string>{email.empty() ? "" : "token", email};
        };
        backend_ = std::make_unique<OnlineBackend>(true, service_.Factory(), environment);
        backend_->Start();
        // Delivers the profile before the menu is built, so the menu finds it loaded. This is also
        // why the recorded routes begin with GetUserInfo in each test that signs in.
        service_.Deliver();
        menu_ = std::make_unique<AccountMenu>(navigator_, dialogs_, backend_.get());
        // Stands in for the system clipboard and also notes whether a dialog was open at the
        // moment of copying, which lets a test check the order of the two.
        menu_->CopyToClipboard = [this](const std::string& text) {
            clipboard_ = text;
            dialogWhenCopied_ = DialogOpen();
        };
        // The test does not open the menu through the navigator, so it makes this call by hand.
        menu_->OnShown();
    }

    // Sharing a name with the namespace alias works because a name in front of :: is looked up
    // among namespaces and types, not functions; Routes::Login still means the constant.
    std::vector<std::string> Routes() const { return service_.Routes(); }
    // Reads whichever dialog is on top at the time of the call, so after an answer it describes
    // the next one. A dialog has to be open.
    const Dialogs::DialogInfo& Top() { return dialogs_.Top()->Info(); }
    // The top dialog's first paragraph.
    const Dialogs::DialogTextContent& Text() {
        // Kind() is checked before the cast, since the content items are held through their common
        // base.
        for (const auto& item : Top().Content)
            if (item->Kind() == Dialogs::DialogContentKind::Text)
                return static_cast<const Dialogs::DialogTextContent&>(*item);
        // There is no reference to return without a paragraph; the exception makes the test fail
        // instead.
        throw std::runtime_error("no text");
    }
    // The key names an input field of the top dialog, such as EMAIL or CODE, so the right dialog
    // has to be on top first.
    void Type(const std::string& key, const std::string& text) { dialogs_.Top()->SetInputText(key, text); }
    // Runs the backend's answers; the screen stays locked until then.
    void Deliver() {
        // Checking the lock on both sides covers each call that a test delivers through this
        // helper: it must be taken by the press and given back by the answer, whether that is a
        // success or a failure.
        EXPECT_TRUE(menu_->Locked) << "a call runs without the lock";
        service_.Deliver();
        EXPECT_FALSE(menu_->Locked);
    }
    // Keeps the order of the rows, so a comparison checks the sorting as well as the names.
    std::vector<std::string> FriendNames() const {
        std::vector<std::string> names;
        for (const FriendRow& row : menu_->Friends) names.push_back(row.Name);
        return names;
    }

    // Members are destroyed in reverse order, so at the end of a test the menu goes before the
    // backend it points to, and the backend before the service behind it.
    FakeBackendService service_;
    std::unique_ptr<OnlineBackend> backend_;
    std::unique_ptr<AccountMenu> menu_;
    std::string clipboard_;
    // Starts as true so that the check for false fails if nothing was ever copied.
    bool dialogWhenCopied_ = true;
};

TEST_F(AccountMenuTest, ThePanelsFollowTheKindOfAccount) {
    // A null backend stands for no online play: the panels stay hidden and the lists empty, and
    // the clicks below must cope without it.
    AccountMenu offline{navigator_, dialogs_, nullptr};
    EXPECT_FALSE(offline.NotLoggedInPanelVisible);
    EXPECT_FALSE(offline.LoggedInPanelVisible);
    EXPECT_FALSE(offline.FriendRequestsPanelVisible);
    EXPECT_TRUE(offline.Friends.empty());
    EXPECT_EQ(offline.DisplayNameValue, "");
    offline.LogoutClicked();
    offline.AddFriendClicked();
    EXPECT_FALSE(DialogOpen()) << "without online play nothing is offered";

    SignIn();
    EXPECT_TRUE(menu_->NotLoggedInPanelVisible);
    EXPECT_FALSE(menu_->LoggedInPanelVisible);
    EXPECT_EQ(menu_->LinkAccountValue, "");
    // The expected label is the string's key in brackets, which keeps the test independent of any
    // translation.
    EXPECT_EQ(menu_->LinkAccountInfo, "[AccountLinkAccountInfoLogin]");
    EXPECT_EQ(menu_->DisplayNameValue, "Ada");
    EXPECT_FALSE(menu_->FriendRequestsPanelVisible);

    // A second SignIn replaces the backend and the menu, so from here on menu_ shows the linked
    // account.
    SignIn("ada@example.org");
    EXPECT_FALSE(menu_->NotLoggedInPanelVisible);
    EXPECT_TRUE(menu_->LoggedInPanelVisible);
    EXPECT_EQ(menu_->LinkAccountValue, "ada@example.org");
    EXPECT_EQ(menu_->Logout.Label, "[AccountLinkAccountLogout]");
}

TEST_F(AccountMenuTest, FriendsGoByNameAndRequestsNewestFirstReceivedBeforeSent) {
    UserInfo profile;
    // The ids run from 20 to 25 in this order, which is deliberately not the order expected on the
    // screen.
    for (const char* name : {"bob", "Zoë", "张三", "Alice", "alice", "<b>Mal</b>"})
        profile.Friends.Friends.push_back({static_cast<std::int64_t>(profile.Friends.Friends.size() + 20), name, Day(1)});
    // Day 4 occurs once here and once among the sent requests, to show that the received one wins
    // a tie.
    profile.Friends.FriendRequestsReceived = {{31, "Old in", Day(2)}, {32, "New in", Day(5)}, {33, "Same in", Day(4)}};
    profile.Friends.FriendRequestsSent = {{41, "Same out", Day(4)}, {42, "Undated out", DateTime::MinValue}};
    SignIn({}, profile);

    // Letter case does not separate the names: plain byte order would put Zoë before alice and
    // bob. The markup in the first name is kept as text.
    EXPECT_EQ(FriendNames(), (std::vector<std::string>{"<b>Mal</b>", "Alice", "alice", "bob", "Zoë", "张三"}));
    std::vector<std::pair<std::string, bool>> requests;
    for (const FriendRequestRow& row : menu_->Requests) requests.emplace_back(row.Name, row.IsSent);
    // By day this reads 5, 4, 4, 2 and then the undated request, whose MinValue is older than any
    // real time.
    EXPECT_EQ(requests, (std::vector<std::pair<std::string, bool>>{
                            {"New in", false}, {"Same in", false}, {"Same out", true}, {"Old in", false},
                            {"Undated out", true}}));
    // A received request can be accepted, declined or blocked, and a sent one only revoked.
    for (const FriendRequestRow& row : menu_->Requests) {
        EXPECT_EQ(row.Accept.Visible, !row.IsSent);
        EXPECT_EQ(row.Decline.Visible, !row.IsSent);
        EXPECT_EQ(row.Block.Visible, !row.IsSent);
        EXPECT_EQ(row.Revoke.Visible, row.IsSent);
    }
    EXPECT_TRUE(menu_->FriendRequestsPanelVisible);

    // A press of a button the row does not show, or of no row, does nothing.
    menu_->AcceptClicked(2);
    // Row 0 is a received request and so has no Revoke button, just as the sent request in row 2
    // has no Accept.
    menu_->RevokeClicked(0);
    // The six friends have rows 0 to 5, so 6 is the first index past the end.
    menu_->RemoveFriendClicked(6);
    menu_->BlockClicked(-1);
    // The only recorded call is the one from signing in, so none of the four presses reached the
    // service.
    EXPECT_EQ(Routes(), std::vector<std::string>{"GetUserInfo"});
    EXPECT_FALSE(DialogOpen());
}

TEST_F(AccountMenuTest, EveryFailureReasonHasItsMessageOrTheDefaultFormat) {
    const std::pair<std::string, StringId> cases[] = {
        {"ACCOUNT_CREDENTIALS_ILLEGAL", StringId::AccountLinkAccountCreateIllegalCredentialsMessage},
        {"ACCOUNT_EMAIL_ALREADY_IN_USE", StringId::AccountLinkAccountCreateEmailAlreadyInUseMessage},
        {"InvalidCredentialsError", StringId::AccountLinkAccountLoginCredentialsInvalidMessage},
        {"AccountNotFoundError", StringId::AccountLinkAccountLoginNotFoundMessage},
        {"NAME_ILLEGAL", StringId::AccountDisplayNameIllegalMessage},
        {"NAME_ALREADY_IN_USE", StringId::AccountDisplayNameAlreadyInUseMessage},
        {"NAME_IDENTICAL", StringId::AccountDisplayNameIdenticalMessage},
        {"FRIEND_NOT_FOUND", StringId::AccountFriendsNoFriendFoundMessage},
        {"FRIEND_SEARCH_TERM_ILLEGAL", StringId::AccountFriendsSearchTermIllegalMessage},
        {"FRIEND_REQUEST_ALREADY_FRIENDS", StringId::AccountFriendRequestAlreadyFriendMessage},
        {"FRIEND_REQUEST_ALREADY_RECEIVED", StringId::AccountFriendRequestAlreadyReceivedMessage},
        {"FRIEND_REQUEST_ALREADY_SENT", StringId::AccountFriendRequestAlreadySentMessage},
        {"FRIEND_REQUEST_BLOCKED", StringId::AccountFriendRequestBlockedMessage},
        {"FRIEND_REQUEST_CANNOT_FRIEND_SELF", StringId::AccountFriendRequestCannotFriendSelfMessage},
    };
    for (const auto& [reason, text] : cases) {
        // A known reason fills Text and leaves Format empty; an unknown one does the opposite. The
        // dialog can tell from this which of the two to use.
        EXPECT_EQ(AccountMenu::ErrorTextFor(reason).Text, text) << reason;
        EXPECT_EQ(AccountMenu::ErrorTextFor(reason).Format, StringId::Empty) << reason;
    }
    // Reasons are compared with their letter case, so the lower-case form of a known one falls
    // back to the default, as do free text and an empty reason.
    for (const char* other : {"name_identical", "connection refused", ""}) {
        EXPECT_EQ(AccountMenu::ErrorTextFor(other).Text, StringId::Empty) << other;
        EXPECT_EQ(AccountMenu::ErrorTextFor(other).Format, StringId::AccountErrorDefaultMessageFormat) << other;
    }
}

TEST_F(AccountMenuTest, TheDisplayNameIsCheckedFirstThenChangedWithTheLockHeld) {
    SignIn();
    menu_->DisplayNameChangeClicked();
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(dialogs_.Top()->GetInputValues().Find("NEW_NAME") != nullptr, true);
    EXPECT_EQ(*dialogs_.Top()->GetInputValues().Find("NEW_NAME"), "Ada") << "the field holds the current name";
    ASSERT_TRUE(Answer("CHANGE"));  // unchanged
    // The menu finds the identical name by itself: no call is made, and the lock must not be left
    // on.
    EXPECT_FALSE(menu_->Locked);
    EXPECT_EQ(Top().Type, Dialogs::DialogType::Error);
    EXPECT_EQ(Text().Text, StringId::AccountDisplayNameIdenticalMessage);
    EXPECT_EQ(Routes(), std::vector<std::string>{"GetUserInfo"});
    ASSERT_TRUE(Answer("OK"));

    menu_->DisplayNameChangeClicked();
    Type("NEW_NAME", "Ada Byron");
    ASSERT_TRUE(Answer("CHANGE"));
    // The call goes out with the press, but the name shown changes only once the answer is
    // delivered.
    EXPECT_EQ(Routes().back(), "ChangeDisplayName");
    Deliver();
    EXPECT_EQ(menu_->DisplayNameValue, "Ada Byron");
    EXPECT_EQ(Top().Title, StringId::AccountSuccessTitle);
    EXPECT_EQ(Text().Text, StringId::AccountDisplayNameChangeSuccess);
    ASSERT_TRUE(Answer("OK"));

    // The service's refusal is shown with the default format when it has no message of its own.
    service_.Answer(std::string(Routes::ChangeDisplayName), FakeBackendService::Fail("", "service down"));
    menu_->DisplayNameChangeClicked();
    Type("NEW_NAME", "Lovelace");
    Answer("CHANGE");
    Deliver();
    // The failure has an empty reason, so the default format is used, with the service's own
    // message as its parameter.
    EXPECT_EQ(Text().TextFormat, StringId::AccountErrorDefaultMessageFormat);
    EXPECT_EQ(Text().TextParameter, "service down");
    EXPECT_EQ(menu_->DisplayNameValue, "Ada Byron");
}

TEST_F(AccountMenuTest, CancelOrABackgroundClickClosesADialogWithoutACall) {
    SignIn("ada@example.org");
    // Login and Register are opened here although the account is linked: the methods do not depend
    // on which panel is visible.
    const std::function<void()> opens[] = {
        [this] { menu_->LoginClicked(); },         [this] { menu_->RegisterClicked(); },
        [this] { menu_->ResetPasswordClicked(); }, [this] { menu_->ChangeEmailClicked(); },
        [this] { menu_->AddFriendClicked(); },     [this] { menu_->DisplayNameChangeClicked(); },
    };
    // Each dialog is opened twice, because it has two ways out and either one closes it.
    for (const auto& open : opens) {
        open();
        ASSERT_TRUE(Answer("CANCEL"));
        open();
        ASSERT_TRUE(dialogs_.Top()->ClickBackground());
    }
    EXPECT_EQ(Routes(), std::vector<std::string>{"GetUserInfo"});
    EXPECT_FALSE(menu_->Locked);
}

TEST_F(AccountMenuTest, AFailedLoginOrLogoutUnlocksAndShowsWhy) {
    SignIn();
    // The reason given here is one that ErrorTextFor knows, so the dialog shows its fixed text and
    // not the default format.
    service_.Answer(std::string(Routes::Login), FakeBackendService::Fail("InvalidCredentialsError"));
    menu_->LoginClicked();
    Type("EMAIL", "ada@example.org");
    Type("PASSWORD", "wrong-password");
    Answer("LOGIN");
    Deliver();
    EXPECT_EQ(Text().Text, StringId::AccountLinkAccountLoginCredentialsInvalidMessage);
    EXPECT_TRUE(menu_->NotLoggedInPanelVisible) << "still the guest";
    Answer("OK");

    // The answer carries a new session token but no data. SignIn gave no e-mail, so the address
    // shown afterwards comes from the one typed here.
    service_.Answer(std::string(Routes::Login), FakeBackendService::Succeed(nullptr, "token-2"));
    menu_->LoginClicked();
    Type("EMAIL", "ada@example.org");
    Type("PASSWORD", "right-password");
    Answer("LOGIN");
    Deliver();
    EXPECT_TRUE(menu_->LoggedInPanelVisible);
    EXPECT_EQ(menu_->LinkAccountValue, "ada@example.org");

    // A failing logout is set through a field of its own and not through Answer with a route.
    service_.LogoutFailure = Kestrune::Online::BackendFailure{"", "unreachable"};
    menu_->LogoutClicked();
    Deliver();
    EXPECT_EQ(Text().TextParameter, "unreachable");
    // A failed logout must leave the account signed in and shown as before.
    EXPECT_TRUE(menu_->LoggedInPanelVisible);
    Answer("OK");

    service_.LogoutFailure.reset();
    menu_->LogoutClicked();
    Deliver();
    // After the logout neither panel is visible, the same as without a backend, because both need
    // a profile.
    EXPECT_FALSE(menu_->LoggedInPanelVisible);
    EXPECT_FALSE(menu_->NotLoggedInPanelVisible) << "no profile until the next login";
}

TEST_F(AccountMenuTest, TheCodeDialogsSendFromInsideAndStayOpen) {
    SignIn("ada@example.org");
    // Both dialogs take the same steps and differ only in these values: the two routes, the key of
    // the password field and the two messages.
    struct Case {
        std::function<void()> open;
        std::string sendRoute, changeRoute, passwordKey;
        StringId sent, changed;
    };
    const Case cases[] = {
        {[this] { menu_->ResetPasswordClicked(); }, std::string(Routes::TriggerPasswordChange),
         std::string(Routes::CompletePasswordChange), "NEWPASS",
         StringId::AccountLinkAccountLoginForgotPasswordSendSuccess,
         StringId::AccountLinkAccountLoginForgotPasswordChangeSuccess},
        {[this] { menu_->ChangeEmailClicked(); }, std::string(Routes::TriggerEmailChange),
         std::string(Routes::CompleteEmailChange), "PASSCONFIRM", StringId::AccountLinkAccountLogoutChangeEmailSuccess,
         StringId::AccountLinkAccountLoginForgotPasswordChangeSuccess},
    };
    for (const Case& c : cases) {
        c.open();
        // Kept so that the checks below can tell that this very window stayed open and was not
        // closed and opened anew.
        Dialogs::DialogWindow* dialog = dialogs_.Top();
        Type("EMAIL", "new@example.org");
        // Content buttons are pressed by their index in the whole content, so the loop skips the
        // paragraphs and inputs in front of the first button. It relies on the dialog having one.
        std::size_t send = 0;
        while (dialog->Info().Content[send]->Kind() != Dialogs::DialogContentKind::Button) ++send;
        ASSERT_TRUE(dialog->PressContentButton(send));
        EXPECT_EQ(service_.Calls().back().Route, c.sendRoute);
        EXPECT_EQ(service_.Calls().back().Args, DataList{"new@example.org"});
        Deliver();
        EXPECT_TRUE(dialog->IsOpen()) << c.sendRoute;
        // The message about the sent code opens on top of the code dialog; answering it brings the
        // code dialog back.
        EXPECT_EQ(Text().Text, c.sent);
        Answer("OK");
        ASSERT_EQ(dialogs_.Top(), dialog);
        Type("CODE", "123456");
        Type(c.passwordKey, "secret-pass");
        Answer("CHANGE");
        EXPECT_EQ(service_.Calls().back().Route, c.changeRoute);
        // The second call carries the code and the password, not the address, which went out with
        // the first.
        EXPECT_EQ(service_.Calls().back().Args, (DataList{"123456", "secret-pass"}));
        Deliver();
        EXPECT_EQ(Text().Text, c.changed);
        Answer("OK");
    }
    EXPECT_EQ(menu_->LinkAccountValue, "ada@example.org") << "the address changes when the profile is read again";
}

TEST_F(AccountMenuTest, AnsweredRequestsMoveAtOnceWithoutWaitingForThePush) {
    UserInfo profile;
    profile.Friends.FriendRequestsReceived = {{31, "Bo", Day(2)}, {32, "Cy", Day(3)}, {33, "Di", Day(1)}};
    profile.Friends.FriendRequestsSent = {{41, "Ed", Day(4)}};
    SignIn({}, profile);
    // Rows: Ed (sent), Cy, Bo, Di.
    menu_->AcceptClicked(1);
    // Cy moves from the requests to the friends as soon as the answer arrives, leaving Ed, Bo and
    // Di in rows 0 to 2.
    Deliver();
    EXPECT_EQ(FriendNames(), std::vector<std::string>{"Cy"});
    EXPECT_EQ(menu_->Friends[0].Friend.Id, 32);

    service_.Answer(std::string(Routes::DeclineFriendRequest), FakeBackendService::Fail("FRIEND_REQUEST_NO_REQUEST"));
    menu_->DeclineClicked(1);  // Bo
    Deliver();
    // This reason has no text of its own, and no message came with it, so the reason itself fills
    // the default format.
    EXPECT_EQ(Text().TextParameter, "FRIEND_REQUEST_NO_REQUEST");
    EXPECT_EQ(menu_->Requests.size(), 3u) << "a refused answer changes no list";
    Answer("OK");

    // The failing answer is replaced before the second try. Bo is still in row 1, since the
    // refusal left the list as it was.
    service_.Answer(std::string(Routes::DeclineFriendRequest), FakeBackendService::Succeed());
    menu_->DeclineClicked(1);
    Deliver();
    // With Bo gone, Ed is in row 0 and Di in row 1. No call goes out until the warning is
    // answered.
    menu_->BlockClicked(1);  // Di, after a warning
    EXPECT_EQ(Top().Type, Dialogs::DialogType::Warning);
    EXPECT_EQ(Text().TextParameter, "Di");
    Answer("BLOCK");
    EXPECT_EQ(service_.Calls().back().Route, "BlockUser");
    EXPECT_EQ(service_.Calls().back().Args, DataList{std::int64_t{33}});
    Deliver();
    // Ed's sent request alone is enough to keep the panel visible.
    EXPECT_TRUE(menu_->FriendRequestsPanelVisible);
    menu_->RevokeClicked(0);
    Deliver();
    EXPECT_FALSE(menu_->FriendRequestsPanelVisible) << "the last request is gone";
    EXPECT_TRUE(menu_->Requests.empty());
}

TEST_F(AccountMenuTest, AFoundPlayerIsAskedAboutThenListedLastAsSentJustNow) {
    UserInfo profile;
    profile.Friends.FriendRequestsSent = {{41, "Ed", Day(4)}};
    SignIn({}, profile);
    // Finding nobody is a success with an empty list, yet it has to show the same message as the
    // reason FRIEND_NOT_FOUND.
    service_.Answer(std::string(Routes::FindFriend), FakeBackendService::Succeed(DataList{}));
    menu_->AddFriendClicked();
    Type("SEARCH_TERM", "Nobody");
    Answer("FIND");
    Deliver();
    EXPECT_EQ(Text().Text, StringId::AccountFriendsNoFriendFoundMessage);
    Answer("OK");

    const Friend found{77, "<i>Grace</i>", {}};
    service_.Answer(std::string(Routes::FindFriend), FakeBackendService::Succeed(DataList{found.Serialize()}));
    menu_->AddFriendClicked();
    Type("SEARCH_TERM", "Grace");
    Answer("FIND");
    Deliver();
    // A hit does not send the request yet: the player found is shown first, with the name's markup
    // left as it is.
    EXPECT_EQ(Top().Title, StringId::AccountFriendsFriendConfirmTitle);
    EXPECT_EQ(Text().TextParameter, "<i>Grace</i>");
    Answer("ADD");
    // The request goes out by the player's id, not by the name that was searched for.
    EXPECT_EQ(service_.Calls().back().Args, DataList{std::int64_t{77}});
    Deliver();
    ASSERT_EQ(menu_->Requests.size(), 2u);
    EXPECT_EQ(menu_->Requests[1].Name, "<i>Grace</i>");
    EXPECT_TRUE(menu_->Requests[1].IsSent);
    // The new row carries MinValue and no real time, which is in keeping with its place after Ed
    // in a list sorted newest first.
    EXPECT_EQ(menu_->Requests[1].Request.RequestedAt, DateTime::MinValue);
}

TEST_F(AccountMenuTest, RemovingAFriendAsksFirstAndWaitsForTheListToChange) {
    UserInfo profile;
    profile.Friends.Friends = {{50, "Bo", Day(1)}};
    SignIn("ada@example.org", profile);
    menu_->RemoveFriendClicked(0);
    // Button 1 is the one that removes, and it has to be marked as destructive.
    EXPECT_EQ(Top().Buttons[1].Type, Dialogs::ButtonType::Destructive);
    Answer("REMOVE");
    EXPECT_EQ(service_.Calls().back().Args, DataList{std::int64_t{50}});
    Deliver();
    // Unlike an answered request, a removed friend stays listed after a successful answer, until
    // the profile itself changes.
    EXPECT_EQ(FriendNames(), std::vector<std::string>{"Bo"});
    // The pushed removal changes the profile; the shown screen follows the backend's notice.
    backend_->Info()->Friends.clear();
    // Runs the handlers by hand, as nothing is pushed here; the menu reads its friends again when
    // it is told.
    for (const auto& handler : backend_->InfoUpdated) handler();
    EXPECT_TRUE(menu_->Friends.empty());
}

TEST_F(AccountMenuTest, ShowInfoCopiesTheDecimalIdBeforeTheDialogSaysSo) {
    SignIn("ada@example.org");
    menu_->ShowInfoClicked();
    EXPECT_EQ(clipboard_, "7");
    // No dialog was open at the moment of copying, so the message appeared only after the text was
    // on the clipboard.
    EXPECT_FALSE(dialogWhenCopied_);
    EXPECT_EQ(Text().TextFormat, StringId::AccountLinkAccountShowInfoMessage);
    EXPECT_EQ(Text().TextParameter, "7");
    // The id comes from the profile already loaded, so showing it needs no call.
    EXPECT_EQ(Routes(), std::vector<std::string>{"GetUserInfo"});
}

TEST_F(AccountMenuTest, AnAnswerAfterTheScreenIsGoneIsDropped) {
    SignIn();
    menu_->LogoutClicked();
    // The menu is destroyed between the press and the answer. The fixture's own Deliver cannot be
    // used after this, because it reads menu_.
    menu_.reset();
    service_.Deliver();
    // The backend outlives the menu, so running its handlers checks that none of them still
    // reaches the destroyed screen.
    for (const auto& handler : backend_->InfoUpdated) handler();
    EXPECT_FALSE(DialogOpen());
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Main
