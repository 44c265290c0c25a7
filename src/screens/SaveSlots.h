// The in-game screen's part that keeps the running game in its save slot: it starts the game from the slot
// that "ActiveGame" names and writes it back after each move of a person. The full screen derives from it.
#pragma once

#include "board/MainUI.h"

namespace Tremvoll::Kestrune::UI::InGame {

class SaveSlots : public MainUI {
  public:
    // Logs "Failed to save game" and goes on: a lost save must not end the game.
    void SaveGame() override;
    // Leaves the game scene when the slot cannot be started.
    void StartGame() override;

  protected:
    virtual void ReturnToMainMenu() {}
};

}  // namespace Tremvoll::Kestrune::UI::InGame
