// The single-player screen: the games of the three single-player slots, and New game while one is free.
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

class SingleplayerMenu {
  public:
    SingleplayerMenu(MenuNavigator& navigator, Dialogs::DialogManager& dialogs, NewGameMenu& newGame);

    void OnShown();
    void UpdateUI();

    void ContinueClicked(int row);
    // Asks first; the slot and its backups go only on "DELETE".
    void DeleteClicked(int row);
    void NewGameClicked();
    void BackClicked();

    GameList Games{InGame::SaveSlotMode::Singleplayer};
    std::string Header, ActiveGamesHeader, NoGamesInfo, MaxGamesInfo;
    MenuButton Back, NewGame;

    Event<> Changed;

  private:
    MenuNavigator& navigator_;
    Dialogs::DialogManager& dialogs_;
    NewGameMenu& newGame_;
    bool visited_ = false;
};

}  // namespace Tremvoll::Kestrune::UI::Main
