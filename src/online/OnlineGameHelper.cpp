/*
 * Mirrors the player's matches and invitations from the service and hands turns over to it. The
 * lists are filled from whole profile reads and then changed one match at a time as answers
 * arrive. PostMove, ContinueOnlineMatch and Tick send turns through Submit, which marks the online
 * slot as pending and clears the mark once the turn is taken or refused. After another failure
 * Submit sets nextRetry_, and Tick, which also supplies the clock, sends the slot's text again
 * when that time has come.
 */
#include "online/OnlineGameHelper.h"
#include <algorithm>
#include "core/Log.h"
#include "online/BackendExceptionReason.h"
#include "rules/GameInstance.h"
#include "rules/PlayerType.h"

namespace Tremvoll::Kestrune::Online {

namespace {

// Seconds between attempts. The wait doubles up to the cap, so failures in a row wait 2, 4, 8, 16,
// 32, 60 and then 60 again.
constexpr double FirstRetrySeconds = 2;
constexpr double LongestRetrySeconds = 60;

// Compares the reason with the listed codes exactly. Submit gives up a turn for which this is
// true; with a reason not listed here it keeps the turn, so adding a code ends the retries for it.
bool IsRefusal(const std::string& reason) {
    namespace R = BackendExceptionReason;
    for (std::string_view code : {R::MatchNotFound, R::MatchGameStateChangeFailed, R::MatchNotParticipating,
                                  R::MatchNotInvited, R::Unspecified})
        if (reason == code) return true;
    return false;
}

}  // namespace

OnlineMatch::OnlineMatch(const Match& match) : Id(match.Id) {
    try {
        BaseInfo = Logic::GameInfos::GameInfo::DeserializeText(match.Metadata);
    } catch (const std::exception& error) {
        Log().warn("online: match {} has an unreadable description: {}", match.Id, error.what());
    }
    // Set after the try block, because a successful read replaces the whole BaseInfo and a failed
    // one leaves it without the id.
    BaseInfo.OnlineMatchId = match.Id;
    SetGame(match.GameState);
    state_ = OnlineMatchState::FullInfo;
}

void OnlineMatch::SetState(OnlineMatchState state) {
    if (state_ == state) return;
    state_ = state;
    if (StateChanged) StateChanged(*this);
}

void OnlineMatch::SetGame(std::string game) {
    FullGame = std::move(game);
    FullInfo = Logic::GameInstance::ReadExtendedGameInfo(FullGame, Id);
}

bool OnlineMatch::IsPlayerTurn(const GamerInfo* info) const {
    if (info == nullptr || FullInfo.CouldNotRead) return false;
    const auto& players = FullInfo.BaseInfo.Players;
    // CurrentPlayer comes from the game text, so it is checked before it serves as an index: with
    // two players, 0 and 1 pass, while 2 and -1 answer false.
    if (FullInfo.CurrentPlayer < 0 || static_cast<std::size_t>(FullInfo.CurrentPlayer) >= players.size()) return false;
    return players[FullInfo.CurrentPlayer].OnlineUserId == info->OnlineId;
}

bool OnlineMatch::IsUnknownVersion() const {
    return !FullInfo.CouldNotRead && FullInfo.BaseInfo.CreatorVersion > 199;
}

OnlineGameHelper::OnlineGameHelper(OnlineBackend& backend, OnlineSlot slot) : backend_(backend), slot_(std::move(slot)) {
    // A pending turn is sent as soon as the service is reachable again.
    backend_.CloudStateChanged.push_back([this, alive = alive_] {
        // Lifts the wait without sending; the next Tick does that. backoff_ is kept, so if a wait
        // of 8 seconds is cut short and the turn fails again, the next wait is 16.
        if (*alive && backend_.GetCloudState() == CloudState::Available) nextRetry_ = 0;
    });
}

void OnlineGameHelper::Emit(const std::vector<std::function<void()>>& handlers) {
    for (const auto& handler : handlers)
        if (handler) handler();
}

// Invitations get no StateChanged handler; JoinOnlineGame attaches it when one becomes a match.
std::shared_ptr<OnlineMatch> OnlineGameHelper::Make(const Match& record, bool invites) {
    auto match = std::make_shared<OnlineMatch>(record);
    if (!invites) Watch(*match);
    return match;
}

void OnlineGameHelper::Watch(OnlineMatch& match) {
    match.StateChanged = [this](OnlineMatch& changed) {
        for (const auto& handler : ActiveOnlineMatchChanged)
            if (handler) handler(changed);
    };
}

void OnlineGameHelper::AddTo(std::optional<MatchList>& list, std::shared_ptr<OnlineMatch> match, bool invites) {
    if (!list) list.emplace();
    list->push_back(std::move(match));
    Emit(invites ? ActiveOnlineInvitesChanged : ActiveOnlineMatchesChanged);
}

void OnlineGameHelper::RemoveFrom(std::optional<MatchList>& list, const std::string& id, bool invites) {
    if (!list) return;
    const auto found = std::find_if(list->begin(), list->end(), [&](const auto& m) { return m->Id == id; });
    if (found != list->end()) {
        (*found)->StateChanged = nullptr;
        list->erase(found);
    }
    Emit(invites ? ActiveOnlineInvitesChanged : ActiveOnlineMatchesChanged);
}

// Replaces both lists with new objects, so code that kept an old match must compare ids, not
// pointers. The old ones lose their handlers first, since they may live on elsewhere, for example
// as ActiveMultiplayerMatch.
void OnlineGameHelper::UpdateMatches(const MatchesInfo& info) {
    for (auto* list : {&ActiveOnlineMatches, &ActiveOnlineInvites})
        if (*list)
            for (const auto& match : **list) match->StateChanged = nullptr;
    ActiveOnlineMatches.emplace();
    for (const Match& record : info.Matches) ActiveOnlineMatches->push_back(Make(record, false));
    Emit(ActiveOnlineMatchesChanged);
    ActiveOnlineInvites.emplace();
    for (const Match& record : info.Invites) ActiveOnlineInvites->push_back(Make(record, true));
    Emit(ActiveOnlineInvitesChanged);
}

void OnlineGameHelper::StartMatch(const Logic::GameInfos::GameInfo& info, const std::string& game,
                                  std::function<void(OnlineMatch&)> onSuccess) {
    std::vector<std::int64_t> participants;
    for (const auto& player : info.Players)
        if (player.PlayerType != Logic::GameInfos::PlayerType::Ai) participants.push_back(player.OnlineUserId);
    backend_.CreateMatch(
        participants, info.SerializeText(), game,
        [this, alive = alive_, onSuccess](const Match& record) {
            // The copy of alive_ outlives the helper, whose destructor sets the flag to false, so
            // a late answer stops here before it touches the helper.
            if (!*alive) return;
            slot_.Store(record.Id, record.GameState);
            ActiveMultiplayerMatch = Make(record, false);
            // Listed at once: the other players' moves for it are looked up in the list.
            AddTo(ActiveOnlineMatches, ActiveMultiplayerMatch, false);
            if (onSuccess) onSuccess(*ActiveMultiplayerMatch);
        },
        [](const FailureResult& failure) { Log().warn("online: creating a match failed: {}", failure.FailureReason); });
}

void OnlineGameHelper::JoinOnlineGame(const OnlineMatch& match) {
    const std::string id = match.Id;
    backend_.JoinMatch(
        id,
        [this, alive = alive_, id] {
            if (!*alive || !ActiveOnlineInvites) return;
            const auto found = std::find_if(ActiveOnlineInvites->begin(), ActiveOnlineInvites->end(),
                                            [&](const auto& m) { return m->Id == id; });
            if (found == ActiveOnlineInvites->end()) return;
            // This shared pointer keeps the match alive across its removal from the invitations.
            // Watch has to follow RemoveFrom, which clears StateChanged.
            std::shared_ptr<OnlineMatch> joined = *found;
            RemoveFrom(ActiveOnlineInvites, id, true);
            Watch(*joined);
            AddTo(ActiveOnlineMatches, joined, false);
        },
        [](const FailureResult&) {});
}

void OnlineGameHelper::DismissOnlineInvite(const OnlineMatch& match) {
    const std::string id = match.Id;
    backend_.DeclineMatch(
        id, [this, alive = alive_, id] { if (*alive) RemoveFrom(ActiveOnlineInvites, id, true); },
        [](const FailureResult&) {});
}

void OnlineGameHelper::LeaveOnlineMatch(const OnlineMatch& match) {
    const std::string id = match.Id;
    backend_.LeaveMatch(
        id, [this, alive = alive_, id] { if (*alive) RemoveFrom(ActiveOnlineMatches, id, false); },
        [](const FailureResult&) {});
}

void OnlineGameHelper::ContinueOnlineMatch(const std::shared_ptr<OnlineMatch>& match) {
    ActiveMultiplayerMatch = match;
    // The slot holds a turn the service has not taken: it is newer than the match's state, so it is kept
    // and sent again.
    if (slot_.PendingMatch() == match->Id && slot_.MatchId() == match->Id) {
        Submit(match->Id, slot_.Game());
    } else {
        slot_.Store(match->Id, match->FullGame);
    }
    slot_.Load();
}

void OnlineGameHelper::AddInvite(const std::string& matchId) {
    backend_.GetMatch(
        matchId,
        [this, alive = alive_](const Match& record) {
            if (*alive) AddTo(ActiveOnlineInvites, Make(record, true), true);
        },
        [](const FailureResult&) {});
}

// Reports its progress through the match's state. The callbacks hold the shared pointer, so the
// match stays valid even if it leaves the lists meanwhile. On failure onSuccess is not called and
// FailureReason holds the reason.
void OnlineGameHelper::RetrieveFullInfo(const std::shared_ptr<OnlineMatch>& match, std::function<void()> onSuccess) {
    match->FailureReason.reset();
    match->SetState(OnlineMatchState::RetrievingFullInfo);
    backend_.GetMatch(
        match->Id,
        [match, onSuccess](const Match& record) {
            // The game is set before the state, because SetState calls the handler, which then
            // finds the new text.
            match->SetGame(record.GameState);
            match->SetState(OnlineMatchState::FullInfo);
            if (onSuccess) onSuccess();
        },
        [match](const FailureResult& failure) {
            match->FailureReason = failure.FailureReason;
            match->SetState(OnlineMatchState::FailedToRetrieveFullInfo);
        });
}

// Fetches a listed match after a move made elsewhere. If it is not the match being played, the
// player gets a notification with the mover's name, empty when the description does not list them.
// Otherwise the slot takes the new text and NewMoveAvailable tells the rules.
void OnlineGameHelper::UpdateMatch(const std::string& matchId, std::int64_t updateByMoveFrom) {
    if (!ActiveOnlineMatches) return;
    const auto found = std::find_if(ActiveOnlineMatches->begin(), ActiveOnlineMatches->end(),
                                    [&](const auto& m) { return m->Id == matchId; });
    if (found == ActiveOnlineMatches->end()) return;
    std::shared_ptr<OnlineMatch> match = *found;
    RetrieveFullInfo(match, [this, alive = alive_, match, updateByMoveFrom] {
        if (!*alive) return;
        if (!ActiveMultiplayerMatch || ActiveMultiplayerMatch->Id != match->Id) {
            std::string name;
            for (const auto& player : match->BaseInfo.Players)
                if (player.OnlineUserId == updateByMoveFrom) {
                    name = player.Name;
                    break;
                }
            if (slot_.Notify) slot_.Notify(OnlineMatchNotification::NewMove, name);
            return;
        }
        // Only the online slot, and only while it holds this very match.
        if (slot_.MatchId() != match->Id) return;
        slot_.Store(match->Id, match->FullGame);
        // After UpdateMatches has rebuilt the list, the active match can be a different object
        // with the same id, so it takes the text as well.
        ActiveMultiplayerMatch->SetGame(match->FullGame);
        ActiveMultiplayerMatch->NewMoveAvailable = true;
    });
}

void OnlineGameHelper::SyncGame() {
    if (!ActiveMultiplayerMatch) return;
    PostMove(slot_.SerializeRunningGame());
}

void OnlineGameHelper::PostMove(const std::string& game) {
    if (!ActiveMultiplayerMatch) return;
    Submit(ActiveMultiplayerMatch->Id, game);
}

// Sends one turn and settles the outcome. Taken, it clears the mark and updates the matches;
// refused, it clears the mark; not delivered, it keeps the mark and schedules a retry for Tick. If
// the slot holds another match, the turn is sent but not kept.
void OnlineGameHelper::Submit(const std::string& matchId, const std::string& game) {
    // The turn is kept with the online slot until the service has taken it.
    if (slot_.MatchId() == matchId) {
        slot_.Store(matchId, game);
        slot_.SetPending(matchId);
    }
    // Set before the call, because the backend can report a failure at once, inside SubmitTurn.
    // Set afterwards, the flag would stay true and Tick would send nothing more.
    submitting_ = true;
    backend_.SubmitTurn(
        matchId, game,
        [this, alive = alive_, matchId, game] {
            if (!*alive) return;
            submitting_ = false;
            backoff_ = 0;
            if (slot_.PendingMatch() == matchId) slot_.SetPending(std::nullopt);
            for (const auto& match : {ActiveMultiplayerMatch}) {
                if (match && match->Id == matchId) {
                    match->SetGame(game);
                    // The match's state does not change here, so SetState would stay silent; the
                    // handler is called directly to announce the new game.
                    if (match->StateChanged) match->StateChanged(*match);
                }
            }
            if (ActiveOnlineMatches)
                for (const auto& match : *ActiveOnlineMatches)
                    if (match->Id == matchId && match != ActiveMultiplayerMatch) match->SetGame(game);
        },
        [this, alive = alive_, matchId](const FailureResult& failure) {
            if (!*alive) return;
            submitting_ = false;
            Log().warn("online: the turn of match {} was not taken: {}", matchId, failure.FailureReason);
            // A refusal of the service is final (the turn is not this device's to give); only a turn that did
            // not reach it is kept and sent again.
            if (IsRefusal(failure.FailureReason)) {
                if (slot_.PendingMatch() == matchId) slot_.SetPending(std::nullopt);
                return;
            }
            // backoff_ is 0 until a turn fails and again after one is taken, so the player is
            // notified once per series of failures. With now_ at 100, the first failure allows a
            // retry from 102; if that fails at 102, the next is due at 106.
            const bool first = backoff_ == 0;
            backoff_ = first ? FirstRetrySeconds : std::min(backoff_ * 2, LongestRetrySeconds);
            nextRetry_ = now_ + backoff_;
            if (first && slot_.Notify) slot_.Notify(OnlineMatchNotification::TurnPending, "");
        });
}

// The mark counts only while the slot holds that same match, as Game() would otherwise be another
// match's text. has_value is needed because two empty optionals compare equal.
bool OnlineGameHelper::HasPendingTurn() const {
    const auto pending = slot_.PendingMatch();
    return pending.has_value() && slot_.MatchId() == pending;
}

// Expects a clock in seconds. now_ is stored before the early returns, because Submit's failure
// handler computes the next attempt from it.
void OnlineGameHelper::Tick(double now) {
    now_ = now;
    if (submitting_ || now < nextRetry_ || backend_.GetCloudState() != CloudState::Available) return;
    if (!HasPendingTurn()) return;
    Submit(*slot_.PendingMatch(), slot_.Game());
}

std::optional<std::int64_t> OnlineGameHelper::SignedInOnlineId() const {
    const GamerInfo* info = const_cast<OnlineBackend&>(backend_).Info();
    if (info == nullptr) return std::nullopt;
    return info->OnlineId;
}

}  // namespace Tremvoll::Kestrune::Online
