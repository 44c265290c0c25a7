// Game values shown in a dialog: a technology, a resource amount, a troop count.
#pragma once

#include <cstdint>

#include "board/ResourcesAmount.h"
#include "board/TechnologyId.h"
#include "ui/dialogs/DialogContentBase.h"

namespace Tremvoll::Kestrune::UI::Dialogs {

// Holds the values that the matching content panels draw. Kind() tells MakeContentPanel which
// panel to build, and that panel's Refresh casts the item back to its class here, so a class and
// the kind it returns must stay paired.
class DialogTechnologyContent : public DialogContentBase {
  public:
    Logic::Research::TechnologyId Technology;

    explicit DialogTechnologyContent(Logic::Research::TechnologyId technology) : Technology(technology) {}
    DialogContentKind Kind() const override { return DialogContentKind::Technology; }
};

class DialogResourceAmountContent : public DialogContentBase {
  public:
    Logic::ResourcesAmount Amount;

    explicit DialogResourceAmountContent(Logic::ResourcesAmount amount) : Amount(amount) {}
    DialogContentKind Kind() const override { return DialogContentKind::ResourceAmount; }
};

class DialogTroopAmountContent : public DialogContentBase {
  public:
    // A count of zero hides its cell in the panel: 0 soldiers and 2 generals show the generals
    // alone.
    std::int32_t Soldiers = 0;
    std::int32_t Generals = 0;

    DialogTroopAmountContent(std::int32_t soldiers, std::int32_t generals)
        : Soldiers(soldiers), Generals(generals) {}
    DialogContentKind Kind() const override { return DialogContentKind::TroopAmount; }
};

}  // namespace Tremvoll::Kestrune::UI::Dialogs
