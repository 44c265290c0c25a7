// An online match as the service keeps it: the whole saved game as its state, the game description as
// metadata, the players taking part and the players invited but not yet joined.
#pragma once
#include <string>
#include <vector>
#include "core/DataContainer.h"
#include "core/DateTime.h"
#include "online/User.h"

namespace Tremvoll::Kestrune::Online {

struct Match {
    std::string Id;
    User Creator;
    std::string GameState;
    std::vector<User> Participants;
    std::vector<User> Invited;
    DateTime CreateAt;
    DateTime UpdatedAt;
    std::string Metadata;

    DataContainer Serialize() const;
    void Deserialize(const DataContainer& values);
    friend bool operator==(const Match&, const Match&) = default;
};

}  // namespace Tremvoll::Kestrune::Online
