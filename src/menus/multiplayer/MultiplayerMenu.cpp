/*
 * Keeps the multiplayer screen's state: the local games and, while a profile is logged in, the
 * online matches and invites. Every change leads to UpdateUI, which rebuilds the rows from the
 * current lists and raises Changed. The click handlers take row numbers that refer to the rows of
 * the last rebuild, and pass the row's match to the tracker or its game to GameList. A retry
 * overrides the state derived from the lists through fetch_ until it succeeds.
 */
#include "menus/multiplayer/MultiplayerMenu.h"

#include "core/services/AnalyticsManager.h"
#include "core/services/StringProvider.h"
#include "menus/MenuServices.h"
#include "menus/newgame/NewGameMenu.h"
#include "online/OnlineBackend.h"
#include "online/OnlineGameHelper.h"

namespace Tremvoll::Kestrune::UI::Main {

using Strings::StringId;
using Strings::StringProvider;

using Kestrune::Online::AccountState;
using Kestrune::Online::OnlineMatch;
using Kestrune::Online::OnlineMatchState;

// Ends with a refresh, so texts and rows are filled before the screen is first shown. New online
// game starts hidden and appears only once UpdateOnline finds a usable account.
MultiplayerMenu::MultiplayerMenu(MenuNavigator& navigator, Dialogs::DialogManager& dialogs,
                                 NewGameMenu& newGame, MenuOnline online)
    : navigator_(navigator), dialogs_(dialogs), newGame_(newGame), online_(online) {
    NewOnlineGame.Visible = false;
    // The lists change shown or not; the tracker outlives the menu scene, hence the check.
    if (online_.Matches) {
        // The weak pointer expires with alive_, and the menu is touched only after that test. The
        // refresh doesn't ask whether the screen is shown, so its rows stay current while it is
        // hidden.
        auto refresh = [this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired()) UpdateUI();
        };
        online_.Matches->ActiveOnlineMatchesChanged.push_back(refresh);
        online_.Matches->ActiveOnlineInvitesChanged.push_back(refresh);
        online_.Matches->ActiveOnlineMatchChanged.push_back([refresh](OnlineMatch&) { refresh(); });
    }
    UpdateUI();
}

MultiplayerMenu::~MultiplayerMenu() {
    *alive_ = false;
}

// The visit is counted once for the life of this menu object, however often the screen is opened;
// the refresh happens every time.
void MultiplayerMenu::OnShown() {
    if (!visited_) Lifecycle::Analytics::AnalyticsManager::VisitScreen("multiplayer");
    visited_ = true;
    UpdateUI();
}

// Changed comes last, so that subscribers see local and online parts from the same pass.
// NewGameVisible is asked after the local list's Refresh for the same reason.
void MultiplayerMenu::UpdateUI() {
    Header = StringProvider::Get(StringId::MultiplayerTitle);
    ActiveLocalGamesHeader = StringProvider::Get(StringId::MultiplayerActiveLocalGames);
    LocalGames.Refresh();
    NoLocalGamesInfo = "\n" + StringProvider::Get(StringId::MultiplayerNoLocalGames) + "\n";
    MaxLocalGamesInfo = StringProvider::Get(StringId::MultiplayerMaxLocalGames);

    UpdateOnline();

    Back.Label = StringProvider::Get(StringId::MultiplayerBack);
    NewLocalGame.Label = StringProvider::Get(StringId::MultiplayerNewLocalGame);
    NewLocalGame.Visible = LocalGames.NewGameVisible();
    NewOnlineGame.Label = StringProvider::Get(StringId::MultiplayerNewOnlineGame);
    Changed.Raise();
}

// A retry under way or failed takes precedence over the lists, even if older matches are still
// held. Otherwise the list itself tells: absent means not retrieved, while an empty one counts as
// a successful answer with no games.
RetrievalState MultiplayerMenu::MatchesRetrieval() const {
    if (fetch_) return *fetch_;
    return online_.Matches && online_.Matches->ActiveOnlineMatches ? RetrievalState::Successful
                                                                   : RetrievalState::NotRetrieved;
}

// Doesn't look at fetch_, so invites already received stay on the screen while the matches are
// being retried or after the retry failed.
RetrievalState MultiplayerMenu::InvitesRetrieval() const {
    return online_.Matches && online_.Matches->ActiveOnlineInvites ? RetrievalState::Successful
                                                                   : RetrievalState::NotRetrieved;
}

