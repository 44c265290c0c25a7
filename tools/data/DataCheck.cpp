/*
 * Loads the tile, technology and unit data and compares it with what the rules, the computer
 * players and the guided chapters expect of it. Loading comes first, and if it fails its message
 * is the whole result; after that the checks run one after another and add to one shared list of
 * problems, so one finding does not hide the next. Many of them follow the same path: from a tile
 * type to the actions it offers, from an offer to its research gates, and from a gate to the
 * technology behind it. A type or technology without an asset is reported once by the completeness
 * check and then skipped by the others. An empty result means that no check found anything.
 */
#include "DataCheck.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "DataText.h"
#include "DesignerFacts.h"
#include "OfferedActions.h"
#include "board/ResearchProvider.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "core/DataFormatError.h"
#include "core/ids/StringIdNames.h"
#include "rules/ActionProvider.h"

namespace Tremvoll::Kestrune::Tools {
namespace {

namespace Units = Assets::Scripts::Logic::Units;
using Logic::ResourcesAmount;
using Logic::Actions::ActionProvider;
using Logic::Grid::GridCornerState;
using Logic::Research::ResearchProvider;
using Logic::Research::Technology;
using Logic::Tiles::ConditionCategory;
using Logic::Tiles::ConditionType;
using Logic::Tiles::TileType;
using Logic::Tiles::TileTypeProvider;

// The separator goes in front of each name but the first, so two ids read as "A, B" and an empty
// list gives empty text.
std::string Names(const std::vector<TechnologyId>& ids) {
    std::string text;
    for (const TechnologyId id : ids) text += (text.empty() ? "" : ", ") + Name(id);
    return text;
}

// Adds the four resources as equals, so a cost of 3 food and 2 gold counts as 5 when it is held
// against a single limit.
int Sum(const ResourcesAmount& amount) {
    return amount.Food + amount.Wood + amount.Stone + amount.Gold;
}

// Category and type must match in the same condition: an If with the wanted type does not count as
// an IfNot. An empty list has no match.
bool HasCondition(const std::vector<Logic::Tiles::Condition>& conditions, ConditionCategory category,
                  ConditionType type) {
    return std::any_of(conditions.begin(), conditions.end(), [&](const auto& condition) {
        return condition.Category == category && condition.Type == type;
    });
}

class Checker {
  public:
    std::vector<std::string> Run() {
        if (!Load()) return problems_;
        // Goes before the other checks because they pass over a null type or technology without a
        // word; the gap has to be named here.
        CheckCompleteness();
        for (const TileType* type : TileTypeProvider::Types()) CheckTileType(*type);
        CheckHeadquarters();
        CheckSpecialTypes();
        CheckOffers();
        CheckPlannedActions();
        CheckTechnologies();
        CheckResearchSchedule();
        CheckChapters();
        CheckOpening();
        return problems_;
    }

  private:
    void Problem(const std::string& text) { problems_.push_back(text); }

    // Turns a DataFormatError into a problem and stops at the first one, so the providers after it
    // stay unloaded. Any other exception leaves Run and reaches the caller.
    bool Load() {
        try {
            TileTypeProvider::Load();
            ResearchProvider::Load();
            Units::UnitTypeProvider::Load();
            return true;
        } catch (const DataFormatError& error) {
            Problem(std::string("the designer data does not load: ") + error.what());
            return false;
        }
    }

    // Null when the id has no asset, so each caller tests the result before reading it.
    static const TileType* Type(TileTypeId id) { return TileTypeProvider::TryGet(id); }

    void CheckCompleteness() {
        // None is left out for tile types and technologies. The unit types have no such exception:
        // each member of their enum must have an asset.
        for (const auto& [id, name] : EnumTable<TileTypeId>::Members)
            if (id != TileTypeId::None && !Type(id)) Problem("tile type " + std::string(name) + ": no asset");
        for (const auto& [id, name] : EnumTable<TechnologyId>::Members)
            if (id != TechnologyId::None && !ResearchProvider::Get(id))
                Problem("technology " + std::string(name) + ": no asset");
        for (const auto& [id, name] : EnumTable<Units::UnitTypeId>::Members)
            if (!Units::UnitTypeProvider::Get(id)) Problem("unit type " + std::string(name) + ": no asset");
    }

