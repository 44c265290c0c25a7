// Shows one screen of the menu scene at a time: every navigation hides the current screen first and then
// shows the next. A screen that the scene does not hold is never shown, so its button leaves the menu as
// it is.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "core/Event.h"
#include "core/Log.h"
#include "menus/MenuScreenId.h"

namespace Tremvoll::Kestrune::UI::Main {

class MenuNavigator {
  public:
    struct Screen {
        std::function<void()> Shown = [] {};
        std::function<void()> Hidden = [] {};
    };

    void Register(MenuScreenId id, Screen screen) { screens_[id] = std::move(screen); }
    bool Holds(MenuScreenId id) const { return screens_.contains(id); }

    // False, and nothing changes, for a screen the scene does not hold.
    bool Show(MenuScreenId id);
    std::optional<MenuScreenId> Current() const { return current_; }
    bool IsShown(MenuScreenId id) const { return current_ == id; }

    // Raised after a screen was shown, for the views to switch.
    Event<MenuScreenId> Changed;

  private:
    std::map<MenuScreenId, Screen> screens_;
    std::optional<MenuScreenId> current_;
};

inline bool MenuNavigator::Show(MenuScreenId id) {
    const auto next = screens_.find(id);
    if (next == screens_.end()) return false;
    if (current_) {
        const auto shown = screens_.find(*current_);
        current_.reset();
        shown->second.Hidden();
    }
    current_ = id;
    Log().info("Menu {} shown", EnumName(id).value_or("?"));
    next->second.Shown();
    Changed.Raise(id);
    return true;
}

}  // namespace Tremvoll::Kestrune::UI::Main
