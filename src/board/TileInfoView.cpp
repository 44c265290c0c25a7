// A tile's links to its view and the floating information it decides for the display player.
#include <algorithm>
#include <string>

#include "board/CatapultRange.h"
#include "board/Gain.h"
#include "board/GameState.h"
#include "board/GridControllerQueries.h"
#include "board/InfoManager.h"
#include "board/TileContext.h"
#include "board/TileControl.h"
#include "board/TileInfo.h"
#include "board/UnitTypeId.h"
#include "core/services/Options.h"
#include "core/services/StringProvider.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Assets::Scripts::Logic::Units::UnitTypeId;
using Tiles::TileType;
using Tiles::TileTypeId;
using UI::InGame::FloatingInfoAttackInfoState;
using UI::InGame::FloatingInfoProductionState;
using UI::Strings::StringId;
using UI::Strings::StringProvider;

// False for a tile that has no type, so callers can pass TileType() unchecked.
bool IsCatapult(const TileType* type) {
    return type != nullptr && type->Id == TileTypeId::Catapult;
}

bool Contains(const std::vector<TileInfo*>& tiles, const TileInfo* tile) {
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

// Only the first "{0}" is replaced, and a text without one comes back unchanged: "Building {0}"
// with "Farm" gives "Building Farm".
std::string ReplaceFirstArgument(std::string format, const std::string& argument) {
    const auto at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, argument);
    return format;
}

// A finished type shows its plain title. A type under construction has its title put into a format
// text, except the two preparing types, whose title stands alone.
std::string LabelOf(const TileType& type) {
    const std::string title = StringProvider::Get(type.Title);
    if (!type.IsConstructing) return title;
    switch (type.Id) {
        case TileTypeId::PortExpeditionPreparing:
        case TileTypeId::ExpeditionPreparing:
            return title;
        case TileTypeId::ExpeditionConstructing:
            return ReplaceFirstArgument(StringProvider::Get(StringId::TileTypeConstructingExpeditionFormat),
                                        title);
        default:
            return ReplaceFirstArgument(StringProvider::Get(StringId::TileTypeConstructingFormat), title);
    }
}

// What the tile shows as the attack marker when `active` is selected: none, or the marker's state.
std::optional<FloatingInfoAttackInfoState> AttackMarker(const TileInfo& tile, const TileInfo& active,
                                                        const Player* display) {
    const bool tileOwn = tile.Owner() == display;
    // With an own tile selected, the marker tells what the selection can do to this tile: attack a
    // foreign one or defend an own one. With a foreign tile selected, the roles turn round and the
    // marker shows which own tiles can attack the selection.
    if (active.Owner() == display) {
        if (IsCatapult(active.TileType())) {
            if (tileOwn || !CatapultRange::IsCatapultInRange(active, tile)) return std::nullopt;
            return FloatingInfoAttackInfoState::AttackTarget;
        }
        // Looks for the selected tile in this tile's own lists. The foreign case below searches
        // the selected tile's list for this tile instead, so the two lookups must not be swapped.
        if (!tileOwn && Contains(tile.MilitaryBuildingsCanReachHere, &active))
            return FloatingInfoAttackInfoState::AttackTarget;
        if (tileOwn && Contains(tile.MilitaryBuildingsDefendHere, &active))
            return FloatingInfoAttackInfoState::DefendedTile;
        return std::nullopt;
    }
    // A foreign selection gives markers only on own tiles, and only when it is a catapult or a
    // territory building.
    const bool activeMilitary = IsCatapult(active.TileType()) ||
                                (active.TileType() != nullptr && active.TileType()->IsTerritoryBuilding);
    if (!activeMilitary || !tileOwn) return std::nullopt;
    // The range check takes the firing catapult first, so the arguments are reversed from the
    // own-selection case. An own catapult is judged by range alone and never reaches the troop
    // list.
    if (IsCatapult(tile.TileType())) {
        if (!CatapultRange::IsCatapultInRange(tile, active)) return std::nullopt;
        return FloatingInfoAttackInfoState::CatapultAttackSource;
    }
    if (!Contains(active.MilitaryBuildingsCanReachHere, &tile)) return std::nullopt;
    return FloatingInfoAttackInfoState::TroopAttackSource;
}

}  // namespace