    void CheckTileType(const TileType& type) {
        const std::string what = "tile type " + Name(type.Id) + ": ";
        // Distance 0 is already a claim and only a negative number means none. So 0 without the
        // flag is a problem, and so is -1 with it.
        const bool claims = type.TerritoryDistance >= 0;
        if (claims != type.IsTerritorySource)
            Problem(what + (claims ? "claims territory (TerritoryDistance " +
                                         std::to_string(type.TerritoryDistance) +
                                         ") but is not flagged TerritorySource"
                                   : "is flagged TerritorySource but claims nothing (TerritoryDistance " +
                                         std::to_string(type.TerritoryDistance) + ")"));
        if (type.IsStorageBuilding && type.RoadType != GridCornerState::Primary &&
            type.RoadType != GridCornerState::Secondary)
            Problem(what +
                    "a storage building needs road class Primary or Secondary to join the network, not " +
                    Name(type.RoadType));
        // The Catapult is named by id, so it needs workers whether or not it is flagged as a
        // production building.
        if ((type.IsProductionBuilding || type.Id == TileTypeId::Catapult) && type.RequiredPopulation <= 0)
            Problem(what +
                    "needs workers (RequiredPopulation above 0): without them it can be neither paused nor "
                    "left unmanned");
        // Both ends are allowed: 0 and MostUnitsOnATile pass, while -1 or one unit more is
        // reported under the name of its field.
        for (const auto& [field, value] : {std::pair{"MilitaryCapacity", type.MilitaryCapacity},
                                           std::pair{"ShipCapacity", type.ShipCapacity}})
            if (value < 0 || value > MostUnitsOnATile)
                Problem(what + field + " " + std::to_string(value) + " is outside 0 to " +
                        std::to_string(MostUnitsOnATile));
        if (type.IsConstructing) CheckSite(type, what);
        if (type.Title == UI::Strings::StringId::Empty) Problem(what + "has no Title");
        // Only an If on research can block a gain for good. An IfNot on the same technology would
        // hold all the time, as the technology is never researched, so it is not reported.
        for (const auto& gain : type.Gains)
            for (const auto& condition : gain.Active)
                if (condition.Category == ConditionCategory::If &&
                    condition.Type == ConditionType::HasResearched)
                    if (const Technology* technology = ResearchProvider::Get(condition.Research);
                        technology && technology->Future)
                        Problem(what + "a gain of " + Name(gain.Id) + " waits for " +
                                Name(condition.Research) + ", which is never researchable");
    }

    // Looks at a site from two sides: road class and title must match the building it becomes,
    // while claim and garrison must match the building it replaces. Missing links and missing work
    // are reported first, each on its own.
    void CheckSite(const TileType& site, const std::string& what) {
        const TileType* done = site.ConstructionCompletionTileType;
        if (!done) Problem(what + "a construction site without ConstructionCompletionTileType");
        if (!site.ConstructionSourceType)
            Problem(what + "a construction site without ConstructionSourceType");
        if (site.ConstructionWork <= 0) Problem(what + "a construction site without ConstructionWork");
        // Without the finished type there is nothing to compare road and title with. This return
        // also leaves out the comparison with the source further down.
        if (!done) return;
        if (site.RoadType != done->RoadType)
            Problem(what + "road class " + Name(site.RoadType) + " differs from " + Name(done->Id) + "'s " +
                    Name(done->RoadType) + ": every completion would rebuild the roads");
        if (site.Title != done->Title)
            Problem(what + "title " + Name(site.Title) + " differs from " + Name(done->Id) + "'s " +
                    Name(done->Title));
        // An upgrade keeps the claim and garrison of what it replaces while it runs; a loaded game claims
        // from the site's own numbers, so any difference changes the land when a game is loaded.
        const TileType* source = site.ConstructionSourceType;
        // Only a source that is itself a territory building has a claim and garrison to keep. For
        // other sources the site's numbers are free, and a missing source has been reported above.
        if (!source || !source->IsTerritoryBuilding) return;
        // The numbers must be equal, not just large enough: with a source distance of 3, a site
        // with 2 and a site with 4 are both reported.
        for (const auto& [field, own, kept] :
             {std::tuple{"TerritoryDistance", site.TerritoryDistance, source->TerritoryDistance},
              std::tuple{"DefenseDistance", site.DefenseDistance, source->DefenseDistance},
              std::tuple{"MilitaryCapacity", site.MilitaryCapacity, source->MilitaryCapacity}})
            if (own != kept)
                Problem(what + field + " " + std::to_string(own) + " differs from " + Name(source->Id) + "'s " +
                        std::to_string(kept) + ": the land and troops would change when a game is loaded");
    }

