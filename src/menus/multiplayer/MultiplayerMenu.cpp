#include "menus/multiplayer/MultiplayerMenu.h"

#include "core/services/AnalyticsManager.h"
#include "core/services/StringProvider.h"
#include "menus/MenuServices.h"
#include "menus/newgame/NewGameMenu.h"

namespace Tremvoll::Kestrune::UI::Main {

using Strings::StringId;
using Strings::StringProvider;

MultiplayerMenu::MultiplayerMenu(MenuNavigator& navigator, Dialogs::DialogManager& dialogs,
                                 NewGameMenu& newGame, bool enableOnline)
    : navigator_(navigator), dialogs_(dialogs), newGame_(newGame), enableOnline_(enableOnline) {
    NewOnlineGame.Visible = false;
    UpdateUI();
}

void MultiplayerMenu::OnShown() {
    if (!visited_) Lifecycle::Analytics::AnalyticsManager::VisitScreen("multiplayer");
    visited_ = true;
    UpdateUI();
}

void MultiplayerMenu::UpdateUI() {
    Header = StringProvider::Get(StringId::MultiplayerTitle);
    ActiveLocalGamesHeader = StringProvider::Get(StringId::MultiplayerActiveLocalGames);
    LocalGames.Refresh();
    NoLocalGamesInfo = "\n" + StringProvider::Get(StringId::MultiplayerNoLocalGames) + "\n";
    MaxLocalGamesInfo = StringProvider::Get(StringId::MultiplayerMaxLocalGames);

    OnlineSectionVisible = enableOnline_ && MenuServices::Current().Profile().has_value();
    NewOnlineGame.Visible = OnlineSectionVisible;
    if (OnlineSectionVisible)
        ActiveOnlineGamesHeader = StringProvider::Get(StringId::MultiplayerActiveOnlineGames);

    Back.Label = StringProvider::Get(StringId::MultiplayerBack);
    NewLocalGame.Label = StringProvider::Get(StringId::MultiplayerNewLocalGame);
    NewLocalGame.Visible = LocalGames.NewGameVisible();
    NewOnlineGame.Label = StringProvider::Get(StringId::MultiplayerNewOnlineGame);
    Changed.Raise();
}

void MultiplayerMenu::ContinueClicked(int row) {
    if (row < 0 || row >= LocalGames.Count() || !LocalGames.Row(row).Continue.Interactable) return;
    GameList::Continue(LocalGames.Row(row));
}

void MultiplayerMenu::DeleteClicked(int row) {
    if (row < 0 || row >= LocalGames.Count()) return;
    ShowDeleteWarning(dialogs_, LocalGames.Row(row), [this, id = LocalGames.Row(row).GameInfo().Id] {
        for (int k = 0; k < LocalGames.Count(); ++k)
            if (LocalGames.Row(k).GameInfo().Id == id) GameList::Delete(LocalGames.Row(k));
        UpdateUI();
    });
}

void MultiplayerMenu::NewLocalGameClicked() {
    newGame_.SetMode(NewGameMode::MultiplayerLocal);
    navigator_.Show(MenuScreenId::NewGame);
}

void MultiplayerMenu::NewOnlineGameClicked() {
    newGame_.SetMode(NewGameMode::MultiplayerOnline);
    navigator_.Show(MenuScreenId::NewGame);
}

void MultiplayerMenu::BackClicked() {
    navigator_.Show(MenuScreenId::MainMenu);
}

}  // namespace Tremvoll::Kestrune::UI::Main
