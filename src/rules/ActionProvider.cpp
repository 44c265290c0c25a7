/*
 * Turns an action id into the one object that carries the action out. The first lookup fills a map
 * with an object of each class listed in Fill, filed under the id the object itself reports; later
 * lookups search that same map. TryGet does the searching, and Get builds on it by turning a miss
 * into an exception. InstallBoardLookups hands TryGet to the board's records as callbacks. Since
 * the objects are shared and const, whatever differs between two posts of an action has to travel
 * in its ActionInfo.
 */
#include "rules/ActionProvider.h"

#include "board/Perk.h"
#include "board/TileInfo.h"
#include "rules/InfiltrationHelper.h"

#include "rules/Actions/AttackWithCatapultsAction.h"
#include "rules/Actions/AttackWithShipsAction.h"
#include "rules/Actions/AttackWithTroopsAction.h"
#include "rules/Actions/BuildBarracksAction.h"
#include "rules/Actions/BuildCatapultAction.h"
#include "rules/Actions/BuildFarmAction.h"
#include "rules/Actions/BuildFishTrap.h"
#include "rules/Actions/BuildFisherman.h"
#include "rules/Actions/BuildGoldMineAction.h"
#include "rules/Actions/BuildGrainfieldAction.h"
#include "rules/Actions/BuildGraniteMineAction.h"
#include "rules/Actions/BuildHunterAction.h"
#include "rules/Actions/BuildMasonAction.h"
#include "rules/Actions/BuildObservationTowerAction.h"
#include "rules/Actions/BuildPortAction.h"
#include "rules/Actions/BuildShipAction.h"
#include "rules/Actions/BuildStorehouseAction.h"
#include "rules/Actions/BuildTentAction.h"
#include "rules/Actions/BuildWoodcutterAction.h"
#include "rules/Actions/CancelExpeditionAction.h"
#include "rules/Actions/ClearForestAction.h"
#include "rules/Actions/ContinueExpeditionAction.h"
#include "rules/Actions/ContinueProductionAction.h"
#include "rules/Actions/DemolishBuildingAction.h"
#include "rules/Actions/DeveloperAddResourcesAction.h"
#include "rules/Actions/DeveloperAddTroopsAction.h"
#include "rules/Actions/DeveloperClaimTilePlayerOneAction.h"
#include "rules/Actions/DeveloperClaimTilePlayerTwoAction.h"
#include "rules/Actions/DeveloperResearchAllAction.h"
#include "rules/Actions/DeveloperUncoverMapAction.h"
#include "rules/Actions/EndTurnAction.h"
#include "rules/Actions/EnterPortalAction.h"
#include "rules/Actions/InfiltrateAction.h"
#include "rules/Actions/KeepSoldiersAction.h"
#include "rules/Actions/LoadCatapultAction.h"
#include "rules/Actions/LoadCatapultRepeatedAction.h"
#include "rules/Actions/PauseProductionAction.h"
#include "rules/Actions/PlantForestAction.h"
#include "rules/Actions/PrepareExpeditionAction.h"
#include "rules/Actions/RallySoldiersAction.h"
#include "rules/Actions/ResearchAction.h"
#include "rules/Actions/SendGeologistAction.h"
#include "rules/Actions/SendScoutAction.h"
#include "rules/Actions/SettleAction.h"
#include "rules/Actions/StartExpeditionAction.h"
#include "rules/Actions/StartExpeditionDirectAction.h"
#include "rules/Actions/StopBuildingShipAction.h"
#include "rules/Actions/StopConstructionAction.h"
#include "rules/Actions/StopLoadingCatapultAction.h"
#include "rules/Actions/StopTrainingArcherAction.h"
#include "rules/Actions/StopTrainingCavalryAction.h"
#include "rules/Actions/StopTrainingGeneralAction.h"
#include "rules/Actions/StopTrainingSoldierAction.h"
#include "rules/Actions/TradeAction.h"
#include "rules/Actions/TrainArcherAction.h"
#include "rules/Actions/TrainCavalryAction.h"
#include "rules/Actions/TrainGeneralAction.h"
#include "rules/Actions/TrainGeneralRepeatedAction.h"
#include "rules/Actions/TrainSoldierAction.h"
#include "rules/Actions/TrainSoldierRepeatedAction.h"
#include "rules/Actions/UpgradeBarracksAction.h"
#include "rules/Actions/UpgradeHouseAction.h"
#include "rules/Actions/UpgradeTentAction.h"
#include "rules/Actions/UpgradeWatchtowerAction.h"
#include "rules/Actions/UpgradeWoodcutterAction.h"
#include "rules/Actions/WithdrawSoldiersAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {
namespace {

// A new action class needs its include above and a line here; without the line, Get throws for its
// id and TryGet returns null. The order of the lines does not affect lookups, because the map
// sorts by id. Two classes reporting the same id make Add throw, which ends the filling, so a
// copied class whose Id() was left unchanged shows up at the first lookup of any action.
ActionProvider::Registry Fill() {
    ActionProvider::Registry actions;
    ActionProvider::Add<BuildWoodcutterAction>(actions);
    ActionProvider::Add<BuildMasonAction>(actions);
    // The class name plays no part in the key: these two, without the Action ending, are filed
    // under what their Id() returns, like the rest.
    ActionProvider::Add<BuildFisherman>(actions);
    ActionProvider::Add<BuildFishTrap>(actions);
    ActionProvider::Add<BuildHunterAction>(actions);
    ActionProvider::Add<BuildFarmAction>(actions);
    ActionProvider::Add<BuildGrainfieldAction>(actions);
    ActionProvider::Add<BuildGoldMineAction>(actions);
    ActionProvider::Add<BuildGraniteMineAction>(actions);
    ActionProvider::Add<BuildBarracksAction>(actions);
    ActionProvider::Add<BuildCatapultAction>(actions);
    ActionProvider::Add<BuildObservationTowerAction>(actions);
    ActionProvider::Add<BuildPortAction>(actions);
    ActionProvider::Add<BuildStorehouseAction>(actions);
    ActionProvider::Add<BuildTentAction>(actions);
    ActionProvider::Add<DemolishBuildingAction>(actions);
    ActionProvider::Add<UpgradeBarracksAction>(actions);
    ActionProvider::Add<UpgradeTentAction>(actions);
    ActionProvider::Add<UpgradeHouseAction>(actions);
    ActionProvider::Add<UpgradeWatchtowerAction>(actions);
    ActionProvider::Add<UpgradeWoodcutterAction>(actions);
    ActionProvider::Add<SendGeologistAction>(actions);
    ActionProvider::Add<SendScoutAction>(actions);
    ActionProvider::Add<PlantForestAction>(actions);
    ActionProvider::Add<ClearForestAction>(actions);
    ActionProvider::Add<PrepareExpeditionAction>(actions);
    ActionProvider::Add<CancelExpeditionAction>(actions);
    ActionProvider::Add<StartExpeditionAction>(actions);
    ActionProvider::Add<StartExpeditionDirectAction>(actions);
    ActionProvider::Add<SettleAction>(actions);
    ActionProvider::Add<ContinueExpeditionAction>(actions);
    ActionProvider::Add<BuildShipAction>(actions);
    ActionProvider::Add<StopBuildingShipAction>(actions);
    ActionProvider::Add<TrainSoldierAction>(actions);
    ActionProvider::Add<StopTrainingSoldierAction>(actions);
    ActionProvider::Add<TrainSoldierRepeatedAction>(actions);
    ActionProvider::Add<TrainGeneralAction>(actions);
    ActionProvider::Add<StopTrainingGeneralAction>(actions);
    ActionProvider::Add<TrainGeneralRepeatedAction>(actions);
    ActionProvider::Add<LoadCatapultAction>(actions);
    ActionProvider::Add<StopLoadingCatapultAction>(actions);
    ActionProvider::Add<AttackWithTroopsAction>(actions);
    ActionProvider::Add<LoadCatapultRepeatedAction>(actions);
    ActionProvider::Add<AttackWithCatapultsAction>(actions);
    ActionProvider::Add<AttackWithShipsAction>(actions);
    ActionProvider::Add<RallySoldiersAction>(actions);
    ActionProvider::Add<KeepSoldiersAction>(actions);
    ActionProvider::Add<WithdrawSoldiersAction>(actions);
    ActionProvider::Add<InfiltrateAction>(actions);
    // Archers and cavalry get a training and a stopping action but no repeated one, unlike
    // soldiers and generals. Code that walks over all the action ids must therefore use TryGet and
    // expect null.
    ActionProvider::Add<TrainArcherAction>(actions);
    ActionProvider::Add<StopTrainingArcherAction>(actions);
    ActionProvider::Add<TrainCavalryAction>(actions);
    ActionProvider::Add<StopTrainingCavalryAction>(actions);
    ActionProvider::Add<StopConstructionAction>(actions);
    ActionProvider::Add<PauseProductionAction>(actions);
    ActionProvider::Add<ContinueProductionAction>(actions);
    ActionProvider::Add<EnterPortalAction>(actions);
    ActionProvider::Add<ResearchAction>(actions);
    ActionProvider::Add<TradeAction>(actions);
    ActionProvider::Add<EndTurnAction>(actions);
    // The developer actions go in without a condition, so their ids resolve in every run. Finding
    // an action here says nothing about whether it is offered to a player.
    ActionProvider::Add<DeveloperAddResourcesAction>(actions);
    ActionProvider::Add<DeveloperResearchAllAction>(actions);
    ActionProvider::Add<DeveloperUncoverMapAction>(actions);
    ActionProvider::Add<DeveloperClaimTilePlayerOneAction>(actions);
    ActionProvider::Add<DeveloperClaimTilePlayerTwoAction>(actions);
    ActionProvider::Add<DeveloperAddTroopsAction>(actions);
    // The map can only be moved out, not copied, because its values are unique pointers.
    return actions;
}

}  // namespace