    // The headquarters passes through CheckTileType like other types; the rules here come on top
    // of that and are stricter.
    void CheckHeadquarters() {
        const TileType* hq = Type(TileTypeId::Headquarters);
        if (!hq) return;
        const std::string what = "tile type Headquarters: ";
        if (hq->IsCaptureable) Problem(what + "must not be Captureable: taking it must defeat its owner");
        if (!hq->IsBuilding) Problem(what + "must be a Building");
        if (!hq->IsStorageBuilding) Problem(what + "must be a StorageBuilding");
        // CheckTileType accepts Secondary for a storage building, but the headquarters needs
        // Primary, so Secondary passes there and fails here.
        if (hq->RoadType != GridCornerState::Primary) Problem(what + "must have road class Primary");
        // Goes through all offers without stopping at the first, so each path that leads to
        // DemolishBuilding gets its own message.
        for (const OfferedAction& offer : OfferedActions(*hq))
            if (offer.Action == ActionId::DemolishBuilding)
                Problem(what + "offers DemolishBuilding (" + offer.Path + ")");
    }

    // Types the rules treat by id.
    void CheckSpecialTypes() {
        // A landing claims its tile at once: the ownership update that follows would otherwise take it away.
        for (const TileTypeId id :
             {TileTypeId::Headquarters, TileTypeId::Expedition, TileTypeId::ExpeditionConstructing,
              TileTypeId::ExpeditionPreparing, TileTypeId::ExpeditionReady,
              TileTypeId::ExpeditionPortConstructing, TileTypeId::Port, TileTypeId::PortExpeditionPreparing,
              TileTypeId::PortExpeditionReady})
            if (const TileType* type = Type(id); type && type->TerritoryDistance < 0)
                Problem("tile type " + Name(id) + ": must claim territory (TerritoryDistance 0 or more)");
        // CheckTileType lets a ShipCapacity of 0 pass, since a tile may hold no ships. These three
        // need at least 1.
        for (const TileTypeId id :
             {TileTypeId::Port, TileTypeId::PortExpeditionPreparing, TileTypeId::PortExpeditionReady})
            if (const TileType* type = Type(id); type && type->ShipCapacity <= 0)
                Problem("tile type " + Name(id) + ": a port must hold ships (ShipCapacity above 0)");
        // The troop orders skip the barracks site by id: it is a military building that nobody may attack.
        if (const TileType* site = Type(TileTypeId::BarracksConstructing)) {
            // The two flags pull apart on purpose: TerritoryBuilding must be on and
            // TerritorySource off. As CheckTileType wants flag and distance to agree, a correct
            // site also has a negative TerritoryDistance.
            if (!site->IsTerritoryBuilding)
                Problem(
                    "tile type BarracksConstructing: must be a TerritoryBuilding, as the troop orders "
                    "expect");
            if (site->IsTerritorySource)
                Problem(
                    "tile type BarracksConstructing: must not be a TerritorySource: it would be open to "
                    "attack");
        }
    }

    void CheckOffers() {
        for (const TileType* type : TileTypeProvider::Types())
            for (const OfferedAction& offer : OfferedActions(*type)) CheckOffer(*type, offer);
    }

    // Sorts out the offers that must not exist at all and returns at once for them, as their gates
    // and Show conditions no longer matter. The others go on through the checks for running
    // orders, ground and gates.
    void CheckOffer(const TileType& type, const OfferedAction& offer) {
        const std::string what = "tile type " + Name(type.Id) + " (" + offer.Path + "): ";
        const auto* action = ActionProvider::TryGet(offer.Action);
        // The return is needed as well as the message, because CheckGround takes the action by
        // reference and this pointer is null.
        if (!action) {
            Problem(what + "offers " + Name(offer.Action) + ", which has no action object");
            return;
        }
        switch (offer.Action) {
            case ActionId::TrainArcher:
            case ActionId::StopTrainingArcher:
            case ActionId::TrainCavalry:
            case ActionId::StopTrainingCavalry:
                Problem(what + "offers " + Name(offer.Action) +
                        ": archer and cavalry orders take the cost and do nothing");
                return;
            // These are wrong as an offer in the data whatever their gates say, so the report does
            // not depend on Research or Show.
            case ActionId::AttackWithTroops:
            case ActionId::AttackWithShips:
            case ActionId::AttackWithCatapults:
            case ActionId::Infiltrate:
            case ActionId::SendScout:
            case ActionId::Research:
            case ActionId::Trade:
            case ActionId::EndTurn:
                Problem(what + "offers " + Name(offer.Action) + ", which the game offers by itself");
                return;
            default:
                break;
        }
        // Relies on the order of ActionId: DeveloperAddResources and every value above it count as
        // developer actions, so an ordinary action added behind it would be reported too. There is
        // no return here, so the remaining checks still run.
        if (ToUnderlying(offer.Action) >= ToUnderlying(ActionId::DeveloperAddResources))
            Problem(what + "offers the developer action " + Name(offer.Action));
        CheckStartingOrderHidden(offer, what);
        CheckGround(type, offer, *action, what);
        // One such gate is enough to keep the action locked for the whole game, even if the other
        // gates can be opened.
        for (const TechnologyId gate : offer.Research) {
            const Technology* technology = ResearchProvider::Get(gate);
            if (technology && technology->Future)
                Problem(what + Name(offer.Action) + " waits for " + Name(gate) +
                        ", which is never researchable");
        }
    }

