// The account screen on the toolkit: the profile panel on the left, friends and requests on the right,
// Back, and the lock over everything while a call runs. Names are shown as typed, with markup off.
#include <algorithm>
#include <memory>

#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "menus/MenuLook.h"
#include "menus/MenuViews.h"
#include "menus/account/AccountMenu.h"
#include "ui/controls/buttons/TextButton.h"

namespace Tremvoll::Kestrune::UI::Main {

using namespace Engine;
using MenuLook::MenuTextButton;

namespace {

// Inner is PanelWidth less a margin of 28 on both sides (540 - 56 = 484), and ListWidth leaves 20
// on both sides. Rows repeat every RowHeight + RowGap = 58 units; RowFrame, Fit and the list
// heights all use that sum, so they have to change together.
constexpr float PanelWidth = 540, Inner = 484, RowHeight = 52, RowGap = 6, ListWidth = 500;

// The label starts empty because its text comes from the model on each repaint; only place, size,
// colour and weight are fixed here.
TextLabel& Heading(SceneObject& parent, const std::string& name, float x, float y, float width) {
    RectElement& rect = MenuLook::Place(parent, name, x, y, width, 36);
    TextLabel& label =
        MenuLook::AddLabel(rect.Object(), "", MenuLook::HeadingSize, TextAnchor::MiddleLeft, MenuLook::Brass);
    label.Bold = true;
    return label;
}

// Copies the whole state of a model button on every repaint, so visibility, enabling or text set
// on the widget elsewhere lasts only until the next change of the model.
void Label(MenuTextButton& button, const MenuButton& state) {
    MenuLook::Show(button, state.Visible);
    button.SetIsInteractable(state.Interactable);
    button.SetText(state.Label);
}

// A clipped list whose rows hang from its top and scroll when they do not fit.
struct RowList {
    // Non-owning pointers to elements of the scene. Copying a RowList therefore copies two
    // pointers, and both copies drive the same list.
    RectElement* viewport;
    RectElement* content;

