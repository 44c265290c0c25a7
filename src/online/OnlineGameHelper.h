// The player's online matches and invitations, the match being played, and the hand-over of turns: a
// submitted turn that fails stays pending with the online slot and is sent again until the service takes it.
// Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "online/Match.h"
#include "online/MatchesInfo.h"
#include "online/OnlineBackend.h"
#include "rules/ExtendedGameInfo.h"
#include "rules/GameInfo.h"
#include "rules/OnlineHooks.h"

namespace Tremvoll::Kestrune::Online {

enum class OnlineMatchState { BaseInfo = 0, RetrievingFullInfo = 1, FullInfo = 2, FailedToRetrieveFullInfo = 3 };

class OnlineMatch {
  public:
    explicit OnlineMatch(const Match& match);

    std::string Id;
    Logic::GameInfos::GameInfo BaseInfo;
    Logic::GameInfos::ExtendedGameInfo FullInfo;
    std::string FullGame;
    std::optional<std::string> FailureReason;
    bool NewMoveAvailable = false;

    OnlineMatchState State() const { return state_; }
    void SetState(OnlineMatchState state);
    std::function<void(OnlineMatch&)> StateChanged;

    bool IsPlayerTurn(const GamerInfo* info) const;
    bool IsUnknownVersion() const;
    // Takes the game text as the match's state.
    void SetGame(std::string game);

    friend bool operator==(const OnlineMatch& a, const OnlineMatch& b) { return a.Id == b.Id; }

  private:
    OnlineMatchState state_ = OnlineMatchState::BaseInfo;
};

// Where the game of the active online match is kept: the online slot, its match id and the pending mark.
struct OnlineSlot {
    std::function<std::optional<std::string>()> MatchId;
    // Stores the game as the online slot's text under the match id.
    std::function<void(const std::string& matchId, const std::string& game)> Store;
    // Loads the online slot into the game scene.
    std::function<void()> Load;
    // The match whose last turn the service has not taken yet, and setting or clearing that mark.
    std::function<std::optional<std::string>()> PendingMatch;
    std::function<void(const std::optional<std::string>& matchId)> SetPending;
    std::function<std::string()> Game;
    // The running game's text.
    std::function<std::string()> SerializeRunningGame;
    // A notification: text id and its one name.
    std::function<void(int textId, const std::string& name)> Notify;
};

namespace OnlineMatchNotification {
inline constexpr int NewMove = 30000;
// A turn the service has not taken yet; it is sent again.
inline constexpr int TurnPending = 32035;
}  // namespace OnlineMatchNotification

class OnlineGameHelper final : public OnlineHooks {
  public:
    using MatchList = std::vector<std::shared_ptr<OnlineMatch>>;

    OnlineGameHelper(OnlineBackend& backend, OnlineSlot slot);
    ~OnlineGameHelper() override { *alive_ = false; }

    std::shared_ptr<OnlineMatch> ActiveMultiplayerMatch;
    std::optional<MatchList> ActiveOnlineMatches;
    std::optional<MatchList> ActiveOnlineInvites;
    std::vector<std::function<void()>> ActiveOnlineMatchesChanged;
    std::vector<std::function<void()>> ActiveOnlineInvitesChanged;
    std::vector<std::function<void(OnlineMatch&)>> ActiveOnlineMatchChanged;

    void UpdateMatches(const MatchesInfo& info);
    // Creates the match of the game description: the seats that are no computer players take part.
    void StartMatch(const Logic::GameInfos::GameInfo& info, const std::string& game,
                    std::function<void(OnlineMatch&)> onSuccess);
    void JoinOnlineGame(const OnlineMatch& match);
    void DismissOnlineInvite(const OnlineMatch& match);
    void LeaveOnlineMatch(const OnlineMatch& match);
    // Plays the match: its game goes into the online slot and loads; a turn still pending is sent again.
    void ContinueOnlineMatch(const std::shared_ptr<OnlineMatch>& match);
    void AddInvite(const std::string& matchId);
    void UpdateMatch(const std::string& matchId, std::int64_t updateByMoveFrom);
    void RetrieveFullInfo(const std::shared_ptr<OnlineMatch>& match, std::function<void()> onSuccess);
    // Submits the game as the active match's next state.
    void PostMove(const std::string& game);

    // Called on every way out of the game scene.
    void LeaveGameScene() override { ActiveMultiplayerMatch.reset(); }
    // Sends a pending turn again when it is due (with backoff) and the service is reachable.
    void Tick(double now);
    bool HasPendingTurn() const;

    // The rules' view.
    std::optional<std::int64_t> SignedInOnlineId() const override;
    bool HasActiveMultiplayerMatch() const override { return ActiveMultiplayerMatch != nullptr; }
    bool NewMoveAvailable() const override { return ActiveMultiplayerMatch && ActiveMultiplayerMatch->NewMoveAvailable; }
    void ClearNewMoveAvailable() override {
        if (ActiveMultiplayerMatch) ActiveMultiplayerMatch->NewMoveAvailable = false;
    }
    void SyncGame() override;

  private:
    void Submit(const std::string& matchId, const std::string& game);
    void Emit(const std::vector<std::function<void()>>& handlers);
    void AddTo(std::optional<MatchList>& list, std::shared_ptr<OnlineMatch> match, bool invites);
    void RemoveFrom(std::optional<MatchList>& list, const std::string& id, bool invites);
    std::shared_ptr<OnlineMatch> Make(const Match& record, bool invites);
    void Watch(OnlineMatch& match);

    OnlineBackend& backend_;
    OnlineSlot slot_;
    bool submitting_ = false;
    double now_ = 0;
    double nextRetry_ = 0;
    double backoff_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Tremvoll::Kestrune::Online
