// A player the signed-in player has blocked: no friend requests either way.
#pragma once
#include <cstdint>
#include <string>
#include "core/DataContainer.h"
#include "core/DateTime.h"

namespace Tremvoll::Kestrune::Online {

struct BlockedUser {
    std::int64_t Id = 0;
    std::string DisplayName;
    DateTime Since;

    DataContainer Serialize() const;
    void Deserialize(const DataContainer& values);
    friend bool operator==(const BlockedUser&, const BlockedUser&) = default;
};

}  // namespace Tremvoll::Kestrune::Online
