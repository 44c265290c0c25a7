/*
 * Keeps the texts and game list of the single-player screen and carries out its clicks. Showing
 * the screen runs UpdateUI, which refreshes the list and raises Changed. Continue and Delete act
 * on a row of that list, while New game and Back go through the navigator.
 */
#include "menus/singleplayer/SingleplayerMenu.h"

#include "core/services/AnalyticsManager.h"
#include "core/services/StringProvider.h"
#include "menus/newgame/NewGameMenu.h"

namespace Tremvoll::Kestrune::UI::Main {

using Strings::StringId;
using Strings::StringProvider;

SingleplayerMenu::SingleplayerMenu(MenuNavigator& navigator, Dialogs::DialogManager& dialogs,
                                   NewGameMenu& newGame)
    : navigator_(navigator), dialogs_(dialogs), newGame_(newGame) {
    UpdateUI();
}

void SingleplayerMenu::OnShown() {
    if (!visited_) Lifecycle::Analytics::AnalyticsManager::VisitScreen("singleplayer");
    visited_ = true;
    UpdateUI();
}

void SingleplayerMenu::UpdateUI() {
    Header = StringProvider::Get(StringId::SingleplayerTitle);
    ActiveGamesHeader = StringProvider::Get(StringId::SingleplayerActiveGames);
    Games.Refresh();
    NoGamesInfo = "\n" + StringProvider::Get(StringId::SingleplayerNoGames) + "\n";
    MaxGamesInfo = StringProvider::Get(StringId::SingleplayerMaxGames);
    Back.Label = StringProvider::Get(StringId::SingleplayerBack);
    NewGame.Label = StringProvider::Get(StringId::SingleplayerNewGame);
    // Asked after Games.Refresh above, so the button follows the current slots.
    NewGame.Visible = Games.NewGameVisible();
    Changed.Raise();
}

void SingleplayerMenu::ContinueClicked(int row) {
    if (row < 0 || row >= Games.Count() || !Games.Row(row).Continue.Interactable) return;
    GameList::Continue(Games.Row(row));
}

void SingleplayerMenu::DeleteClicked(int row) {
    if (row < 0 || row >= Games.Count()) return;
    // The dialog answers later, when the rows may have changed, so the callback keeps the game's
    // Id and looks its row up again.
    ShowDeleteWarning(dialogs_, Games.Row(row), [this, id = Games.Row(row).GameInfo().Id] {
        for (int k = 0; k < Games.Count(); ++k)
            if (Games.Row(k).GameInfo().Id == id) GameList::Delete(Games.Row(k));
        UpdateUI();
    });
}

void SingleplayerMenu::NewGameClicked() {
    // The mode is set before the screen is shown, so the new-game screen opens in it.
    newGame_.SetMode(NewGameMode::Singleplayer);
    navigator_.Show(MenuScreenId::NewGame);
}

void SingleplayerMenu::BackClicked() {
    navigator_.Show(MenuScreenId::MainMenu);
}

}  // namespace Tremvoll::Kestrune::UI::Main
