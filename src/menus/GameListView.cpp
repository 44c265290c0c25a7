/*
 * Builds a game list screen once, with empty labels, and lets a single repaint function fill it
 * from the GameList and the screen's callbacks. Repaint runs once at the end of building and again
 * each time Changed fires. Nothing else here writes the texts, so a new label needs a line in
 * repaint as well as its place in the layout.
 */
#include "menus/GameListView.h"

#include "engine/ui/TextLabel.h"
#include "menus/MenuLook.h"
#include "menus/MenuViews.h"
#include "ui/controls/buttons/TextButton.h"

namespace Tremvoll::Kestrune::UI::Main {

using namespace Engine;

namespace {
// Rows are 12 apart, so they start at 64, 180 and 296; the note below them starts at 412 and ends
// at 452, inside the panel's 476.
constexpr float RowHeight = 104;
}  // namespace

SceneObject& BuildGameListScreen(SceneObject& canvas, GameListScreen screen) {
    SceneObject& root = MenuLook::FillParent(canvas, screen.Name).Object();
    const float Width = screen.Width, bw = screen.ButtonWidth;
    TextLabel& title = MenuLook::AddScreenTitle(root, 24);
    RectElement& panel = MenuLook::Place(root, "Panel", screen.X, 100, Width, 476);
    MenuLook::MakePanel(panel);
    SceneObject& section = MenuLook::Place(panel.Object(), "GameList", 0, 0, Width, 476).Object();
    RectElement& header = MenuLook::Place(section, "ActiveGamesHeader", 24, 12, Width - 48, 40);
    TextLabel& headerText = MenuLook::AddLabel(header.Object(), "", MenuLook::HeadingSize,
                                               TextAnchor::MiddleLeft, MenuLook::Brass);
    headerText.Bold = true;

    // Takes the same place as the first two rows, which works because it shows at a count of zero,
    // when the rows are hidden.
    RectElement& none = MenuLook::Place(section, "NoGamesPanel", 24, 64, Width - 48, RowHeight * 2);
    TextLabel& noneText =
        MenuLook::AddLabel(none.Object(), "", MenuLook::BodySize, TextAnchor::MiddleCenter, MenuLook::Muted);

    struct Row {
        RectElement* rect;
        TextLabel* text;
        MenuLook::MenuTextButton* continueButton;
        MenuLook::MenuTextButton* deleteButton;
    };
    std::vector<Row> rows;
    for (int k = 0; k < GameList::Rows; ++k) {
        RectElement& rect = MenuLook::Place(section, "Game" + std::to_string(k + 1) + "Panel", 24,
                                            64 + k * (RowHeight + 12), Width - 48, RowHeight);
        MenuLook::Paint(rect, MenuLook::SlateLight, MenuLook::RoundedFill());
        // With the default Width 900 and buttons of 150, the row is 852 wide: the text spans 20 to
        // 512, Continue 524 to 674 and Delete 686 to 836.
        RectElement& info =
            MenuLook::Place(rect.Object(), "GameInfoText", 20, 8, Width - 48 - 2 * bw - 60, RowHeight - 16);
        TextLabel& text =
            MenuLook::AddPlainLabel(info.Object(), "", MenuLook::BodySize, TextAnchor::MiddleLeft);
        // The handlers copy the callback and k, because screen and the loop variable are gone by
        // the time a button is pressed.
        MenuLook::MenuTextButton& cont =
            MenuLook::AddButton(rect.Object(), "ContinueButton", Width - 48 - 2 * bw - 28, 26, bw, 52,
                                [c = screen.Continue, k] { c(k); });
        MenuLook::MenuTextButton& del = MenuLook::AddButton(
            rect.Object(), "DeleteButton", Width - 48 - bw - 16, 26, bw, 52, [d = screen.Delete, k] { d(k); },
            true);
        rows.push_back({&rect, &text, &cont, &del});
    }
    RectElement& max =
        MenuLook::Place(section, "MaxGamesPanel", 24, 64 + 3 * (RowHeight + 12), Width - 48, 40);
    TextLabel& maxText =
        MenuLook::AddLabel(max.Object(), "", MenuLook::SmallSize, TextAnchor::MiddleCenter, MenuLook::Muted);
    MenuLook::MenuTextButton& back =
        MenuLook::AddButton(root, "BackButton", screen.X, 610, 220, 60, screen.BackClicked);
    MenuLook::MenuTextButton& newGame =
        MenuLook::AddButton(root, screen.NewGameName, screen.X + Width - 220, 610, 220, 60,
                            screen.NewGameClicked);

    // Runs long after this function has returned, so it holds its own copy of screen and rows. The
    // controls are held by reference and List by pointer; both must still exist whenever Changed
    // fires.
    auto repaint = [screen, rows, &title, &headerText, &none, &noneText, &max, &maxText, &back, &newGame] {
        const GameList& list = *screen.List;
        title.SetText(screen.Title());
        headerText.SetText(screen.Header());
        MenuLook::Show(none, list.NoGamesVisible());
        noneText.SetText(screen.NoGames());
        for (int k = 0; k < GameList::Rows; ++k) {
            const GamePanel& panel = list.Row(k);
            MenuLook::Show(*rows[k].rect, panel.Visible);
            rows[k].text->SetText(panel.GameInfoText);
            (*rows[k].continueButton).SetText(panel.Continue.Label);
            // Delete gets no such line, so it stays usable on a row whose save cannot be read.
            rows[k].continueButton->SetIsInteractable(panel.Continue.Interactable);
            (*rows[k].deleteButton).SetText(panel.Delete.Label);
        }
        MenuLook::Show(max, list.MaxGamesVisible());
        maxText.SetText(screen.MaxGames());
        (back).SetText(screen.Back().Label);
        (newGame).SetText(screen.NewGame().Label);
        // Asks the screen's own button state, not the list's NewGameVisible.
        MenuLook::Show(newGame, screen.NewGame().Visible);
    };
    // The subscription is kept in a component on the root, next to the controls repaint writes to.
    root.AddComponent<ViewSubscriptions>().Held.push_back(screen.Changed->Subscribe(repaint));
    repaint();
    // The screen starts hidden; the caller has to activate the returned root.
    root.SetActive(false);
    return root;
}

}  // namespace Tremvoll::Kestrune::UI::Main
