// Designer data of one technology: its texts, price, prerequisites and what it brings. Shared read-only
// from the research catalogue.
#pragma once

#include <concepts>
#include <vector>

#include "board/Perk.h"
#include "board/ResourcesAmount.h"
#include "board/TechnologyId.h"
#include "core/ids/IconId.h"
#include "core/ids/StringId.h"

namespace Tremvoll::Kestrune::Logic::Research {

struct Technology;
using TechnologyList = std::vector<const Technology*>;

template <class P>
concept ResearchingPlayer = requires(const P& player, TechnologyId id) {
    { player.HasResearched(id) } -> std::convertible_to<bool>;
};

struct Technology {
    TechnologyId Id = TechnologyId::None;
    UI::Strings::StringId Title = UI::Strings::StringId::Empty;
    UI::Strings::StringId Info = UI::Strings::StringId::Empty;
    UI::Icons::IconId Icon = UI::Icons::IconId::None;
    Logic::ResourcesAmount Cost{};
    bool Future = false;  // announced only: never researchable
    TechnologyList DependendOn;
    ResearchPerkList Perks;

    // Whether the prerequisites allow it; neither the price nor an earlier research of it is asked here.
    template <ResearchingPlayer P>
    bool PlayerCanResearch(const P& player) const {
        if (Future) return false;
        for (const Technology* prerequisite : DependendOn)
            if (!player.HasResearched(prerequisite->Id)) return false;
        return true;
    }
};

}  // namespace Tremvoll::Kestrune::Logic::Research