TileInfo::FloatingInfoScope TileInfo::ReadFloatingInfoScope() {
    FloatingInfoScope scope;
    scope.Display = Game::DisplayPlayer();
    scope.Active = GridControllerQueries::Current().ActiveTile();
    // True only when there is an active tile, so code that has checked this flag may dereference
    // Active.
    scope.ActiveVisible = scope.Active != nullptr && scope.Active->IsVisibleTo(scope.Display);
    scope.Espionage = scope.Display != nullptr && scope.Display->HasResearched(Research::TechnologyId::Espionage);
    scope.AttackInfo = Options::ShowAttackInfo();
    scope.BuildingLabels = Options::ShowBuildingLabels();
    scope.BuildingStatus = Options::ShowBuildingStatus();
    scope.ProductionInfo = Options::ShowProductionInfo();
    scope.PopulationInfo = Options::ShowPopulationInfo();
    scope.MilitaryInfo = Options::ShowMilitaryInfo();
    return scope;
}

// Works in three stages: decide which parts are shown, hide the overlay or make sure it exists,
// then fill in the values and update it. The decisions come first so that a tile with nothing to
// show costs little and gets no overlay.
void TileInfo::RefreshFloatingInfo(const FloatingInfoScope& scope) {
    if (updateBlock_) return;
    const Player* display = scope.Display;
    const Tiles::TileType* type = tileType_;
    const TileInfo* active = scope.Active;

    // Nobody's tile is the viewer's own while nobody views the board.
    const bool own = display != nullptr && owner_ == display;
    const bool catapult = IsCatapult(type);
    const bool military = type != nullptr && (type->IsTerritorySource || catapult);
    const bool attackPossible = military && scope.ActiveVisible && scope.AttackInfo;
    // The tile's own list of viewers is read only where a shown value depends on it: most tiles show nothing.
    const bool othersKnowable = !own && scope.Espionage && type != nullptr &&
                                ((type->IsBuilding && scope.BuildingLabels) || (military && scope.MilitaryInfo));
    // False also means that nobody needed the answer: on an own tile without a possible attack
    // marker it stays false, and `known` then holds through `own`.
    const bool visible = (attackPossible || othersKnowable) && IsVisibleTo(display);
    // A foreign tile's details need both discovery and Espionage. The attack marker needs only
    // discovery, so a foreign tile can show a marker without its label or garrison.
    const bool known = own || (visible && scope.Espionage);

    const bool attackShown = attackPossible && visible;
    const bool labelShown = type != nullptr && known && type->IsBuilding && scope.BuildingLabels;
    const bool progressShown = type != nullptr && own && type->IsConstructing && scope.BuildingStatus;
    // A production building shows gains only while it is populated and producing; a population
    // building shows them regardless.
    const bool productionShown =
        type != nullptr && own &&
        ((type->IsProductionBuilding && IsPopulated && IsProducing) || type->IsPopulationBuilding) &&
        scope.ProductionInfo;
    const bool populationShown = type != nullptr && own &&
                                 (type->IsProductionBuilding || type->IsPopulationBuilding || catapult) &&
                                 scope.PopulationInfo;
    const bool stateShown =
        type != nullptr && own && (type->IsProductionBuilding || catapult) && scope.BuildingStatus;
    const bool militaryShown = military && known && scope.MilitaryInfo;

    if (!(attackShown || labelShown || progressShown || productionShown || populationShown || stateShown ||
          militaryShown)) {
        // An existing overlay keeps its old values while hidden; the next refresh that shows
        // something sets them again.
        if (Info) Info->Hide = true;
        return;
    }
    // The tile owns the overlay and the manager is handed a reference to it. Moving the pointer
    // into the member leaves the object at the same address, so that reference still fits.
    if (!Info) {
        auto info = std::make_unique<UI::InGame::Info>();
        info->DisplayType = UI::InGame::InfoDisplayType::OnlyVisible;
        info->SceneObject = sceneObject_;
        info->ScaleType = UI::InGame::InfoScaleType::Unscaled;
        UI::InGame::InfoManager::Current().AddInfo(*info);
        Info = std::move(info);
        FloatingInfo = Info->InfoElement.get();
    }
    Info->Hide = false;
    if (FloatingInfo == nullptr) return;
    UI::InGame::FloatingInfo& shown = *FloatingInfo;

    // `active` is not null here, because attackShown requires ActiveVisible.
    const auto marker = attackShown ? AttackMarker(*this, *active, display) : std::nullopt;
    shown.IsAttackInfoVisible = marker.has_value();
    if (marker) shown.AttackInfoState = *marker;

    shown.IsLabelVisible = labelShown;
    if (labelShown) shown.LabelText = LabelOf(*type);

    shown.IsProgressVisible = progressShown;
    // progressShown implies `own`, and that implies an owner, which ConstructionSpeed requires.
    if (progressShown) {
        shown.Progress = WorkHelper::Progress(totalWork_, remainingWork_);
        shown.ProgressText = WorkHelper::RemainingRounds(ConstructionSpeed(), remainingWork_);
    }

    shown.IsProductionVisible = productionShown;
    // The element lives on between refreshes and the amounts below are added up, so without this
    // reset each refresh would add to the last one's figures.
    shown.FoodAmount = shown.WoodAmount = shown.GoldAmount = shown.StoneAmount = 0;
    if (productionShown) {
        std::vector<Gain> gains;
        Tiles::TileContext context(*this, owner_);
        type->DoGains(gains, context);
        // Several gains of one resource are summed: Food 2 and Food 1 show as 3. Resources other
        // than these four are not shown.
        for (const Gain& gain : gains) {
            switch (gain.Resource) {
                case ResourceId::Food:
                    shown.FoodAmount += gain.Amount;
                    break;
                case ResourceId::Wood:
                    shown.WoodAmount += gain.Amount;
                    break;
                case ResourceId::Gold:
                    shown.GoldAmount += gain.Amount;
                    break;
                case ResourceId::Stone:
                    shown.StoneAmount += gain.Amount;
                    break;
            }
        }
    }

    shown.IsPopulationVisible = populationShown;
    // The net effect on population: 0 added and 2 required shows -2. A production building that is
    // not populated shows 0, while population buildings and catapults show their figure either
    // way.
    if (populationShown)
        shown.PopulationAmount = (IsPopulated || type->IsPopulationBuilding || catapult)
                                     ? type->AddedPopulation - type->RequiredPopulation
                                     : 0;

    shown.ProductionState = FloatingInfoProductionState::None;
    if (stateShown) {
        // The first reason that applies wins: a paused building without population shows Paused,
        // and missing resources are reported only for a populated one.
        if (isProductionPaused_)
            shown.ProductionState = FloatingInfoProductionState::Paused;
        else if (!IsPopulated)
            shown.ProductionState = FloatingInfoProductionState::NoPopulation;
        else if (!IsProducing)
            shown.ProductionState = FloatingInfoProductionState::NoResources;
    }

    shown.IsMilitaryVisible = militaryShown;
    if (militaryShown) {
        shown.SoldiersDistribution = soldiersDistribution_;
        shown.IsCatapult = catapult;
        shown.SoldiersAmount = landUnits_.CountOf(UnitTypeId::Soldier);
        shown.GeneralsAmount = landUnits_.CountOf(UnitTypeId::General);
        shown.ShipsAmount = navalUnits_.CountOf(UnitTypeId::Warship);
        shown.CatapultStonesAmount = catapultLoaded_ ? 1 : 0;
    }

    // Comes after every field is set, so the element is updated once per refresh with values that
    // belong together.
    shown.UpdateUi();
}

