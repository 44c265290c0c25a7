/*
 * Writes a plain-text sheet of the tile types, the technologies and the unit types to the stream
 * it is given. The public function walks the three catalogues in turn and hands each tile type or
 * technology to a helper that prints a heading line and indented details below it. The helpers for
 * flags and conditions return joined text, and the caller decides what goes around it. What a tile
 * type offers comes from the unfolded action list, and the costs of those actions come from the
 * action provider. No state is kept between entries, so the order of the sheet is simply the order
 * of the loops.
 */
#include "DataReport.h"

#include <string>
#include <vector>

#include "DataText.h"
#include "OfferedActions.h"
#include "board/ResearchProvider.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "core/ids/StringIdNames.h"
#include "rules/ActionProvider.h"

namespace Tremvoll::Kestrune::Tools {
namespace {

namespace Units = Assets::Scripts::Logic::Units;
using Logic::ResourcesAmount;
using Logic::Actions::ActionProvider;
using Logic::Research::ResearchProvider;
using Logic::Research::Technology;
using Logic::Research::TechnologyId;
using Logic::Tiles::Condition;
using Logic::Tiles::ConditionCategory;
using Logic::Tiles::ConditionType;
using Logic::Tiles::TileType;
using Logic::Tiles::TileTypeProvider;

// Always and Never are complete answers, so they return before Type is looked at. For the other
// categories Type selects which operand is printed, and IfNot puts "not " in front: IfNot with
// HasResearched and Geology reads "not researched Geology".
std::string ConditionText(const Condition& condition) {
    switch (condition.Category) {
        case ConditionCategory::Always:
            return "always";
        case ConditionCategory::Never:
            return "never";
        default:
            break;
    }
    std::string text = condition.Category == ConditionCategory::IfNot ? "not " : "";
    switch (condition.Type) {
        case ConditionType::HasResearched:
            return text + "researched " + Name(condition.Research);
        case ConditionType::HasBiome:
            return text + "biome " + Name(condition.Biome);
        case ConditionType::SoldiersDistribution:
            return text + "troops " + Name(condition.SoldiersDistribution);
        default:
            // The remaining types are written by their type name alone, without an operand. A new
            // type whose operand matters needs its own case above.
            return text + Name(condition.Type);
    }
}

// An empty list gives an empty string, so callers test the list first and leave out the "if" as
// well.
std::string Conditions(const std::vector<Condition>& conditions) {
    std::string text;
    for (const Condition& condition : conditions)
        text += (text.empty() ? "" : ", ") + ConditionText(condition);
    return text;
}

// The flags are independent, so one type can show several, in table order: a storage building
// reads "building, storage". A type with none of them reads "-", which keeps the heading line from
// ending in blanks.
std::string Flags(const TileType& type) {
    const std::pair<bool, const char*> flags[] = {
        {type.IsBuilding, "building"},
        {type.IsConstructing, "site"},
        {type.IsStorageBuilding, "storage"},
        {type.IsTerritoryBuilding, "military"},
        {type.IsTerritorySource, "claims"},
        {type.IsProductionBuilding, "production"},
        {type.IsCaptureable, "capturable"},
        {type.IsPopulationBuilding, "dwelling"},
        {type.IsAutonomous, "autonomous"},
        {type.IsWater, "water"},
        {type.IsGrassland, "grassland"},
        {type.IsForest, "forest"},
        {type.IsRocks, "rocks"},
        {type.IsMountain, "mountain"},
    };
    std::string text;
    for (const auto& [set, name] : flags)
        if (set) text += (text.empty() ? "" : ", ") + std::string(name);
    return text.empty() ? "-" : text;
}

void ReportTileType(std::ostream& out, const TileType& type) {
    out << Name(type.Id) << " (" << ToUnderlying(type.Id) << ")  " << Flags(type) << "\n";
    // Facts are gathered before anything is written, so that the separators come out right and a
    // type without facts gets no empty line.
    std::vector<std::string> facts;
    if (type.IsBuilding) facts.push_back("road " + Name(type.RoadType));
    // A distance of 0 is a real value and is printed, and only a negative one means there is none.
    // The counts below differ: there 0 is left out.
    if (type.TerritoryDistance >= 0) facts.push_back("claims " + std::to_string(type.TerritoryDistance));
    if (type.DefenseDistance >= 0) facts.push_back("defends " + std::to_string(type.DefenseDistance));
    if (type.MilitaryCapacity) facts.push_back("troops " + std::to_string(type.MilitaryCapacity));
    if (type.ShipCapacity) facts.push_back("ships " + std::to_string(type.ShipCapacity));
    if (type.AddedPopulation) facts.push_back("population +" + std::to_string(type.AddedPopulation));
    if (type.RequiredPopulation) facts.push_back("workers " + std::to_string(type.RequiredPopulation));
    for (std::size_t i = 0; i < facts.size(); ++i) out << (i ? ", " : "  ") << facts[i];
    if (!facts.empty()) out << "\n";
    if (type.IsConstructing) {
        // Either end of the construction may be null, and is then written as "-".
        out << "  work " << type.ConstructionWork << " tenths, from "
            << (type.ConstructionSourceType ? Name(type.ConstructionSourceType->Id) : "-") << " to "
            << (type.ConstructionCompletionTileType ? Name(type.ConstructionCompletionTileType->Id) : "-");
        // The completion actions are bit flags. Each member that shares a bit with the value is
        // named, so a member equal to zero is never listed, and a value of zero drops the whole ",
        // then" part.
        const auto done = ToUnderlying(type.ConstructionCompletionActions);
        if (done) {
            out << ", then";
            for (const auto& [flag, name] : EnumTable<Logic::Tiles::ConstructionCompletionActions>::Members)
                if (done & ToUnderlying(flag)) out << " " << name;
        }
        if (type.ConstructionCompletionAudio != Audio::AudioId::None)
            out << ", sound " << Name(type.ConstructionCompletionAudio);
        out << "\n";
    }
    // The offers are already flat, so an action reached through two shared lists gets a line for
    // each.
    for (const OfferedAction& offer : OfferedActions(type)) {
        out << "  offers " << Name(offer.Action);
        // An action the provider does not know is still listed, only without a cost. A cost of
        // zero is left out too, while one of 2 wood reads " for 0/2/0/0".
        if (const auto* action = ActionProvider::TryGet(offer.Action)) {
            const ResourcesAmount cost = action->GetCost(nullptr);
            if (cost != ResourcesAmount::Zero) out << " for " << CostText(cost);
        }
        if (!offer.Show.empty()) out << "; shown if " << Conditions(offer.Show);
        if (!offer.Enable.empty()) out << "; enabled if " << Conditions(offer.Enable);
        out << "\n";
    }
    for (const auto& gain : type.Gains) {
        // Only the plus sign has to be added, since a negative number brings its own: 3 reads "+3"
        // and -1 reads "-1".
        out << "  yields " << (gain.Amount >= 0 ? "+" : "") << gain.Amount << " " << Name(gain.Id);
        if (!gain.Active.empty()) out << " if " << Conditions(gain.Active);
        out << "\n";
    }
}

void ReportTechnology(std::ostream& out, const Technology& technology) {
    out << Name(technology.Id) << " (" << ToUnderlying(technology.Id) << ")  " << CostText(technology.Cost);
    if (technology.Future) out << "  future";
    out << "\n";
    if (!technology.DependendOn.empty()) {
        out << "  needs";
        for (const Technology* prerequisite : technology.DependendOn) out << " " << Name(prerequisite->Id);
        out << "\n";
    }
    // Perks are held by their base type, so the casts find out which kind each one is. A kind
    // without a branch here prints nothing, so a new perk class needs one to appear on the sheet.
    for (const auto& perk : technology.Perks) {
        if (const auto* building = dynamic_cast<const Logic::Research::PerkBuilding*>(perk.get()))
            out << "  brings building " << Name(building->Building) << "\n";
        else if (const auto* action = dynamic_cast<const Logic::Research::PerkAction*>(perk.get()))
            out << "  brings action " << Name(action->Action) << "\n";
        else if (const auto* other = dynamic_cast<const Logic::Research::PerkTechnology*>(perk.get()))
            out << "  brings research " << Name(other->Technology) << "\n";
        else if (const auto* ability = dynamic_cast<const Logic::Research::PerkAbility*>(perk.get()))
            out << "  brings " << Name(ability->AbilityStringId) << "\n";
    }
}

}  // namespace

void ReportDesignerData(std::ostream& out) {
    ActionProvider::InstallBoardLookups();
    out << "TILE TYPES (costs food/wood/stone/gold)\n\n";
    for (const TileType* type : TileTypeProvider::Types()) {
        ReportTileType(out, *type);
        out << "\n";
    }
    out << "RESEARCH\n\n";
    // The walk goes over the enum's members, which fixes the order of the sheet. Members for which
    // the provider answers null are skipped.
    for (const auto& [id, name] : EnumTable<TechnologyId>::Members)
        if (const Technology* technology = ResearchProvider::Get(id)) ReportTechnology(out, *technology);
    out << "\nUNITS\n\n";
    for (const Units::UnitType* unit : Units::UnitTypeProvider::Types())
        out << Name(unit->Id) << " (" << ToUnderlying(unit->Id) << ")\n";
}

}  // namespace Tremvoll::Kestrune::Tools