    static RowList Make(SceneObject& parent, const std::string& name, float x, float y, float height) {
        RectElement& viewport = MenuLook::Place(parent, name, x, y, ListWidth, height);
        MenuLook::Paint(viewport, glm::vec4(0.0f), nullptr);  // takes the wheel and drags between rows
        viewport.Object().AddComponent<RectMask>();
        // The content starts with no height; Fit sets it once the number of rows is known.
        RectElement& content = MenuLook::Place(viewport.Object(), "Content", 0, 0, ListWidth, 0);
        ScrollView& scroll = viewport.Object().AddComponent<ScrollView>();
        scroll.Content = HandleOf(content);
        scroll.Viewport = HandleOf(viewport);
        return {&viewport, &content};
    }
    // Sizes the content to its rows, but never below the viewport. With a viewport of 174, two
    // rows need 116 and the content stays at 174, so there is nothing to scroll; five rows need
    // 290, which leaves 116 to scroll. It counts the rows in the model, not the widgets made so
    // far, so hidden spare rows add no empty space.
    void Fit(std::size_t rows) const {
        content->SizeDelta.y = std::max(viewport->SizeDelta.y, rows * (RowHeight + RowGap));
    }
};

// The widgets of one friend row, kept so that a repaint can refill them instead of building the
// row again. The scene owns them.
struct FriendRowView {
    RectElement* rect;
    TextLabel* name;
    MenuTextButton* remove;
};

// The same for a request row. It holds the buttons for both received and sent requests, and the
// model's flags decide which of them show.
struct RequestRowView {
    RectElement* rect;
    TextLabel* name;
    MenuTextButton *accept, *decline, *block, *revoke;
};

// Places row k by its index alone, so row 2 starts at 2 * 58 = 116. A row never moves afterwards;
// a change in the list changes what the row shows, not where it is.
RectElement& RowFrame(SceneObject& list, const std::string& name, std::size_t k) {
    RectElement& rect = MenuLook::Place(list, name, 0, k * (RowHeight + RowGap), ListWidth, RowHeight);
    MenuLook::Paint(rect, MenuLook::SlateLight, MenuLook::RoundedFill());
    return rect;
}

}  // namespace

// Builds the widgets once and leaves all changing text and visibility to the repaint lambda below.
// The button callbacks and the repaint keep a reference to the model, so the model must outlive
// the returned object.
SceneObject& BuildAccountView(SceneObject& canvas, AccountMenu& model) {
    SceneObject& root = MenuLook::FillParent(canvas, "AccountMenu").Object();
    TextLabel& title = MenuLook::AddScreenTitle(root, 16);

    // The profile.
    RectElement& left = MenuLook::Place(root, "AccountPanel", 90, 92, PanelWidth, 500);
    MenuLook::MakePanel(left);
    SceneObject& l = left.Object();
    TextLabel& nameLabel = Heading(l, "DisplayNameLabel", 28, 20, Inner);
    RectElement& nameRect = MenuLook::Place(l, "DisplayNameValue", 28, 62, 320, 48);
    TextLabel& nameValue = MenuLook::AddPlainLabel(nameRect.Object(), "", MenuLook::HeadingSize);
    MenuTextButton& change = MenuLook::AddButton(l, "DisplayNameChangeButton", 360, 62, 152, 48,
                                                 [&model] { model.DisplayNameChangeClicked(); });
    // The rule is only decoration, so it is taken out of hit testing and cannot catch presses.
    MenuLook::Paint(MenuLook::Place(l, "Rule", 28, 132, Inner, 2), glm::vec4(MenuLook::Brass.r, MenuLook::Brass.g,
                                                                              MenuLook::Brass.b, 0.35f),
                    nullptr)
        .RaycastTarget = false;
    TextLabel& linkLabel = Heading(l, "LinkAccountLabel", 28, 150, Inner);
    RectElement& linkRect = MenuLook::Place(l, "LinkAccountValue", 28, 190, Inner, 36);
    TextLabel& linkValue = MenuLook::AddPlainLabel(linkRect.Object(), "", MenuLook::BodySize);

    // The guest panel starts at 188, across the strip of the link value (190 to 226), so text in
    // both the value and the info label would overlap. The member panel starts at 232, below that
    // strip, and leaves the value readable.
    RectElement& guest = MenuLook::Place(l, "LinkAccountNotLoggedInPanel", 0, 188, PanelWidth, 250);
    RectElement& infoRect = MenuLook::Place(guest.Object(), "LinkAccountInfo", 28, 0, Inner, 56);
    TextLabel& info =
        MenuLook::AddLabel(infoRect.Object(), "", MenuLook::BodySize, TextAnchor::MiddleLeft, MenuLook::Muted);
    // Two columns of 236 with a gap of 12 fill Inner exactly: 28 + 236 + 12 = 276 for the second
    // column, which ends at 512 = 28 + 484. The member panel uses the same columns.
    MenuTextButton& login = MenuLook::AddButton(guest.Object(), "LinkAccountLoginButton", 28, 72, 236, 54,
                                                [&model] { model.LoginClicked(); });
    MenuTextButton& registerButton = MenuLook::AddButton(guest.Object(), "LinkAccountRegisterButton", 276, 72,
                                                         236, 54, [&model] { model.RegisterClicked(); });
    // Both reset buttons call the same handler; they are separate widgets because each panel has
    // its own place and its own button state in the model.
    MenuTextButton& resetGuest =
        MenuLook::AddButton(guest.Object(), "LinkAccountResetPasswordNotLoggedInButton", 28, 140, Inner, 54,
                            [&model] { model.ResetPasswordClicked(); });

    RectElement& member = MenuLook::Place(l, "LinkAccountLoggedInPanel", 0, 232, PanelWidth, 250);
    MenuTextButton& logout = MenuLook::AddButton(member.Object(), "LinkAccountLogoutButton", 28, 10, 236, 54,
                                                 [&model] { model.LogoutClicked(); });
    MenuTextButton& showInfo = MenuLook::AddButton(member.Object(), "LinkAccountShowInfoButton", 276, 10, 236,
                                                   54, [&model] { model.ShowInfoClicked(); });
    MenuTextButton& changeEmail = MenuLook::AddButton(member.Object(), "LinkAccountChangeEmailButton", 28, 78,
                                                      236, 54, [&model] { model.ChangeEmailClicked(); });
    MenuTextButton& resetMember =
        MenuLook::AddButton(member.Object(), "LinkAccountResetPasswordLoggedInButton", 276, 78, 236, 54,
                            [&model] { model.ResetPasswordClicked(); });

    // Friends and requests.
    RectElement& right = MenuLook::Place(root, "FriendsPanel", 650, 92, PanelWidth, 500);
    MenuLook::MakePanel(right);
    SceneObject& r = right.Object();
    TextLabel& friendsLabel = Heading(r, "FriendsLabel", 28, 20, 300);
    MenuTextButton& addFriend = MenuLook::AddButton(r, "FriendsAddFriendButton", 332, 14, 180, 48,
                                                    [&model] { model.AddFriendClicked(); });
    // The height shows exactly three rows (3 * 58 = 174); further rows are reached by scrolling.
    const RowList friends = RowList::Make(r, "FriendsListPanel", 20, 76, 3 * (RowHeight + RowGap));
    // Covers the same area as the list and is shown only when there are no friends, so the text
    // and the rows are never visible together.
    RectElement& emptyRect = MenuLook::Place(r, "FriendsEmpty", 28, 76, Inner, 3 * (RowHeight + RowGap));
    TextLabel& empty =
        MenuLook::AddLabel(emptyRect.Object(), "", MenuLook::BodySize, TextAnchor::MiddleCenter, MenuLook::Muted);

    // The list inside starts at 44 and is 174 high, ending at 218 within the panel's 220. A taller
    // heading or a fourth visible row would need a taller panel.
    RectElement& requestsPanel = MenuLook::Place(r, "FriendRequestsPanel", 0, 270, PanelWidth, 220);
    TextLabel& requestsLabel = Heading(requestsPanel.Object(), "FriendRequestsLabel", 28, 0, Inner);
    const RowList requests =
        RowList::Make(requestsPanel.Object(), "FriendRequestsListPanel", 20, 44, 3 * (RowHeight + RowGap));

    MenuTextButton& back =
        MenuLook::AddButton(root, "BackButton", 90, 616, 220, 60, [&model] { model.BackClicked(); });

    // The lock: above the screen, it takes every press while a call runs.
    RectElement& lock = MenuLook::FillParent(root, "WaitingLock");
    MenuLook::Paint(lock, glm::vec4(0.02f, 0.03f, 0.05f, 0.55f), nullptr);
    MenuLook::AddLabel(lock.Object(), "\u2026", MenuLook::TitleSize, TextAnchor::MiddleCenter, MenuLook::Brass);

    // The row lists are shared because the repaint lambda is copied into the subscription and also
    // called directly below. With a vector in each copy, the subscribed one would start out empty
    // and build a second set of rows over those made by the first call.
    auto friendRows = std::make_shared<std::vector<FriendRowView>>();
    auto requestRows = std::make_shared<std::vector<RequestRowView>>();

    // The widgets are captured by reference, which is valid after this function returns because
    // those names are themselves references to scene objects. The two RowLists and the row
    // pointers are true locals and would dangle, so they are captured by value.
    auto repaint = [&, friends, requests, friendRows, requestRows] {
        title.SetText(model.Header);
        nameLabel.SetText(model.DisplayNameLabel);
        nameValue.SetText(model.DisplayNameValue);
        Label(change, model.DisplayNameChange);
        linkLabel.SetText(model.LinkAccountLabel);
        linkValue.SetText(model.LinkAccountValue);
        MenuLook::Show(guest, model.NotLoggedInPanelVisible);
        info.SetText(model.LinkAccountInfo);
        Label(login, model.Login);
        Label(registerButton, model.Register);
        Label(resetGuest, model.ResetPasswordNotLoggedIn);
        MenuLook::Show(member, model.LoggedInPanelVisible);
        Label(logout, model.Logout);
        Label(showInfo, model.ShowInfo);
        Label(changeEmail, model.ChangeEmail);
        Label(resetMember, model.ResetPasswordLoggedIn);

        friendsLabel.SetText(model.FriendsLabel);
        Label(addFriend, model.AddFriend);
        SceneObject& friendList = friends.content->Object();
        // Rows are added but never destroyed. Going from five friends to three hides rows 3 and 4,
        // and a later fourth friend reuses row 3.
        while (friendRows->size() < model.Friends.size()) {
            const std::size_t k = friendRows->size();
            RectElement& rect = RowFrame(friendList, "Friend" + std::to_string(k + 1), k);
            RectElement& nameBox = MenuLook::Place(rect.Object(), "Name", 16, 0, 320, RowHeight);
            TextLabel& name = MenuLook::AddPlainLabel(nameBox.Object(), "");
            // The press sends the row's index, not a friend: it acts on whoever the model holds at
            // k when the button is pressed. Row k must therefore always display Friends[k].
            MenuTextButton& remove = MenuLook::AddButton(rect.Object(), "RemoveButton", ListWidth - 148, 6, 140, 40,
                                                         [&model, k] { model.RemoveFriendClicked(static_cast<int>(k)); });
            friendRows->push_back({&rect, &name, &remove});
        }
        for (std::size_t k = 0; k < friendRows->size(); ++k) {
            const FriendRowView& row = (*friendRows)[k];
            MenuLook::Show(*row.rect, k < model.Friends.size());
            // A spare row has no entry in the model, so reading Friends[k] here would run past the
            // end.
            if (k >= model.Friends.size()) continue;
            row.name->SetText(model.Friends[k].Name);
            Label(*row.remove, model.Friends[k].Remove);
        }
        friends.Fit(model.Friends.size());
        MenuLook::Show(emptyRect, model.Friends.empty());
        empty.SetText(model.FriendsEmptyInfo);

        MenuLook::Show(requestsPanel, model.FriendRequestsPanelVisible);
        requestsLabel.SetText(model.FriendRequestsLabel);
        SceneObject& requestList = requests.content->Object();
        // Works as the friend rows do: it grows to the longest list seen, with the index fixed in
        // the callbacks.
        while (requestRows->size() < model.Requests.size()) {
            const std::size_t k = requestRows->size();
            const int row = static_cast<int>(k);
            RectElement& rect = RowFrame(requestList, "FriendRequest" + std::to_string(k + 1), k);
            RectElement& nameBox = MenuLook::Place(rect.Object(), "Name", 16, 0, 150, RowHeight);
            TextLabel& name = MenuLook::AddPlainLabel(nameBox.Object(), "");
            SceneObject& o = rect.Object();
            MenuTextButton& accept = MenuLook::AddButton(o, "AcceptButton", 172, 6, 104, 40,
                                                         [&model, row] { model.AcceptClicked(row); });
            MenuTextButton& decline = MenuLook::AddButton(o, "DeclineButton", 282, 6, 104, 40,
                                                          [&model, row] { model.DeclineClicked(row); });
            MenuTextButton& block = MenuLook::AddButton(
                o, "BlockButton", 392, 6, 100, 40, [&model, row] { model.BlockClicked(row); }, true);
            // Revoke spans 282 to 492, the space of Decline (282 to 386) and Block (392 to 492)
            // together, so a row can show either Revoke or those two without overlap.
            MenuTextButton& revoke = MenuLook::AddButton(o, "RevokeButton", 282, 6, 210, 40,
                                                         [&model, row] { model.RevokeClicked(row); });
            requestRows->push_back({&rect, &name, &accept, &decline, &block, &revoke});
        }
        for (std::size_t k = 0; k < requestRows->size(); ++k) {
            const RequestRowView& row = (*requestRows)[k];
            MenuLook::Show(*row.rect, k < model.Requests.size());
            if (k >= model.Requests.size()) continue;
            const FriendRequestRow& state = model.Requests[k];
            row.name->SetText(state.Name);
            Label(*row.accept, state.Accept);
            Label(*row.decline, state.Decline);
            Label(*row.block, state.Block);
            Label(*row.revoke, state.Revoke);
        }
        requests.Fit(model.Requests.size());

        Label(back, model.Back);
        // The model raises Changed when the lock changes too, so the cover appears and goes
        // through this same repaint.
        MenuLook::Show(lock, model.Locked);
    };
    // The subscription is kept in a component of the root, which ties it to the view rather than
    // to this function.
    root.AddComponent<ViewSubscriptions>().Held.push_back(model.Changed.Subscribe(repaint));
    // Fills the widgets from the model's current state, since the subscription only covers later
    // changes.
    repaint();
    // The screen is returned inactive; the caller has to activate it before it can be seen.
    root.SetActive(false);
    return root;
}

}  // namespace Tremvoll::Kestrune::UI::Main
