// The multiplayer screen on the toolkit: its local games, and with online play on the online section beside
// them (the player's matches, the invitations, New online game). Without a signed-in player the local
// games stand alone in the middle.
#include <memory>

#include "engine/ui/TextLabel.h"
#include "menus/GameListView.h"
#include "menus/MenuLook.h"
#include "menus/MenuOnline.h"
#include "menus/MenuViews.h"
#include "menus/multiplayer/MultiplayerMenu.h"
#include "ui/controls/buttons/TextButton.h"

namespace Tremvoll::Kestrune::UI::Main {

using namespace Engine;
using MenuLook::MenuTextButton;

namespace {

// Inner leaves a 24 unit margin on both sides of a panel: 590 - 48 = 542. The two columns fit the
// 1280 wide canvas with 40 at the edges and 20 between them: 40 + 590 = 630, then 650 + 590 =
// 1240.
constexpr float Side = 590, LocalX = 40, OnlineX = 650, Inner = Side - 48;
constexpr float MatchRowHeight = 74, InviteRowHeight = 60, Gap = 8;
// The number of row views built for each list. The rows are made once and then shown or hidden, so
// an entry of the model past these counts has no row to appear in.
constexpr int MatchRows = 3, InviteRows = 2;

// Copies a button's whole state from the model to its control, so repaint has one place where
// visibility, interactability and text stay together.
void Label(MenuTextButton& button, const MenuButton& state) {
    MenuLook::Show(button, state.Visible);
    button.SetIsInteractable(state.Interactable);
    button.SetText(state.Label);
}

// Pointers to the controls of one match row, which the scene owns. Repaint fills them in again on
// every change, so the row must stay in the scene as long as the subscription does.
struct MatchRowView {
    RectElement* rect;
    TextLabel* text;
    RectElement* status;
    TextLabel* statusText;
    MenuTextButton *continueButton, *leave;
};

struct InviteRowView {
    RectElement* rect;
    TextLabel* text;
    MenuTextButton *join, *dismiss;
};

// Builds the online column once with empty texts, then hands all content and visibility to the
// repaint closure at the end. The three local elements are passed in because their position
// depends on whether the online section shows, which can change after the build.
void BuildOnlineSection(SceneObject& root, MultiplayerMenu& model, RectElement& localPanel,
                        RectElement& localBack, RectElement& localNew) {
    RectElement& panel = MenuLook::Place(root, "ActiveOnlineGamesPanel", OnlineX, 100, Side, 476);
    MenuLook::MakePanel(panel);
    SceneObject& p = panel.Object();
    RectElement& headerRect = MenuLook::Place(p, "ActiveOnlineGamesHeader", 24, 12, Inner, 40);
    TextLabel& header =
        MenuLook::AddLabel(headerRect.Object(), "", MenuLook::HeadingSize, TextAnchor::MiddleLeft, MenuLook::Brass);
    header.Bold = true;

    // Room for the full list: 3 * (74 + 8) = 246. The three message panels and the list take this
    // same rectangle, so the model's visibility flags decide which of them is seen.
    const float listHeight = MatchRows * (MatchRowHeight + Gap);
    RectElement& none = MenuLook::Place(p, "NoOnlineGamesPanel", 24, 60, Inner, listHeight);
    TextLabel& noneText =
        MenuLook::AddLabel(none.Object(), "", MenuLook::BodySize, TextAnchor::MiddleCenter, MenuLook::Muted);
    RectElement& retrieving = MenuLook::Place(p, "ActiveOnlineGamesRetrievingPanel", 24, 60, Inner, listHeight);
    TextLabel& retrievingText =
        MenuLook::AddLabel(retrieving.Object(), "", MenuLook::BodySize, TextAnchor::MiddleCenter, MenuLook::Muted);
    RectElement& failed = MenuLook::Place(p, "ActiveOnlineGamesRetrievingFailedPanel", 24, 60, Inner, listHeight);
    RectElement& failedTextRect = MenuLook::Place(failed.Object(), "Text", 0, 40, Inner, 60);
    TextLabel& failedText = MenuLook::AddLabel(failedTextRect.Object(), "", MenuLook::BodySize,
                                               TextAnchor::MiddleCenter, MenuLook::Muted);
    // Centred in the panel: 542 / 2 - 90 = 181, which leaves 181 on either side of the 180 wide
    // button.
    MenuTextButton& retry = MenuLook::AddButton(failed.Object(), "ActiveOnlineGamesRetryButton", Inner / 2 - 90, 110,
                                                180, 52, [&model] { model.RetryClicked(); });

    RectElement& list = MenuLook::Place(p, "ActiveOnlineGamesList", 24, 60, Inner, listHeight);
    std::vector<MatchRowView> matchRows;
    // k is captured by value in the click handlers, so each button keeps its own row index. The
    // index is looked up in the model at click time, not bound to the match shown when the row was
    // built.
    for (int k = 0; k < MatchRows; ++k) {
        RectElement& rect =
            MenuLook::Place(list.Object(), "OnlineGame" + std::to_string(k + 1), 0, k * (MatchRowHeight + Gap),
                            Inner, MatchRowHeight);
        MenuLook::Paint(rect, MenuLook::SlateLight, MenuLook::RoundedFill());
        // The columns of a row, left to right: text 16 to 210, status 218 to 328, Continue 336 to
        // 436, Leave 442 to 532. Widening one means moving its neighbours.
        RectElement& info = MenuLook::Place(rect.Object(), "GameInfoText", 16, 4, Inner - 348, MatchRowHeight - 8);
        TextLabel& text = MenuLook::AddPlainLabel(info.Object(), "", MenuLook::SmallSize);
        RectElement& status = MenuLook::Place(rect.Object(), "StatusPanel", Inner - 324, 22, 110, 30);
        MenuLook::Paint(status, MenuLook::Brass, MenuLook::RoundedFill());
        TextLabel& statusText =
            MenuLook::AddLabel(status.Object(), "", MenuLook::SmallSize, TextAnchor::MiddleCenter, MenuLook::Dark);
        MenuTextButton& cont = MenuLook::AddButton(rect.Object(), "ContinueButton", Inner - 206, 14, 100, 46,
                                                   [&model, k] { model.OnlineContinueClicked(k); });
        MenuTextButton& leave = MenuLook::AddButton(
            rect.Object(), "LeaveButton", Inner - 100, 14, 90, 46, [&model, k] { model.OnlineLeaveClicked(k); }, true);
        matchRows.push_back({&rect, &text, &status, &statusText, &cont, &leave});
    }

    // Starts below the list at 60 + 246 + 4 = 310. It is as wide as the whole panel, so its
    // children add the 24 margin themselves.
    RectElement& invites = MenuLook::Place(p, "ActiveOnlineGameInvitesPanel", 0, 60 + listHeight + 4, Side, 160);
    RectElement& invitesHeaderRect = MenuLook::Place(invites.Object(), "ActiveOnlineGameInvitesHeader", 24, 0, Inner, 34);
    TextLabel& invitesHeader = MenuLook::AddLabel(invitesHeaderRect.Object(), "", MenuLook::BodySize,
                                                  TextAnchor::MiddleLeft, MenuLook::Brass);
    invitesHeader.Bold = true;
    std::vector<InviteRowView> inviteRows;
    for (int k = 0; k < InviteRows; ++k) {
        RectElement& rect = MenuLook::Place(invites.Object(), "OnlineInvite" + std::to_string(k + 1), 24,
                                            38 + k * (InviteRowHeight + Gap), Inner, InviteRowHeight);
        MenuLook::Paint(rect, MenuLook::SlateLight, MenuLook::RoundedFill());
        // An invitation has no status panel, so its text may run to 328, right up to the Join
        // button at 336.
        RectElement& info = MenuLook::Place(rect.Object(), "GameInfoText", 16, 2, Inner - 230, InviteRowHeight - 4);
        TextLabel& text = MenuLook::AddPlainLabel(info.Object(), "", MenuLook::SmallSize);
        MenuTextButton& join = MenuLook::AddButton(rect.Object(), "JoinButton", Inner - 206, 8, 100, 44,
                                                   [&model, k] { model.JoinClicked(k); });
        MenuTextButton& dismiss = MenuLook::AddButton(rect.Object(), "DismissButton", Inner - 100, 8, 90, 44,
                                                      [&model, k] { model.DismissClicked(k); });
        inviteRows.push_back({&rect, &text, &join, &dismiss});
    }

    // Placed on the root and not in the online panel, with its right edge on the panel's: 650 +
    // 590 - 220 = 1020. Hiding the panel therefore does not hide it.
    MenuTextButton& newOnline = MenuLook::AddButton(root, "NewOnlineGameButton", OnlineX + Side - 220, 610, 220, 60,
                                                    [&model] { model.NewOnlineGameClicked(); });

    // The closure outlives this function, so the two row vectors, which are locals, are copied
    // into it. The other captures are references to scene objects and the model, and stay valid as
    // long as those do.
    auto repaint = [&, matchRows, inviteRows] {
        const bool online = model.OnlineSectionVisible;
        MenuLook::Show(panel, online);
        // Updated before the early return below, since this button sits outside the panel and must
        // follow its own Visible flag when the section is hidden too.
        Label(newOnline, model.NewOnlineGame);
        // Alone, the local games move to the middle.
        const float shift = online ? 0 : (1280 - Side) / 2 - LocalX;
        // With the online section hidden the shift is (1280 - 590) / 2 - 40 = 305, which puts the
        // panel at 345. The New local game button goes to 345 + 590 - 220 = 715, so it ends flush
        // with the panel at 935.
        localPanel.AnchoredPosition.x = LocalX + shift;
        localBack.AnchoredPosition.x = LocalX + shift;
        localNew.AnchoredPosition.x = LocalX + shift + Side - 220;
        // The online texts and rows may stay stale while the panel is hidden; the next repaint
        // with the section visible sets them again.
        if (!online) return;
        header.SetText(model.ActiveOnlineGamesHeader);
        MenuLook::Show(none, model.NoOnlineGamesVisible);
        noneText.SetText(model.NoOnlineGamesInfo);
        MenuLook::Show(retrieving, model.RetrievingVisible);
        retrievingText.SetText(model.RetrievingInfo);
        MenuLook::Show(failed, model.RetrievalFailedVisible);
        failedText.SetText(model.RetrievalFailedText);
        Label(retry, model.Retry);
        MenuLook::Show(list, model.OnlineGamesListVisible);
        for (std::size_t k = 0; k < matchRows.size(); ++k) {
            const MatchRowView& row = matchRows[k];
            MenuLook::Show(*row.rect, k < model.OnlineGames.size());
            // A row without an entry is hidden above and skipped here, because reading the model
            // at k would run past the end of its list.
            if (k >= model.OnlineGames.size()) continue;
            const OnlineGameRow& state = model.OnlineGames[k];
            row.text->SetText(state.GameInfoText);
            Label(*row.continueButton, state.Continue);
            Label(*row.leave, state.Leave);
            MenuLook::Show(*row.status, state.StatusVisible);
            row.statusText->SetText(state.StatusText);
        }
        MenuLook::Show(invites, model.InvitesVisible);
        invitesHeader.SetText(model.InvitesHeader);
        for (std::size_t k = 0; k < inviteRows.size(); ++k) {
            const InviteRowView& row = inviteRows[k];
            MenuLook::Show(*row.rect, k < model.Invites.size());
            if (k >= model.Invites.size()) continue;
            row.text->SetText(model.Invites[k].GameInfoText);
            Label(*row.join, model.Invites[k].Join);
            Label(*row.dismiss, model.Invites[k].Dismiss);
        }
    };
    // The subscription is kept by the root's ViewSubscriptions component, so the root must already
    // carry one.
    root.GetComponent<ViewSubscriptions>()->Held.push_back(model.Changed.Subscribe(repaint));
    // The subscription reports later changes alone, so the first paint is made by hand.
    repaint();
}

}  // namespace

// Fills in the shared game list screen with closures that read the model anew at each call, and
// adds the online column when online play is on at build time. The closures hold the model by
// reference, so it must outlive the view.
Engine::SceneObject& BuildMultiplayerView(Engine::SceneObject& canvas, MultiplayerMenu& model) {
    const bool online = MenuOnline::Current().On();
    GameListScreen screen;
    screen.Name = "MultiplayerMenu";
    screen.NewGameName = "NewLocalGameButton";
    screen.List = &model.LocalGames;
    screen.Changed = &model.Changed;
    screen.Title = [&model] { return model.Header; };
    screen.Header = [&model] { return model.ActiveLocalGamesHeader; };
    screen.NoGames = [&model] { return model.NoLocalGamesInfo; };
    screen.MaxGames = [&model] { return model.MaxLocalGamesInfo; };
    // The return type is spelled out because a lambda without it would return a copy of the button
    // instead of a reference to the model's own.
    screen.Back = [&model]() -> const MenuButton& { return model.Back; };
    screen.NewGame = [&model]() -> const MenuButton& { return model.NewLocalGame; };
    screen.Continue = [&model](int row) { model.ContinueClicked(row); };
    screen.Delete = [&model](int row) { model.DeleteClicked(row); };
    screen.BackClicked = [&model] { model.BackClicked(); };
    screen.NewGameClicked = [&model] { model.NewLocalGameClicked(); };
    // Moves the local list into the left column. Without online play these fields keep the
    // defaults of GameListScreen.
    if (online) {
        screen.X = LocalX;
        screen.Width = Side;
        screen.ButtonWidth = 118;
    }
    SceneObject& root = BuildGameListScreen(canvas, std::move(screen));
    if (online) {
        // The result is dereferenced unchecked, so the names asked for must be ones the list
        // screen gives its children; the last equals NewGameName set above.
        auto rect = [&root](const char* name) -> RectElement& {
            return *root.FindChild(name)->GetComponent<RectElement>();
        };
        BuildOnlineSection(root, model, rect("Panel"), rect("BackButton"), rect("NewLocalGameButton"));
    }
    return root;
}

}  // namespace Tremvoll::Kestrune::UI::Main
