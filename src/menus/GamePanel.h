// The row of one saved game on the game lists: its summary with Continue and Delete. An unreadable save
// says so, cannot be continued, and can still be deleted.
#pragma once

#include <functional>
#include <string>

#include "menus/MenuButton.h"
#include "rules/ExtendedGameInfo.h"

namespace Tremvoll::Kestrune::UI::Dialogs {
class DialogManager;
}

namespace Tremvoll::Kestrune::UI::Main {

class GamePanel {
  public:
    GamePanel() { UpdateValues(); }
    GamePanel(const GamePanel&) = delete;
    GamePanel& operator=(const GamePanel&) = delete;

    const Logic::GameInfos::ExtendedGameInfo& GameInfo() const { return info_; }
    void SetGameInfo(Logic::GameInfos::ExtendedGameInfo info);
    void UpdateValues();

    bool Visible = false;
    std::string GameInfoText;
    MenuButton Continue, Delete;

  private:
    Logic::GameInfos::ExtendedGameInfo info_;
};

// The warning before a row's game is deleted; onDelete runs only for the answer "DELETE".
void ShowDeleteWarning(Dialogs::DialogManager& dialogs, const GamePanel& row, std::function<void()> onDelete);

}  // namespace Tremvoll::Kestrune::UI::Main
