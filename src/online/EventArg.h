// The payload keys of pushed events; ids travel as the decimal text of 64-bit integers.
#pragma once
#include <string_view>

namespace Tremvoll::Kestrune::Online::EventArg {

inline constexpr std::string_view PlayerId = "player.id";
inline constexpr std::string_view PlayerDisplayName = "player.name";
inline constexpr std::string_view RequesterId = "requester.id";
inline constexpr std::string_view RequesterDisplayName = "requester.name";
inline constexpr std::string_view ReceiverId = "receiver.id";
inline constexpr std::string_view ReceiverDisplayName = "receiver.name";
inline constexpr std::string_view FriendId = "friend.id";
inline constexpr std::string_view FriendDisplayName = "friend.name";
inline constexpr std::string_view MatchId = "match.id";
inline constexpr std::string_view InviterId = "inviter.id";
inline constexpr std::string_view InviterDisplayName = "inviter.name";

}  // namespace Tremvoll::Kestrune::Online::EventArg
