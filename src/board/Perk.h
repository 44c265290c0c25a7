// What a technology brings, one line each in the research screen: a building, a further technology, an
// action or an ability. The texts follow the current language, so they are looked up on every call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/TechnologyId.h"
#include "board/TileTypeId.h"
#include "core/ids/ActionId.h"
#include "core/ids/StringId.h"

namespace Tremvoll::Kestrune::Logic::Research {

class Perk {
  public:
    virtual ~Perk() = default;
    virtual std::string GetPerkText() const = 0;
    virtual std::string GetPerkTypeText() const = 0;
};

class PerkBuilding final : public Perk {
  public:
    explicit PerkBuilding(Logic::Tiles::TileTypeId building) : Building(building) {}
    std::string GetPerkText() const override;
    std::string GetPerkTypeText() const override;
    Logic::Tiles::TileTypeId Building;
};

class PerkTechnology final : public Perk {
  public:
    explicit PerkTechnology(TechnologyId technology) : Technology(technology) {}
    std::string GetPerkText() const override;
    std::string GetPerkTypeText() const override;
    TechnologyId Technology;
};

class PerkAction final : public Perk {
  public:
    using LabelLookup = UI::Strings::StringId (*)(Logic::Actions::ActionId);

    explicit PerkAction(Logic::Actions::ActionId action) : Action(action) {}
    std::string GetPerkText() const override;
    std::string GetPerkTypeText() const override;
    Logic::Actions::ActionId Action;

    // Action labels belong to the action registry of the turn engine, which sits above the board: it
    // installs its lookup here. Until then a perk action reads as the empty text id.
    static void SetLabelLookup(LabelLookup lookup);
};

class PerkAbility final : public Perk {
  public:
    explicit PerkAbility(UI::Strings::StringId ability) : AbilityStringId(ability) {}
    std::string GetPerkText() const override;
    std::string GetPerkTypeText() const override;
    UI::Strings::StringId AbilityStringId;
};

using ResearchPerkList = std::vector<std::unique_ptr<Perk>>;

}  // namespace Tremvoll::Kestrune::Logic::Research
