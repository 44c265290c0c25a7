/*
 * Picks the backend and match tracker for the menus: an installed link wins, even one holding null
 * pointers, over the running online system's.
 */
#include "menus/MenuOnline.h"

#include "screens/OnlineSystem.h"

namespace Tremvoll::Kestrune::UI::Main {

namespace {
std::optional<MenuOnline> installed;
}

MenuOnline MenuOnline::Current() {
    if (installed) return *installed;
    if (Online::OnlineSystem* system = Online::OnlineSystem::Current())
        return {&system->Backend(), &system->Matches()};
    return {};
}

void MenuOnline::Install(std::optional<MenuOnline> online) {
    installed = online;
}

}  // namespace Tremvoll::Kestrune::UI::Main
