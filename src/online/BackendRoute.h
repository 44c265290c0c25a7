// The routes of the game's backend service: each call names its route and passes its arguments as an
// ordered list, without names. The game and the service both read this table, so they cannot disagree on
// an argument's place or kind.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace Tremvoll::Kestrune::Online {

enum class BackendArgKind { Text = 0, Long = 1, LongList = 2, TextMap = 3 };

enum class BackendResultKind {
    Empty = 0,
    Match = 1,
    MatchesInfo = 2,
    FriendList = 3,
    FriendsInfo = 4,
    UserInfo = 5,
    TextMap = 6,
};

struct BackendRoute {
    std::string_view Name;
    std::array<BackendArgKind, 4> ArgStore{};
    std::size_t ArgCount = 0;
    BackendResultKind Result = BackendResultKind::Empty;
    // Callable without a session: the login itself.
    bool Public = false;

    std::span<const BackendArgKind> Args() const { return {ArgStore.data(), ArgCount}; }
};

namespace BackendRoutes {

inline constexpr std::string_view CreateMatch = "CreateMatch";
inline constexpr std::string_view JoinMatch = "JoinMatch";
inline constexpr std::string_view LeaveMatch = "LeaveMatch";
inline constexpr std::string_view DeclineMatch = "DeclineMatch";
inline constexpr std::string_view SubmitTurn = "SubmitTurn";
inline constexpr std::string_view GetMatch = "GetMatch";
inline constexpr std::string_view GetMatchesInfo = "GetMatchesInfo";
inline constexpr std::string_view FindFriend = "FindFriend";
inline constexpr std::string_view SendFriendRequest = "SendFriendRequest";
inline constexpr std::string_view RevokeFriendRequest = "RevokeFriendRequest";
inline constexpr std::string_view AcceptFriendRequest = "AcceptFriendRequest";
inline constexpr std::string_view DeclineFriendRequest = "DeclineFriendRequest";
inline constexpr std::string_view BlockUser = "BlockUser";
inline constexpr std::string_view UnblockUser = "UnblockUser";
inline constexpr std::string_view RemoveFriend = "RemoveFriend";
inline constexpr std::string_view GetFriendsInfo = "GetFriendsInfo";
inline constexpr std::string_view ChangeDisplayName = "ChangeDisplayName";
inline constexpr std::string_view GetUserInfo = "GetUserInfo";
inline constexpr std::string_view Register = "Register";
inline constexpr std::string_view Login = "Login";
inline constexpr std::string_view TriggerEmailChange = "TriggerEmailChange";
inline constexpr std::string_view CompleteEmailChange = "CompleteEmailChange";
inline constexpr std::string_view TriggerPasswordChange = "TriggerPasswordChange";
inline constexpr std::string_view CompletePasswordChange = "CompletePasswordChange";
inline constexpr std::string_view GetUserStats = "GetUserStats";
// The player's private statistics (the cloud copy of progress) are written through the same service.
inline constexpr std::string_view WriteUserStats = "WriteUserStats";

// Every route in a fixed order.
std::span<const BackendRoute> All();
// The route of that exact name, or nothing.
const BackendRoute* Find(std::string_view name);

}  // namespace BackendRoutes

}  // namespace Tremvoll::Kestrune::Online
