// The failure codes a failed call of the backend service carries as its error code.
#pragma once
#include <string_view>

namespace Tremvoll::Kestrune::Online::BackendExceptionReason {

// The text is what has to match: a failed call's code arrives as the string the service sent and
// is compared by content. A constant may be renamed freely, but changing its text breaks the match
// with the service.
inline constexpr std::string_view Unspecified = "UNSPECIFIED";
// The text ends in the plural FRIENDS while the constant's name is singular, so compare against
// the constant instead of deriving the text from its name.
inline constexpr std::string_view FriendRequestAlreadyFriend = "FRIEND_REQUEST_ALREADY_FRIENDS";
// Sent and received are separate codes: this one is for a request already on its way from the
// player, the next for one already waiting from the other side.
inline constexpr std::string_view FriendRequestAlreadySent = "FRIEND_REQUEST_ALREADY_SENT";
inline constexpr std::string_view FriendRequestAlreadyReceived = "FRIEND_REQUEST_ALREADY_RECEIVED";
inline constexpr std::string_view FriendRequestBlocked = "FRIEND_REQUEST_BLOCKED";
inline constexpr std::string_view FriendRequestCannotFriendSelf = "FRIEND_REQUEST_CANNOT_FRIEND_SELF";
inline constexpr std::string_view FriendRequestCouldNotRemove = "FRIEND_REQUEST_COULD_NOT_REMOVE";
inline constexpr std::string_view FriendRequestInvalidUser = "FRIEND_REQUEST_INVALID_USER";
inline constexpr std::string_view FriendRequestNoRequest = "FRIEND_REQUEST_NO_REQUEST";
inline constexpr std::string_view FriendRequestUnexpectedError = "FRIEND_REQUEST_UNEXPECTED_ERROR";
inline constexpr std::string_view FriendSearchTermIllegal = "FRIEND_SEARCH_TERM_ILLEGAL";
inline constexpr std::string_view FriendNotFound = "FRIEND_NOT_FOUND";
inline constexpr std::string_view FriendCouldNotRemove = "FRIEND_COULD_NOT_REMOVE";
inline constexpr std::string_view FriendUnexpectedError = "FRIEND_UNEXPECTED_ERROR";
// The match codes share the MATCH_ prefix, but code should compare whole texts, since a prefix
// says nothing of which failure it was.
inline constexpr std::string_view MatchNotFound = "MATCH_NOT_FOUND";
inline constexpr std::string_view MatchGameStateChangeFailed = "MATCH_GAME_STATE_CHANGE_FAILED";
inline constexpr std::string_view MatchNotInvited = "MATCH_NOT_INVITED";
inline constexpr std::string_view MatchNotParticipating = "MATCH_NOT_PARTICIPATING";
inline constexpr std::string_view NameAlreadyInUse = "NAME_ALREADY_IN_USE";
inline constexpr std::string_view NameIdentical = "NAME_IDENTICAL";
inline constexpr std::string_view NameIllegal = "NAME_ILLEGAL";
inline constexpr std::string_view AccountEmailAlreadyInUse = "ACCOUNT_EMAIL_ALREADY_IN_USE";
inline constexpr std::string_view AccountCredentialsIllegal = "ACCOUNT_CREDENTIALS_ILLEGAL";
// The authentication service's own codes.
inline constexpr std::string_view BuiltInAccountCredentialsInvalid = "InvalidCredentialsError";
// Mixed case and without a prefix, unlike the codes above, so changing the case of a code before
// comparing it would lose the match.
inline constexpr std::string_view BuiltInAccountNotFound = "AccountNotFoundError";
inline constexpr std::string_view BuiltInNoInvite = "NoInviteError";

}  // namespace Tremvoll::Kestrune::Online::BackendExceptionReason