    // A second post of a running order would be paid twice for one unit.
    void CheckStartingOrderHidden(const OfferedAction& offer, const std::string& what) {
        // Pairs an action that starts an order with the conditions that hold while such an order
        // is running.
        struct Order {
            ActionId Action;
            std::vector<ConditionType> Running;
        };
        // The single and the repeated form block each other, so both list both conditions.
        // TrainSoldier with only IfNot IsRecruitingSoldier in Show still gives one problem, for
        // IsRecruitingSoldierRepeated. A new order that is paid when posted needs its own row
        // here.
        static const Order Orders[] = {
            {ActionId::TrainSoldier,
             {ConditionType::IsRecruitingSoldier, ConditionType::IsRecruitingSoldierRepeated}},
            {ActionId::TrainSoldierRepeated,
             {ConditionType::IsRecruitingSoldier, ConditionType::IsRecruitingSoldierRepeated}},
            {ActionId::TrainGeneral,
             {ConditionType::IsPromotingSoldier, ConditionType::IsPromotingSoldierRepeated}},
            {ActionId::TrainGeneralRepeated,
             {ConditionType::IsPromotingSoldier, ConditionType::IsPromotingSoldierRepeated}},
            {ActionId::LoadCatapult,
             {ConditionType::IsLoadingCatapult, ConditionType::IsLoadingCatapultRepeated}},
            {ActionId::LoadCatapultRepeated,
             {ConditionType::IsLoadingCatapult, ConditionType::IsLoadingCatapultRepeated}},
            {ActionId::BuildShip, {ConditionType::IsBuildingShip}},
        };
        // An action without a row passes unchecked. For one with a row, each running condition
        // needs its own IfNot, and each missing one is reported by itself.
        for (const Order& order : Orders) {
            if (order.Action != offer.Action) continue;
            for (const ConditionType running : order.Running)
                if (!HasCondition(offer.Show, ConditionCategory::IfNot, running))
                    Problem(what + Name(offer.Action) + " is not hidden while " + Name(running) +
                            " (Show needs IfNot " + Name(running) + ")");
        }
    }

    // A stopped site returns to its source: a site must be built where it returns to.
    void CheckGround(const TileType& type, const OfferedAction& offer,
                     const Logic::Actions::ActionBase& action, const std::string& what) {
        // None means that the action builds no site, so there is no way back to check.
        // StartExpedition does build one but is exempt from this rule.
        const TileTypeId siteId = action.ConstructingTileType();
        if (siteId == TileTypeId::None || offer.Action == ActionId::StartExpedition) return;
        const TileType* site = Type(siteId);
        if (!site) return;  // reported as a missing asset
        // Compares addresses, not ids, so the type must be the provider's own object. That is why
        // it is passed by reference all the way from CheckOffers; a copy would make every site
        // look wrong.
        if (site->ConstructionSourceType != &type)
            Problem(what + Name(offer.Action) + " builds " + Name(siteId) +
                    ", whose ConstructionSourceType is " +
                    (site->ConstructionSourceType ? Name(site->ConstructionSourceType->Id)
                                                  : std::string("none")) +
                    ", not " + Name(type.Id));
    }

