// The game's link to its backend service: the session (a guest at first start, an e-mail account after a
// login), the signed-in player's profile and friend lists, the account and friend operations, and pushed
// events. Every operation ends in exactly one of its callbacks; failures it finds itself are reported at once.
// Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "online/BackendClient.h"
#include "online/Friend.h"
#include "online/FriendRequest.h"
#include "online/FriendsInfo.h"
#include "online/Match.h"
#include "online/MatchesInfo.h"
#include "online/UserInfo.h"

namespace Tremvoll::Kestrune::Online {

enum class CloudState { Unavailable = 0, Available = 1 };
enum class AccountState { Unavailable = 0, LoggingIn = 1, Available = 2 };
enum class LoginType { Anonymous = 0, Email = 1, Unknown = 2 };

struct GamerInfo {
    std::string Email;
    std::vector<Friend> Friends;
    std::vector<FriendRequest> FriendRequestsReceived;
    std::vector<FriendRequest> FriendRequestsSent;
    std::string DisplayName;
    LoginType Type = LoginType::Unknown;
    std::int64_t OnlineId = 0;
};

struct FailureResult {
    std::string FailureReason;
};

// Text ids of the notifications pushed events raise.
namespace OnlineNotification {
inline constexpr int NewFriendRequest = 30005;
inline constexpr int FriendAdded = 32025;
inline constexpr int FriendRemoved = 32030;
inline constexpr int Invited = 32000;
inline constexpr int Joined = 32015;
inline constexpr int Left = 32020;
}  // namespace OnlineNotification

// What the backend needs of the rest of the game; every member may stay empty.
struct OnlineEnvironment {
    // The session remembered on this device between runs: its token and the e-mail it is signed in with.
    std::function<std::pair<std::string, std::string>()> LoadSession;
    std::function<void(const std::string& token, const std::string& email)> SaveSession;
    // The word-list filter that typed names pass before they are sent.
    std::function<std::string(const std::string&)> Sanitize;
    // A notification with its text id and the one display name it shows.
    std::function<void(int textId, const std::string& name)> Notify;
    // The match tracking: the lists after a profile read, an invitation and a pushed move.
    std::function<void(const MatchesInfo&)> UpdateMatches;
    std::function<void(const std::string& matchId)> AddInvite;
    std::function<void(const std::string& matchId, std::int64_t playerId)> UpdateMatch;
    // "now" for the dates of pushed records.
    std::function<DateTime()> Now;
};

class OnlineBackend {
  public:
    using Done = std::function<void()>;
    using Failed = std::function<void(const FailureResult&)>;

    // `enabled` is the EnableOnline flag: off, Start() does nothing at all.
    OnlineBackend(bool enabled, BackendClientFactory factory, OnlineEnvironment environment = {});
    ~OnlineBackend();

    void Start();

    CloudState GetCloudState() const { return cloudState_; }
    AccountState GetAccountState() const { return accountState_; }
    // The signed-in player's profile; none before the first read and after a logout.
    GamerInfo* Info() { return info_ ? &*info_ : nullptr; }
    bool HasNewFriend() const { return false; }
    // The client of the current session; null before start-up and with online play off.
    BackendClient* Service() { return service_.get(); }

    // Raised only when the value changes.
    std::vector<std::function<void()>> CloudStateChanged;
    std::vector<std::function<void()>> AccountStateChanged;
    std::vector<std::function<void()>> InfoUpdated;

    void ChangeDisplayName(const std::string& newDisplayName, Done onSuccess, Failed onFailure);
    void Register(const std::string& email, const std::string& password, Done onSuccess, Failed onFailure);
    void Login(const std::string& email, const std::string& password, Done onSuccess, Failed onFailure);
    void Logout(Done onSuccess, Failed onFailure);
    void SendResetPasswordEmail(const std::string& email, Done onSuccess, Failed onFailure);
    void ResetPassword(const std::string& code, const std::string& newPassword, Done onSuccess, Failed onFailure);
    void SendEmailChangeEmail(const std::string& newEmail, Done onSuccess, Failed onFailure);
    void ChangeEmail(const std::string& code, const std::string& password, Done onSuccess, Failed onFailure);
    void FindFriend(const std::string& searchTerm, std::function<void(std::optional<Friend>)> onSuccess,
                    Failed onFailure);
    void SendFriendRequest(const Friend& target, Done onSuccess, Failed onFailure);
    void AcceptFriendRequest(const FriendRequest& request, Done onSuccess, Failed onFailure);
    void DeclineFriendRequest(const FriendRequest& request, Done onSuccess, Failed onFailure);
    void RevokeFriendRequest(const FriendRequest& request, Done onSuccess, Failed onFailure);
    void BlockUser(std::int64_t userId, Done onSuccess, Failed onFailure);
    void RemoveFriend(const Friend& target, Done onSuccess, Failed onFailure);
    void GetFriends(std::function<void(FriendsInfo)> onSuccess, Failed onFailure);

    void CreateMatch(const std::vector<std::int64_t>& participants, const std::string& metadata,
                     const std::string& initialGame, std::function<void(Match)> onSuccess, Failed onFailure);
    void SubmitTurn(const std::string& matchId, const std::string& game, Done onSuccess, Failed onFailure);
    void JoinMatch(const std::string& matchId, Done onSuccess, Failed onFailure);
    void DeclineMatch(const std::string& matchId, Done onSuccess, Failed onFailure);
    void LeaveMatch(const std::string& matchId, Done onSuccess, Failed onFailure);
    void GetMatch(const std::string& matchId, std::function<void(Match)> onSuccess, Failed onFailure);
    void GetMatches(std::function<void(MatchesInfo)> onSuccess, Failed onFailure);

    // The private statistics of the signed-in player: the cloud copy of progress.
    void WriteData(const std::map<std::string, std::string>& values, Done onSuccess, Failed onFailure);
    void ReadData(std::function<void(std::map<std::string, std::string>)> onSuccess, Failed onFailure);
    void ReadData(const std::string& key, std::function<void(std::string)> onSuccess, Failed onFailure);

    // A pushed event, as the session's client hands it over.
    void HandleEvent(const std::string& eventId, const EventArgDictionary& args);

  private:
    void SetCloudState(CloudState state);
    void SetAccountState(AccountState state);
    // Makes the client of a new session and opens it; `then` runs once it is open.
    void OpenSession(const std::string& token, std::function<void()> then, Failed onFailure);
    void ReadProfile(Done onSuccess, Failed onFailure);
    void StoreGamer(const UserInfo& info);
    void CallRoute(std::string_view route, DataList args, std::function<void(const DataValue&)> onSuccess,
                   Failed onFailure);
    void Simple(std::string_view route, DataList args, Done onSuccess, Failed onFailure);
    bool Emit(const std::vector<std::function<void()>>& handlers);
    DateTime Now() const;

    bool enabled_;
    BackendClientFactory factory_;
    OnlineEnvironment environment_;
    std::unique_ptr<BackendClient> service_;
    // The session being opened, and the one it replaced until the new one has read its profile.
    std::unique_ptr<BackendClient> pending_;
    std::unique_ptr<BackendClient> previous_;
    std::string token_;
    std::string email_;
    std::optional<GamerInfo> info_;
    CloudState cloudState_ = CloudState::Unavailable;
    AccountState accountState_ = AccountState::Unavailable;
    // Outlives nothing of this: callbacks of a session's client check it before touching this object.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Tremvoll::Kestrune::Online