// An overlay made later picks up the stored object when RefreshFloatingInfo creates it, so the
// view may be linked before or after the first refresh.
void TileInfo::SetSceneObject(Logic::ViewObject* sceneObject) {
    sceneObject_ = sceneObject;
    if (Info) Info->SceneObject = sceneObject;
}

// The tile does not keep the setting: without a linked view the call has no effect and must be
// repeated once there is one.
void TileInfo::SetStoneRoad(bool stone) {
    if (TileControl) TileControl->SetStoneRoad(stone);
}

void TileInfo::SetUpgradedHeadquarter(bool upgraded) {
    if (TileControl) TileControl->SetUpgradedHeadquarter(upgraded);
}

void TileInfo::SetHighlight(HighlightType type, const TileInfo* reference) {
    const int distance =
        reference ? Grid::GridHelper::GetDistance(Column, Row, reference->Column, reference->Row) : 0;
    if (TileControl) TileControl->SetHighlight(type, distance);
}

// Column 4, row 7 gives "(4,7)" for Position. RoadArea gives "-1" while the tile reads no distance
// table.
std::string TileInfo::GetDebugVis(DebugVis mode) const {
    switch (mode) {
        case DebugVis::Position:
            return "(" + std::to_string(Column) + "," + std::to_string(Row) + ")";
        case DebugVis::RoadArea:
            return std::to_string(RoadAreaId());
        case DebugVis::Disabled:
            break;
    }
    return {};
}

}  // namespace Tremvoll::Kestrune::Logic
