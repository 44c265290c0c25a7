// Everything the game reads about the signed-in player at start-up and after a login: the profile, the
// matches and invitations, the friend lists and the private statistics.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include "core/DataContainer.h"
#include "online/FriendsInfo.h"
#include "online/MatchesInfo.h"

namespace Tremvoll::Kestrune::Online {

struct UserInfo {
    std::int64_t Id = 0;
    std::string DisplayName;
    MatchesInfo Matches;
    FriendsInfo Friends;
    std::map<std::string, std::string> Stats;

    DataContainer Serialize() const;
    void Deserialize(const DataContainer& values);
    friend bool operator==(const UserInfo&, const UserInfo&) = default;
};

}  // namespace Tremvoll::Kestrune::Online
