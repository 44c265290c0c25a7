// What a computer player has set aside in its current turn for plans that become affordable in a few rounds.
#pragma once

#include <vector>

#include "ai/PlannerId.h"
#include "board/ResourcesAmount.h"

namespace Tremvoll::Kestrune::Logic::Ai {

struct LockedResources {
    ResourcesAmount Amount{};
    // In the order of locking; a planner may stand more than once.
    std::vector<PlannerId> Planners;
};

}  // namespace Tremvoll::Kestrune::Logic::Ai
