// One proposal of a planner: what to act on and in how many rounds the player can afford it.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "core/ids/ActionId.h"
#include "rules/ActionInfo.h"

namespace Tremvoll::Kestrune::Logic {
class TileInfo;
}

namespace Tremvoll::Kestrune::Logic::Ai {

class Planner;

// The action a plan posts, with its parameters.
struct PlannedAction {
    Actions::ActionId Action = Actions::ActionId::EndTurn;
    Actions::ActionInfo Info;
};

class Plan {
  public:
    // Also the rounds of a plan that proposes nothing.
    static constexpr std::int32_t Never = std::numeric_limits<std::int32_t>::max();

    virtual ~Plan() = default;

    // None in a plan that proposes nothing.
    Logic::Ai::Planner* Planner = nullptr;
    TileInfo* Target = nullptr;
    std::int32_t InRounds = Never;

    bool ProposesNothing() const { return Planner == nullptr || InRounds == Never; }
    // What the planner posts for this plan; none when it cannot carry the plan out.
    std::optional<PlannedAction> Execute();
};

}  // namespace Tremvoll::Kestrune::Logic::Ai
