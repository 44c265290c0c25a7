// The multiplayer screen: the games of the three local multiplayer slots, and New local game while one is
// free. The online section shows only with online play on and a signed-in user, which this edition lacks.
#pragma once

#include <string>

#include "core/Event.h"
#include "menus/GameList.h"
#include "menus/MenuButton.h"
#include "menus/MenuNavigator.h"

namespace Tremvoll::Kestrune::UI::Dialogs {
class DialogManager;
}

namespace Tremvoll::Kestrune::UI::Main {

class NewGameMenu;

class MultiplayerMenu {
  public:
    MultiplayerMenu(MenuNavigator& navigator, Dialogs::DialogManager& dialogs, NewGameMenu& newGame,
                    bool enableOnline = false);

    void OnShown();
    void UpdateUI();

    void ContinueClicked(int row);
    void DeleteClicked(int row);
    void NewLocalGameClicked();
    void NewOnlineGameClicked();
    void BackClicked();

    GameList LocalGames{InGame::SaveSlotMode::LocalMultiplayer};
    std::string Header, ActiveLocalGamesHeader, NoLocalGamesInfo, MaxLocalGamesInfo, ActiveOnlineGamesHeader;
    bool OnlineSectionVisible = false;
    MenuButton Back, NewLocalGame, NewOnlineGame;

    Event<> Changed;

  private:
    MenuNavigator& navigator_;
    Dialogs::DialogManager& dialogs_;
    NewGameMenu& newGame_;
    bool enableOnline_;
    bool visited_ = false;
};

}  // namespace Tremvoll::Kestrune::UI::Main
