// A pending friend request; `Id` is the other side: the sender for a received request, the receiver for a
// sent one.
#pragma once
#include <cstdint>
#include <string>
#include "core/DataContainer.h"
#include "core/DateTime.h"

namespace Tremvoll::Kestrune::Online {

struct FriendRequest {
    std::int64_t Id = 0;
    std::string DisplayName;
    DateTime RequestedAt;

    DataContainer Serialize() const;
    void Deserialize(const DataContainer& values);
    friend bool operator==(const FriendRequest&, const FriendRequest&) = default;
};

}  // namespace Tremvoll::Kestrune::Online
