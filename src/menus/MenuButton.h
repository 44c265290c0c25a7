// What a view shows of one button of a menu screen.
#pragma once

#include <string>

namespace Tremvoll::Kestrune::UI::Main {

struct MenuButton {
    std::string Label;
    bool Visible = true;
    bool Interactable = true;
};

}  // namespace Tremvoll::Kestrune::UI::Main
