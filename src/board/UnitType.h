// Designer data of one unit type (soldier, general, warship, ...): its id, name and icon.
#pragma once

#include "board/UnitTypeId.h"
#include "core/ids/IconId.h"
#include "core/ids/StringId.h"

namespace Tremvoll::Kestrune::Assets::Scripts::Logic::Units {

struct UnitType {
    UnitTypeId Id = UnitTypeId::Soldier;
    UI::Strings::StringId Name = UI::Strings::StringId::Empty;
    UI::Icons::IconId Icon = UI::Icons::IconId::None;
};

}  // namespace Tremvoll::Kestrune::Assets::Scripts::Logic::Units