void MultiplayerMenu::UpdateOnline() {
    Kestrune::Online::OnlineBackend* backend = online_.Backend;
    // After a logout no profile is held until the next login: no online section then.
    OnlineSectionVisible = online_.On() && online_.Matches && backend->GetAccountState() == AccountState::Available &&
                           backend->Info() != nullptr;
    // New online game and the online section appear and vanish together. The early return below
    // also keeps the rest of the method from using a backend or profile that may be absent.
    NewOnlineGame.Visible = OnlineSectionVisible;
    if (!OnlineSectionVisible) {
        NoOnlineGamesVisible = OnlineGamesListVisible = RetrievingVisible = RetrievalFailedVisible = false;
        return;
    }
    ActiveOnlineGamesHeader = StringProvider::Get(StringId::MultiplayerActiveOnlineGames);
    RetrievingInfo = StringProvider::Get(StringId::MultiplayerOnlineGamesRetrieving);
    const auto& matches = online_.Matches->ActiveOnlineMatches;
    // Of the list, the empty note, the progress and the failure text at most one is to be visible,
    // so a case that shows one has to see to the others.
    switch (MatchesRetrieval()) {
        case RetrievalState::NotRetrieved:
            NoOnlineGamesVisible = OnlineGamesListVisible = RetrievingVisible = RetrievalFailedVisible = false;
            break;
        case RetrievalState::Retrieving:
            NoOnlineGamesVisible = OnlineGamesListVisible = RetrievalFailedVisible = false;
            RetrievingVisible = true;
            break;
        case RetrievalState::Successful:
            RetrievingVisible = RetrievalFailedVisible = false;
            // An empty list shows the note instead, so exactly one of the two is visible after a
            // successful retrieval.
            OnlineGamesListVisible = matches && !matches->empty();
            NoOnlineGamesVisible = !OnlineGamesListVisible;
            NoOnlineGamesInfo = "\n" + StringProvider::Get(StringId::MultiplayerNoOnlineGames) + "\n";
            // The rows are built anew at each refresh, so a row number or a reference to a row
            // doesn't hold beyond it.
            OnlineGames.clear();
            if (matches)
                for (const std::shared_ptr<OnlineMatch>& match : *matches) {
                    OnlineGameRow row;
                    row.Match = match;
                    row.GameInfoText = match->BaseInfo.GetGameInfoText();
                    row.Continue.Label = StringProvider::Get(StringId::MultiplayerOnlineGameContinue);
                    row.Leave.Label = StringProvider::Get(StringId::MultiplayerOnlineGameLeave);
                    // The order decides when several conditions apply. An unknown version rules
                    // out the turn notice, even with full state and the player to move, and it
                    // comes before the network error. A known match with full state where the
                    // opponent moves stays Empty: no status text, but it can be opened.
                    StringId status = StringId::Empty;
                    if (match->State() == OnlineMatchState::FullInfo && !match->IsUnknownVersion() &&
                        match->IsPlayerTurn(backend->Info()))
                        status = StringId::MultiplayerOnlineGameYourTurn;
                    else if (match->IsUnknownVersion())
                        status = StringId::MultiplayerOnlineGameVersionError;
                    else if (match->State() == OnlineMatchState::FailedToRetrieveFullInfo)
                        status = StringId::MultiplayerOnlineGameNetworkError;
                    // Only the version and network errors block Continue. The turn notice is a
                    // status too, but one that invites to play.
                    row.Continue.Interactable = status == StringId::Empty ||
                                                status == StringId::MultiplayerOnlineGameYourTurn;
                    row.StatusVisible = status != StringId::Empty;
                    row.StatusText = row.StatusVisible ? StringProvider::Get(status) : "";
                    OnlineGames.push_back(std::move(row));
                }
            break;
        // Failed is reached only from Retrieving, whose refresh has already cleared the list and
        // the empty note, so just two flags change here.
        case RetrievalState::Failed:
            RetrievingVisible = false;
            RetrievalFailedVisible = true;
            RetrievalFailedText = StringProvider::Get(StringId::MultiplayerOnlineGamesRetrievalFailed);
            Retry.Label = StringProvider::Get(StringId::MultiplayerOnlineGamesRetry);
            break;
    }
    // Handled apart from the matches, as their states can differ. While no invite list is held,
    // the rows and flag of the previous pass are left as they are.
    if (InvitesRetrieval() == RetrievalState::Successful) {
        const auto& invites = online_.Matches->ActiveOnlineInvites;
        Invites.clear();
        InvitesVisible = invites && !invites->empty();
        InvitesHeader = StringProvider::Get(StringId::MultiplayerActiveOnlineInvites);
        if (invites)
            for (const std::shared_ptr<OnlineMatch>& match : *invites) {
                OnlineInviteRow row;
                row.Match = match;
                row.GameInfoText = match->BaseInfo.GetGameInfoText();
                row.Join.Label = StringProvider::Get(StringId::MultiplayerOnlineInviteJoin);
                row.Dismiss.Label = StringProvider::Get(StringId::MultiplayerOnlineInviteDismiss);
                Invites.push_back(std::move(row));
            }
    }
}

