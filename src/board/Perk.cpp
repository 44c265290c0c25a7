/*
 * Turns each kind of perk into two texts, what it brings and which kind it is, by finding a string
 * id and asking StringProvider for it. Buildings and technologies take their title from their
 * catalogues, an ability carries its id itself, and an action goes through a replaceable function
 * pointer shared by all action perks.
 */
#include "board/Perk.h"

#include <stdexcept>
#include <string>

#include "board/ResearchProvider.h"
#include "board/TileTypeProvider.h"
#include "core/services/StringProvider.h"

namespace Tremvoll::Kestrune::Logic::Research {
namespace {

using UI::Strings::StringId;
using UI::Strings::StringProvider;

StringId NoLabel(Logic::Actions::ActionId) {
    return StringId::Empty;
}

// The static sits inside the function so that it is set up on first use, even when a lookup is
// installed during static initialisation.
PerkAction::LabelLookup& Labels() {
    static PerkAction::LabelLookup lookup = NoLabel;
    return lookup;
}

}  // namespace

std::string PerkBuilding::GetPerkText() const {
    return StringProvider::Get(Logic::Tiles::TileTypeProvider::Get(Building).Title);
}

std::string PerkBuilding::GetPerkTypeText() const {
    return StringProvider::Get(StringId::ResearchPerkBuilding);
}

std::string PerkTechnology::GetPerkText() const {
    const Research::Technology* technology = ResearchProvider::Get(Technology);
    // The catalogue refuses perks that name no technology, so only a perk made by hand gets here.
    if (!technology) throw std::out_of_range("No technology " + std::to_string(ToUnderlying(Technology)));
    return StringProvider::Get(technology->Title);
}

std::string PerkTechnology::GetPerkTypeText() const {
    return StringProvider::Get(StringId::ResearchPerkResearch);
}

std::string PerkAction::GetPerkText() const {
    return StringProvider::Get(Labels()(Action));
}

std::string PerkAction::GetPerkTypeText() const {
    return StringProvider::Get(StringId::ResearchPerkAction);
}

// Null puts NoLabel back, so GetPerkText can call the pointer without a check.
void PerkAction::SetLabelLookup(LabelLookup lookup) {
    Labels() = lookup ? lookup : NoLabel;
}

std::string PerkAbility::GetPerkText() const {
    return StringProvider::Get(AbilityStringId);
}

std::string PerkAbility::GetPerkTypeText() const {
    return StringProvider::Get(StringId::ResearchPerkAbility);
}

}  // namespace Tremvoll::Kestrune::Logic::Research
