// The multiplayer screen: the games of the three local multiplayer slots, and New local game while one is
// free. The online section (the player's matches and invitations, New online game) shows only with online
// play on and a signed-in user, which this edition lacks.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "menus/GameList.h"
#include "menus/MenuButton.h"
#include "menus/MenuNavigator.h"
#include "menus/MenuOnline.h"

namespace Tremvoll::Kestrune::Online {
class OnlineMatch;
}

namespace Tremvoll::Kestrune::UI::Dialogs {
class DialogManager;
}

namespace Tremvoll::Kestrune::UI::Main {

class NewGameMenu;

// The state of a list fetched from the backend.
enum class RetrievalState { NotRetrieved = 0, Retrieving = 1, Successful = 2, Failed = 3 };

struct OnlineGameRow {
    std::shared_ptr<Kestrune::Online::OnlineMatch> Match;
    std::string GameInfoText;
    MenuButton Continue, Leave;
    bool StatusVisible = false;
    std::string StatusText;
};

struct OnlineInviteRow {
    std::shared_ptr<Kestrune::Online::OnlineMatch> Match;
    std::string GameInfoText;
    MenuButton Join, Dismiss;
};

class MultiplayerMenu {
  public:
    MultiplayerMenu(MenuNavigator& navigator, Dialogs::DialogManager& dialogs, NewGameMenu& newGame,
                    MenuOnline online = {});
    ~MultiplayerMenu();

    void OnShown();
    void UpdateUI();

    void ContinueClicked(int row);
    void DeleteClicked(int row);
    void NewLocalGameClicked();
    void NewOnlineGameClicked();
    void BackClicked();
    // Online rows; an index that names no row does nothing, as does a Continue that is disabled.
    void OnlineContinueClicked(int row);
    void OnlineLeaveClicked(int row);
    void JoinClicked(int row);
    void DismissClicked(int row);
    // Fetches the match lists again.
    void RetryClicked();

    RetrievalState MatchesRetrieval() const;
    RetrievalState InvitesRetrieval() const;

    GameList LocalGames{InGame::SaveSlotMode::LocalMultiplayer};
    std::string Header, ActiveLocalGamesHeader, NoLocalGamesInfo, MaxLocalGamesInfo, ActiveOnlineGamesHeader;
    bool OnlineSectionVisible = false;
    MenuButton Back, NewLocalGame, NewOnlineGame;

    // The online section's panels: at most one of the four below the header shows, except after a failed
    // retrieval, which leaves the others as they were.
    bool NoOnlineGamesVisible = false, OnlineGamesListVisible = false, RetrievingVisible = false,
         RetrievalFailedVisible = false;
    std::string NoOnlineGamesInfo, RetrievingInfo, RetrievalFailedText;
    MenuButton Retry;
    std::vector<OnlineGameRow> OnlineGames;
    bool InvitesVisible = false;
    std::string InvitesHeader;
    std::vector<OnlineInviteRow> Invites;

    Event<> Changed;

  private:
    void UpdateOnline();

    MenuNavigator& navigator_;
    Dialogs::DialogManager& dialogs_;
    NewGameMenu& newGame_;
    MenuOnline online_;
    bool visited_ = false;
    // Set while the screen's own fetch of the lists runs or after it failed.
    std::optional<RetrievalState> fetch_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Tremvoll::Kestrune::UI::Main
