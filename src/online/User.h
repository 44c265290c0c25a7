// A player as other players see them: the user id and the display name.
#pragma once
#include <cstdint>
#include <string>
#include "core/DataContainer.h"

namespace Tremvoll::Kestrune::Online {

struct User {
    std::int64_t Id = 0;
    std::string DisplayName;

    DataContainer Serialize() const;
    void Deserialize(const DataContainer& values);
    friend bool operator==(const User&, const User&) = default;
};

}  // namespace Tremvoll::Kestrune::Online
