// A friend of the signed-in player, or a player found by a search (then without a date).
#pragma once
#include <cstdint>
#include <string>
#include "core/DataContainer.h"
#include "core/DateTime.h"

namespace Tremvoll::Kestrune::Online {

struct Friend {
    std::int64_t Id = 0;
    std::string DisplayName;
    DateTime Since;

    DataContainer Serialize() const;
    void Deserialize(const DataContainer& values);
    friend bool operator==(const Friend&, const Friend&) = default;
};

}  // namespace Tremvoll::Kestrune::Online
