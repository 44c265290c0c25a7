// The matches a player takes part in and the invitations waiting for them.
#pragma once
#include <vector>
#include "core/DataContainer.h"
#include "online/Match.h"

namespace Tremvoll::Kestrune::Online {

struct MatchesInfo {
    std::vector<Match> Matches;
    std::vector<Match> Invites;

    DataContainer Serialize() const;
    void Deserialize(const DataContainer& values);
    friend bool operator==(const MatchesInfo&, const MatchesInfo&) = default;
};

}  // namespace Tremvoll::Kestrune::Online