    // The computer players post these actions with their own gates: the data must offer them, with gates
    // that a person meets at the same time.
    void CheckPlannedActions() {
        for (const PlannedAction& planned : PlannedActions()) {
            const TileType* type = Type(planned.On);
            if (!type) continue;
            const std::string what = "tile type " + Name(planned.On) + ": ";
            // Stays false only if no offer has the action. An offer with the wrong gates still
            // counts as offered and is reported for its gates instead.
            bool offered = false;
            for (const OfferedAction& offer : OfferedActions(*type)) {
                if (offer.Action != planned.Action) continue;
                offered = true;
                // Two set differences, taken for each offer on its own. With offer gates A and B
                // and planned gates B and C, A is extra and C is missing. The order of the gates
                // does not matter, and one matching offer does not excuse another that differs.
                std::vector<TechnologyId> extra, missing;
                for (const TechnologyId gate : offer.Research)
                    if (std::find(planned.Research.begin(), planned.Research.end(), gate) ==
                        planned.Research.end())
                        extra.push_back(gate);
                for (const TechnologyId gate : planned.Research)
                    if (std::find(offer.Research.begin(), offer.Research.end(), gate) == offer.Research.end())
                        missing.push_back(gate);
                if (!missing.empty())
                    Problem(what + Name(planned.Action) + " (" + offer.Path + ") does not wait for " +
                            Names(missing) + ", as the computer players do");
                if (!extra.empty())
                    Problem(what + Name(planned.Action) + " (" + offer.Path + ") waits for " + Names(extra) +
                            ", which the computer players do not");
            }
            if (!offered)
                Problem(what + "does not offer " + Name(planned.Action) +
                        ", which the computer players post there");
        }
    }

    void CheckTechnologies() {
        int cheap = 0;
        for (const auto& [id, name] : EnumTable<TechnologyId>::Members) {
            const Technology* technology = ResearchProvider::Get(id);
            if (!technology) continue;
            const std::string what = "technology " + std::string(name) + ": ";
            // The research screen finds a technology's texts by its id.
            const auto title = static_cast<UI::Strings::StringId>(4000 + ToUnderlying(id));
            // The info text comes right after the title: id 10 needs 4010 and 4011. Two
            // technologies with ids one apart would therefore claim the same text.
            const auto info = static_cast<UI::Strings::StringId>(4001 + ToUnderlying(id));
            if (technology->Title != title || technology->Info != info)
                Problem(what + "texts must be " + Name(title) + " and " + Name(info) + ", not " +
                        Name(technology->Title) + " and " + Name(technology->Info));
            const ResourcesAmount& cost = technology->Cost;
            // Tests each resource alone, because a sum would hide a negative one: -5 wood and 10
            // gold add up to 5.
            if (cost.Food < 0 || cost.Wood < 0 || cost.Stone < 0 || cost.Gold < 0)
                Problem(what + "a negative cost would pay the player for researching it");
            // Texts and costs are checked for Future technologies too. What follows is about
            // research that can take place, so they must not count as cheap.
            if (technology->Future) continue;
            // The limit itself is too much: a total equal to BlessingCostLimit does not count as
            // cheap.
            if (Sum(cost) < BlessingCostLimit) ++cheap;
            // Looking at direct prerequisites is enough. In a longer chain, the technology right
            // behind the Future one is reported on its own turn through the loop.
            for (const Technology* prerequisite : technology->DependendOn)
                if (prerequisite->Future)
                    Problem(what + "depends on " + Name(prerequisite->Id) + ", which is never researchable");
        }
        if (cheap == 0)
            Problem("technologies: none costs less than " + std::to_string(BlessingCostLimit) +
                    " in all, so the research blessing has nothing to offer");
    }

    void CheckResearchSchedule() {
        // Filled completely before the second loop, so that a prerequisite standing later in the
        // schedule is found and can be told apart from one that is absent. If a technology is
        // listed twice, its last row counts.
        std::map<TechnologyId, int> rows;
        for (const ScheduledTechnology& entry : ResearchSchedule()) rows[entry.Technology] = entry.Row;
        for (const ScheduledTechnology& entry : ResearchSchedule()) {
            const Technology* technology = ResearchProvider::Get(entry.Technology);
            if (!technology) continue;
            const std::string what = "technology " + Name(entry.Technology) + ": ";
            if (technology->Future)
                Problem(what + "the computer players schedule it, so it must not be Future");
            for (const Technology* prerequisite : technology->DependendOn) {
                // The same row is fine and only a later one is reported: for an entry at row 3, a
                // prerequisite at row 3 passes and one at row 4 does not.
                const auto found = rows.find(prerequisite->Id);
                if (found == rows.end())
                    Problem(what + "depends on " + Name(prerequisite->Id) +
                            ", which the computer players never schedule: they would never research it");
                else if (found->second > entry.Row)
                    Problem(what + "scheduled at row " + std::to_string(entry.Row) + " but depends on " +
                            Name(prerequisite->Id) + ", scheduled only at row " +
                            std::to_string(found->second));
            }
        }
    }

