// The part the single-player and multiplayer screens share: up to three saved games of one kind, newest
// first and unreadable ones last, the note when there is none, the note when all three slots are used, and
// New game only while a slot is free.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "menus/GamePanel.h"
#include "screens/SaveSlotMode.h"

namespace Tremvoll::Kestrune::UI::Main {

class GameList {
  public:
    static constexpr int Rows = 3;

    explicit GameList(InGame::SaveSlotMode mode) : mode_(mode) {}

    // Reads the slots again; returns the number of games.
    int Refresh();

    GamePanel& Row(int index) { return rows_[index]; }
    const GamePanel& Row(int index) const { return rows_[index]; }
    int Count() const { return count_; }
    bool NoGamesVisible() const { return count_ == 0; }
    bool MaxGamesVisible() const { return count_ >= Rows; }
    bool NewGameVisible() const { return count_ < Rows; }

    // The slot of a row's game goes with its backups.
    static void Delete(const GamePanel& row);
    static void Continue(const GamePanel& row);

  private:
    InGame::SaveSlotMode mode_;
    std::array<GamePanel, Rows> rows_;
    int count_ = 0;
};

}  // namespace Tremvoll::Kestrune::UI::Main
