// The ids of the events the service pushes to a signed-in player when another player acts.
#pragma once
#include <array>
#include <string_view>

namespace Tremvoll::Kestrune::Online::EventId {

// These texts arrive as the EventId of a pushed message and are passed on unchanged to the push
// handler, so they have to equal the service's spelling exactly.
inline constexpr std::string_view FriendRequestNew = "friend.request.new";
inline constexpr std::string_view FriendRequestAccepted = "friend.request.accepted";
inline constexpr std::string_view FriendRequestDeclined = "friend.request.declined";
inline constexpr std::string_view FriendRequestRevoked = "friend.request.revoked";
inline constexpr std::string_view FriendRemoved = "friend.removed";
// Ids are grouped by prefix, here match. and above friend., but they are plain texts and nothing
// here splits them.
inline constexpr std::string_view MatchInvite = "match.invite";
inline constexpr std::string_view MatchJoined = "match.joined";
inline constexpr std::string_view MatchDeclined = "match.declined";
inline constexpr std::string_view MatchMove = "match.move";
inline constexpr std::string_view MatchLeft = "match.left";

// The size is written out, so a new id needs its entry here and a larger number. An entry too many
// does not compile; a number too large compiles and leaves an empty id at the end.
inline constexpr std::array<std::string_view, 10> All{FriendRequestNew,
                                                      FriendRequestAccepted,
                                                      FriendRequestDeclined,
                                                      FriendRequestRevoked,
                                                      FriendRemoved,
                                                      MatchInvite,
                                                      MatchJoined,
                                                      MatchDeclined,
                                                      MatchMove,
                                                      MatchLeft};

}  // namespace Tremvoll::Kestrune::Online::EventId
