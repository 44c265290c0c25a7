// How calls, answers and pushed events travel between the game and its backend service, and the sizes the
// service accepts. A call is a POST of {"Args": [...]} to CallPath + route with the session token in the
// Authorization header; the answer is {"Result": ...}, or {"ErrorCode": ..., "Message": ...} with an error
// status. Pushed events arrive over a WebSocket whose first message from the game is {"Token": ...}.
#pragma once
#include <cstddef>
#include <string_view>

namespace Tremvoll::Kestrune::Online::BackendProtocol {

inline constexpr std::string_view CallPath = "/v1/call/";
// Creates a guest account and its session: {"Token", "UserId"}.
inline constexpr std::string_view GuestPath = "/v1/auth/guest";
// Ends the calling session.
inline constexpr std::string_view LogoutPath = "/v1/auth/logout";
// {"PushPort"}: where the WebSocket of pushed events listens.
inline constexpr std::string_view InfoPath = "/v1/info";

inline constexpr std::string_view AuthorizationHeader = "Authorization";
inline constexpr std::string_view BearerPrefix = "Bearer ";

inline constexpr std::string_view ArgsKey = "Args";
inline constexpr std::string_view ResultKey = "Result";
inline constexpr std::string_view TokenKey = "Token";
inline constexpr std::string_view UserIdKey = "UserId";
inline constexpr std::string_view PushPortKey = "PushPort";
inline constexpr std::string_view ErrorCodeKey = "ErrorCode";
inline constexpr std::string_view MessageKey = "Message";
inline constexpr std::string_view EventIdKey = "EventId";
inline constexpr std::string_view PayloadKey = "Payload";
inline constexpr std::string_view ReadyKey = "Ready";

// A Huge game at its end takes about 160 KB: it fits six times over.
inline constexpr std::size_t MaxGameStateBytes = 1024 * 1024;
inline constexpr std::size_t MaxMetadataBytes = 64 * 1024;
// The private statistics hold whole save slots with their rewind backups.
inline constexpr std::size_t MaxStatsBytes = 8 * 1024 * 1024;
inline constexpr std::size_t MaxStatsKeys = 64;
inline constexpr std::size_t MaxStatsKeyBytes = 128;
inline constexpr std::size_t MaxRequestBytes = 32 * 1024 * 1024;
// Texts that are no game state: e-mail addresses, passwords, codes, names, search terms.
inline constexpr std::size_t MaxShortTextBytes = 1024;
// Six seats: the creator and five invited players.
inline constexpr std::size_t MaxMatchPlayers = 6;
inline constexpr std::size_t MaxPushMessageBytes = 4096;

}  // namespace Tremvoll::Kestrune::Online::BackendProtocol
