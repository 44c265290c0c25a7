// Which actions a tile offers to a player, and which of those can be taken: one entry for every action id,
// whose flags are only ever turned on. The action panels show and enable their buttons from it.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "core/EnumTable.h"
#include "core/ids/ActionId.h"

namespace Tremvoll::Kestrune::Logic {

struct ActionState {
    bool Shown = false;
    bool Enabled = false;
};

class AvailableActionsList {
  public:
    using ActionId = Actions::ActionId;
    static constexpr std::size_t Size = EnumTable<ActionId>::Members.size();

    // Shown and enabled.
    void Set(ActionId id) { Set(id, true, true); }
    // An action is never enabled without being shown; nothing is turned off. An id that is no action throws
    // std::out_of_range.
    void Set(ActionId id, bool isShown, bool isEnabled) {
        ActionState& state = states_[PositionOf(id)];
        state.Shown = state.Shown || isShown;
        if (isShown) state.Enabled = state.Enabled || isEnabled;
    }

    // An id that is no action throws std::out_of_range.
    const ActionState& operator[](ActionId id) const { return states_[PositionOf(id)]; }

    // Every action in id order with its state.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (std::size_t i = 0; i < Size; ++i) visit(EnumTable<ActionId>::Members[i].first, states_[i]);
    }

  private:
    static std::size_t PositionOf(ActionId id);

    std::array<ActionState, Size> states_{};
};

}  // namespace Tremvoll::Kestrune::Logic
