/*
 * Writes the four lists under their own keys and reads them back through ReadListOrEmpty, which
 * builds the element type named at each call.
 */
#include "online/FriendsInfo.h"
#include "online/RecordLists.h"

namespace Tremvoll::Kestrune::Online {

DataContainer FriendsInfo::Serialize() const {
    return DataContainer{{"Friends", Friends},
                         {"FriendRequestsReceived", FriendRequestsReceived},
                         {"FriendRequestsSent", FriendRequestsSent},
                         {"Blocked", Blocked}};
}

// Replaces all four lists, so nothing of an earlier reading remains.
void FriendsInfo::Deserialize(const DataContainer& values) {
    Friends = ReadListOrEmpty<Friend>(values, "Friends");
    FriendRequestsReceived = ReadListOrEmpty<FriendRequest>(values, "FriendRequestsReceived");
    FriendRequestsSent = ReadListOrEmpty<FriendRequest>(values, "FriendRequestsSent");
    Blocked = ReadListOrEmpty<BlockedUser>(values, "Blocked");
}

}  // namespace Tremvoll::Kestrune::Online