// The range is checked because a click may carry a row number from before the last rebuild.
// Interactable is tested again here, so a match with an error isn't resumed even if the call
// doesn't come from the button.
void MultiplayerMenu::OnlineContinueClicked(int row) {
    if (!online_.Matches || row < 0 || row >= static_cast<int>(OnlineGames.size())) return;
    const OnlineGameRow& game = OnlineGames[static_cast<std::size_t>(row)];
    if (game.Continue.Interactable) online_.Matches->ContinueOnlineMatch(game.Match);
}

// Needs no Interactable: a match that can't be continued because of its version or a network error
// can still be left.
void MultiplayerMenu::OnlineLeaveClicked(int row) {
    if (!online_.Matches || row < 0 || row >= static_cast<int>(OnlineGames.size())) return;
    online_.Matches->LeaveOnlineMatch(*OnlineGames[static_cast<std::size_t>(row)].Match);
}

// Row numbers count in Invites here and in DismissClicked, not in OnlineGames.
void MultiplayerMenu::JoinClicked(int row) {
    if (!online_.Matches || row < 0 || row >= static_cast<int>(Invites.size())) return;
    online_.Matches->JoinOnlineGame(*Invites[static_cast<std::size_t>(row)].Match);
}

void MultiplayerMenu::DismissClicked(int row) {
    if (!online_.Matches || row < 0 || row >= static_cast<int>(Invites.size())) return;
    online_.Matches->DismissOnlineInvite(*Invites[static_cast<std::size_t>(row)].Match);
}

// A second click during a running retrieval is ignored, so only one request from here is out at a
// time. Retrieving is set and shown before the request goes out, so an answer given at once isn't
// overwritten by it. After a failure, another retry is accepted.
void MultiplayerMenu::RetryClicked() {
    if (!online_.On() || !online_.Matches || fetch_ == RetrievalState::Retrieving) return;
    fetch_ = RetrievalState::Retrieving;
    UpdateUI();
    online_.Backend->GetMatches(
        [this, alive = std::weak_ptr<bool>(alive_)](const Kestrune::Online::MatchesInfo& info) {
            if (alive.expired()) return;
            // Cleared before the lists are updated: refreshes raised by UpdateMatches then already
            // show the matches instead of the progress. The UpdateUI at the end covers an update
            // that raises none.
            fetch_.reset();
            online_.Matches->UpdateMatches(info);
            UpdateUI();
        },
        [this, alive = std::weak_ptr<bool>(alive_)](const Kestrune::Online::FailureResult&) {
            if (alive.expired()) return;
            // Stays set until the next retry, so later refreshes keep showing the failure and the
            // Retry button, whatever the lists hold.
            fetch_ = RetrievalState::Failed;
            UpdateUI();
        });
}

void MultiplayerMenu::ContinueClicked(int row) {
    if (row < 0 || row >= LocalGames.Count() || !LocalGames.Row(row).Continue.Interactable) return;
    GameList::Continue(LocalGames.Row(row));
}

// The warning's callback remembers the game's id, not the row, because a change of the online
// lists can refresh the local rows while the dialog is open. The id is looked up again on
// confirmation; if the game is gone by then, nothing is deleted and the screen is just refreshed.
void MultiplayerMenu::DeleteClicked(int row) {
    if (row < 0 || row >= LocalGames.Count()) return;
    ShowDeleteWarning(dialogs_, LocalGames.Row(row), [this, id = LocalGames.Row(row).GameInfo().Id] {
        for (int k = 0; k < LocalGames.Count(); ++k)
            if (LocalGames.Row(k).GameInfo().Id == id) GameList::Delete(LocalGames.Row(k));
        UpdateUI();
    });
}

// The new game screen serves several modes, so the mode is set before it is shown. The online
// variant below differs in the mode alone.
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