    void CheckChapters() {
        // Grows from chapter to chapter and is not reset, so the result depends on Chapters()
        // giving the chapters in the order they are played.
        std::set<TechnologyId> granted;
        for (const ChapterFacts& chapter : Chapters()) {
            const std::string what = "chapter " + std::to_string(chapter.Chapter) + ": ";
            // All grants of the chapter go in before the first is checked. A technology and its
            // prerequisite may therefore come in the same chapter, in either order.
            granted.insert(chapter.Grants.begin(), chapter.Grants.end());
            for (const TechnologyId id : chapter.Grants) {
                const Technology* technology = ResearchProvider::Get(id);
                if (!technology) continue;
                if (technology->Future) Problem(what + "grants " + Name(id) + ", which is Future");
                for (const Technology* prerequisite : technology->DependendOn)
                    if (!granted.contains(prerequisite->Id))
                        Problem(what + "grants " + Name(id) + " before its prerequisite " +
                                Name(prerequisite->Id));
            }
            // Runs after the grants were added, so the guide may ask for an action that this very
            // chapter opens.
            for (const ActionId action : chapter.GuideActions)
                CheckGuideAction(chapter, action, granted, what);
        }
    }

    // The guide waits for the action: some tile type must offer it with gates the chapter has opened.
    void CheckGuideAction(const ChapterFacts& chapter, ActionId action, const std::set<TechnologyId>& granted,
                          const std::string& what) {
        // Keeps the last offer found with a closed gate, for the message. If it is still empty at
        // the end, no tile type offers the action at all.
        std::string closed;
        for (const TileType* type : TileTypeProvider::Types())
            for (const OfferedAction& offer : OfferedActions(*type)) {
                if (offer.Action != action) continue;
                std::vector<TechnologyId> missing;
                for (const TechnologyId gate : offer.Research)
                    if (!granted.contains(gate)) missing.push_back(gate);
                // One offer with all its gates granted is enough, on whichever tile type it
                // stands, and earlier closed offers are then forgotten. An offer without gates is
                // open from the start.
                if (missing.empty()) return;
                closed = Name(type->Id) + " waits for " + Names(missing);
            }
        (void)chapter;
        Problem(what + "the guide asks for " + Name(action) + ", but " +
                (closed.empty() ? std::string("no tile type offers it") : closed));
    }

    // A new player builds a lumberjack and a tent and can open the farm in the first rounds.
    void CheckOpening() {
        // Begins with the price of one lumberjack and one tent. For the farm only the research is
        // added below, not the cost of building it.
        ResourcesAmount needed = ActionProvider::Get(ActionId::BuildLumberjack).GetCost(nullptr) +
                                 ActionProvider::Get(ActionId::BuildTent).GetCost(nullptr);
        // A set, so that a technology that gates several farm offers is paid for once. If
        // grassland has no asset or does not offer the farm, it stays empty and the two buildings
        // alone are compared with the stock.
        std::set<TechnologyId> farmGates;
        if (const TileType* grassland = Type(TileTypeId::Grassland))
            for (const OfferedAction& offer : OfferedActions(*grassland))
                if (offer.Action == ActionId::BuildFarm)
                    farmGates.insert(offer.Research.begin(), offer.Research.end());
        for (const TechnologyId gate : farmGates) {
            const Technology* technology = ResearchProvider::Get(gate);
            if (!technology) continue;
            needed = needed + technology->Cost;
            // The cost of a prerequisite is not added to the sum; having one is a problem in
            // itself, as the farm could not be the first research.
            if (!technology->DependendOn.empty())
                Problem("opening: the farm waits for " + Name(gate) + ", which needs other research first");
        }
        // Tests the total and not the single items, because the starting stock has to pay for all
        // of them together.
        if (!StartingStock.CanSatisfy(needed))
            Problem("opening: a lumberjack, a tent and the farm's research cost " + CostText(needed) +
                    ", more than the starting stock " + CostText(StartingStock));
    }

    // In the order in which the checks ran. Run does not clear it, so a second Run on the same
    // object would repeat the earlier problems in front of the new ones.
    std::vector<std::string> problems_;
};

}  // namespace

// Installs the lookups before any check reaches for an action object, then uses a new Checker for
// each call so that the list starts empty.
std::vector<std::string> CheckDesignerData() {
    Logic::Actions::ActionProvider::InstallBoardLookups();
    return Checker().Run();
}

}  // namespace Tremvoll::Kestrune::Tools
