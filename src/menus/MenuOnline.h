// The online side of the menus: the backend link and the match tracker. Both are null while online play
// is off, and then no menu offers anything online.
#pragma once

#include <optional>

namespace Tremvoll::Kestrune::Online {
class OnlineBackend;
class OnlineGameHelper;
}  // namespace Tremvoll::Kestrune::Online

namespace Tremvoll::Kestrune::UI::Main {

struct MenuOnline {
    Kestrune::Online::OnlineBackend* Backend = nullptr;
    Kestrune::Online::OnlineGameHelper* Matches = nullptr;

    bool On() const { return Backend != nullptr; }

    // The installed link (a test's), else the running online system's, else none.
    static MenuOnline Current();
    // Must outlive the menu scenes built while it is installed; none goes back to the online system.
    static void Install(std::optional<MenuOnline> online);
};

}  // namespace Tremvoll::Kestrune::UI::Main
