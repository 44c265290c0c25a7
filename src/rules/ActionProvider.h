// The registry of actions: one shared, stateless object per action id, made on first use and kept for
// the life of the application. The screens, the computer players, the turn engine and the tile record all
// reach actions through it.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/EnumTable.h"
#include "rules/ActionBase.h"

namespace Tremvoll::Kestrune::Logic::Actions {

class ActionProvider {
  public:
    using Registry = std::map<ActionId, std::unique_ptr<const ActionBase>>;

    // The registered action. An id without one (the repeated archer and cavalry orders, or a value outside
    // the enumeration) throws std::out_of_range.
    static const ActionBase& Get(ActionId id);
    // The same, or none; for readers of outside text.
    static const ActionBase* TryGet(ActionId id);

    // Lets the board's records reach actions (a saved site's action, a perk's action label) without the
    // board depending on the rules, and lets the tile conditions ask what an infiltration reveals.
    static void InstallBoardLookups();

    // Makes a T and registers it under its own id; a second action under one id throws
    // std::invalid_argument. Used only while the registry is filled.
    template <class T>
    static void Add(Registry& actions) {
        auto action = std::make_unique<const T>();
        const ActionId id = action->Id();
        if (!actions.emplace(id, std::move(action)).second)
            throw std::invalid_argument("The action " + std::to_string(ToUnderlying(id)) +
                                        " is registered twice");
    }

  private:
    static const Registry& Actions();
};

}  // namespace Tremvoll::Kestrune::Logic::Actions
