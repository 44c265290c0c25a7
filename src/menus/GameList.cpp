/*
 * Loads the saved games of the list's mode into a fixed set of rows, and passes a row's game id on
 * when that game is continued or deleted.
 */
#include "menus/GameList.h"

#include "screens/ActiveGameHelper.h"

namespace Tremvoll::Kestrune::UI::Main {

using InGame::ActiveGameHelper;

int GameList::Refresh() {
    std::vector<Logic::GameInfos::ExtendedGameInfo> games = mode_ == InGame::SaveSlotMode::Singleplayer
                                                                ? ActiveGameHelper::GetActiveGames()
                                                                : ActiveGameHelper::GetActiveLocalGames();
    count_ = static_cast<int>(games.size());
    // count_ keeps the full number found, while games beyond the third get no row. A hidden row
    // keeps its previous info.
    for (int k = 0; k < Rows; ++k) {
        rows_[k].Visible = k < count_;
        if (k < count_) rows_[k].SetGameInfo(std::move(games[k]));
    }
    return count_;
}

void GameList::Delete(const GamePanel& row) {
    ActiveGameHelper::DeleteGame(row.GameInfo().Id);
}

void GameList::Continue(const GamePanel& row) {
    ActiveGameHelper::LoadGame(row.GameInfo().Id);
}

}  // namespace Tremvoll::Kestrune::UI::Main