const ActionProvider::Registry& ActionProvider::Actions() {
    // The language runs this once, even when several threads make the first call together, and the
    // map is const from then on, so lookups need no lock. If Fill throws, the map stays unmade and
    // the next call tries again. No action's constructor or Id() may look up another action, since
    // that would enter this initialisation a second time while it is still running.
    static const Registry actions = Fill();
    return actions;
}

const ActionBase& ActionProvider::Get(ActionId id) {
    // The reference stays valid for the rest of the run, because entries are never removed or
    // replaced.
    if (const ActionBase* action = TryGet(id)) return *action;
    // The message carries the number, as an id outside the enumeration has no name to print.
    throw std::out_of_range("No action is registered under " + std::to_string(ToUnderlying(id)));
}

const ActionBase* ActionProvider::TryGet(ActionId id) {
    const Registry& actions = Actions();
    // A plain search adds nothing on a miss, so asking for an unknown id leaves the registry as it
    // was.
    const auto found = actions.find(id);
    // The registry keeps ownership; the caller must not delete what it gets.
    return found == actions.end() ? nullptr : found->second.get();
}

void ActionProvider::InstallBoardLookups() {
    // TryGet rather than Get, so that an id without an action reaches the tile record as null and
    // not as an exception.
    TileInfo::SetConstructionActionLookup(&TryGet);
    // The perk side wants only a label, so the lambda narrows the action down to its string id.
    Research::PerkAction::SetLabelLookup([](ActionId id) {
        const ActionBase* action = TryGet(id);
        // For an id without an action, such as a repeated cavalry order, the label is
        // StringId::Empty and no null pointer is followed.
        return action ? action->LabelStringId() : UI::Strings::StringId::Empty;
    });
    InfiltrationHelper::Install();
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
