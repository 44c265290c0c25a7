// The signed-in player's friends, their pending requests both ways and the players they blocked.
#pragma once
#include <vector>
#include "core/DataContainer.h"
#include "online/BlockedUser.h"
#include "online/Friend.h"
#include "online/FriendRequest.h"

namespace Tremvoll::Kestrune::Online {

struct FriendsInfo {
    std::vector<Friend> Friends;
    std::vector<FriendRequest> FriendRequestsReceived;
    std::vector<FriendRequest> FriendRequestsSent;
    std::vector<BlockedUser> Blocked;

    DataContainer Serialize() const;
    void Deserialize(const DataContainer& values);
    friend bool operator==(const FriendsInfo&, const FriendsInfo&) = default;
};

}  // namespace Tremvoll::Kestrune::Online
