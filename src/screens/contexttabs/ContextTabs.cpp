/*
 * Decides which tabs the context panel offers for the selected tile, fills them and picks the one
 * to open. ContextPanel::Show fetches the available actions once and passes them to each tab:
 * IsShown sets the Offered flag, and UpdateUI runs only for offered tabs. SelectTab,
 * ChooseActiveTab and OfferedActions then rely on those flags, so Show has to run whenever the
 * tile or the game changes. The tab objects are reused from tile to tile, which is why an update
 * has to set or clear what the previous tile left.
 */
#include "screens/contexttabs/ContextTabs.h"

#include <algorithm>
#include <span>

#include "board/GameState.h"
#include "board/Player.h"
#include "board/TileInfo.h"
#include "board/TileType.h"
#include "core/services/ReleaseManager.h"
#include "core/services/StringProvider.h"
#include "rules/Game.h"
#include "screens/ingame/TextFormat.h"
#include "screens/mapeditor/EditorPanel.h"

namespace Tremvoll::Kestrune::UI::InGame {

using Actions::BuildActionDisplayType;
using Logic::Research::TechnologyId;
using Logic::Tiles::TileTypeId;
using Strings::StringId;
using Strings::StringProvider;

bool GameIsFinished() { return Logic::Game::Current().IsFinished; }

namespace {

// Asks for Shown and not Enabled, so an action that is visible but cannot be used yet is enough to
// keep its tab.
bool AnyShown(const AvailableActionsList& actions, std::span<const ActionId> list) {
    return std::any_of(list.begin(), list.end(), [&](ActionId id) { return actions[id].Shown; });
}

bool OwnedByDisplayPlayer(const Logic::TileInfo* tile) {
    // The owner is tested for null first: otherwise an unowned tile would match when there is no
    // display player, as both pointers would be null.
    return tile && tile->Owner() && tile->Owner() == Logic::Game::DisplayPlayer();
}

// Covers the port in all four of its states, since each has a tile type of its own.
bool IsPort(TileTypeId id) {
    return id == TileTypeId::Port || id == TileTypeId::PortConstructing ||
           id == TileTypeId::PortExpeditionPreparing || id == TileTypeId::PortExpeditionReady;
}

// Whether the current player may not see the tile's garrison.
bool GarrisonHidden(const Logic::TileInfo& tile, const Logic::Tiles::TileType& type) {
    // The tests go from the tile to the viewer. A type that is no territory source hides its
    // garrison even from the owner. A port does so until its owner has Militia, whoever is
    // looking. What remains is open to the owner, and to others only once they have researched
    // Espionage.
    const Logic::Player* current = Logic::Game::CurrentPlayer();
    if (!type.IsTerritorySource) return true;
    if (IsPort(type.Id) && !(tile.Owner() && tile.Owner()->HasResearched(TechnologyId::Militia))) return true;
    return tile.Owner() != current && !(current && current->HasResearched(TechnologyId::Espionage));
}

}  // namespace

InfoTab::InfoTab() : ContextTab(TabId::ContextInfo) {
    for (ActionId id : {ActionId::SendScout, ActionId::SendGeologist, ActionId::PlantForest, ActionId::ClearForest,
                        ActionId::PrepareExpedition, ActionId::CancelExpedition, ActionId::ContinueExpedition,
                        ActionId::StartExpeditionDirect, ActionId::Settle, ActionId::Infiltrate,
                        ActionId::EnterPortal})
        ActionsPanel.AddDisplay(id);
}

// Fills the info page for the tile as the current player sees it. Each section's Shown flag is set
// on every path, so nothing of the previously selected tile stays visible.
void InfoTab::UpdateUI(const AvailableActionsList& actions, Logic::TileInfo* activeTile) {
    const Logic::Player* current = Logic::Game::CurrentPlayer();
    const Logic::Tiles::TileType* type = activeTile ? activeTile->TileType() : nullptr;
    // A null type also covers a null tile, so activeTile is safe to use in the second test. An
    // unseen tile gets the same text as no tile, which gives nothing away about what stands there.
    if (type == nullptr || !activeTile->IsVisibleTo(current)) {
        InfoText = StringProvider::Get(StringId::UndiscoveredTileDescription);
        MilitaryInfo.Shown = ConstructionInfo.Shown = ProductionInfo.Shown = ControlledBy.Shown = false;
    } else {
        InfoText = StringProvider::Get(type->Description);
        const bool ownedByCurrent = activeTile->Owner() && activeTile->Owner() == current;

        // With a hidden garrison only a catapult still shows military info: a single slot, filled
        // when it is loaded. The ship row is switched off explicitly, as the last tile may have
        // had one.
        if (GarrisonHidden(*activeTile, *type)) {
            MilitaryInfo.Shown = type->Id == TileTypeId::Catapult;
            if (MilitaryInfo.Shown) {
                MilitaryInfo.ShowShips(false);
                MilitaryInfo.Set(1, activeTile->CatapultLoaded() ? 1 : 0);
            }
        } else {
            MilitaryInfo.Shown = true;
            MilitaryInfo.Set(type->MilitaryCapacity, activeTile->CurrentLandUnits());
            MilitaryInfo.ShowShips(type->ShipCapacity > 0);
            if (type->ShipCapacity > 0) MilitaryInfo.SetShips(type->ShipCapacity, activeTile->CurrentNavalUnits());
        }

        ConstructionInfo.Shown = type->IsConstructing && ownedByCurrent;
        if (ConstructionInfo.Shown) {
            // Both kinds of preparation, on land and in a port, share one wording. Every other
            // constructing type, the port under construction included, counts as a building.
            const ConstructionInfoType kind =
                type->Id == TileTypeId::ExpeditionPreparing || type->Id == TileTypeId::PortExpeditionPreparing
                    ? ConstructionInfoType::ExpeditionPreparing
                : type->Id == TileTypeId::ExpeditionConstructing ? ConstructionInfoType::Expedition
                                                                 : ConstructionInfoType::Building;
            ConstructionInfo.Set(Decimal(type->ConstructionWork, 1), activeTile->RemainingWork(),
                                 activeTile->ConstructionSpeed(), kind);
        }

        // A building under construction shows its progress instead, so the two cards exclude each
        // other. Production counts as running only if the tile is both producing and populated.
        ProductionInfo.Shown = type->IsProductionBuilding && !type->IsConstructing && ownedByCurrent;
        if (ProductionInfo.Shown) ProductionInfo.Set(activeTile->IsProducing && activeTile->IsPopulated);

        const Logic::Player* owner = activeTile->Owner();
        // Compares with the display player, whereas the sections above ask for the current player.
        // If the two differ, a tile of the display player shows neither this card nor the
        // construction and production ones.
        ControlledBy.Shown = owner && owner != Logic::Game::DisplayPlayer();
        if (ControlledBy.Shown) ControlledBy.Set(*owner);
    }

    // The buttons are updated even after the game has ended; only the flag hides them. The view
    // and OfferedActions both go by that flag.
    ActionsPanel.Shown = !GameIsFinished();
    ActionsPanel.UpdateUI(&actions);

    // Has to come after the text was assigned above. As that assignment starts afresh on each
    // update, the appended line does not pile up.
    if (ReleaseManager::ShowDeveloperDistances && activeTile) {
        const Logic::DistanceInfo distances = activeTile->Distances();
        InfoText += FormatText("\nEnemyDist:{0} BorderDist:{1}",
                               {std::to_string(distances.EnemyDist), std::to_string(distances.BorderDist)});
    }
}

std::vector<ActionId> InfoTab::OfferedActions() const {
    return ActionsPanel.Shown ? ActionsPanel.ShownActions() : std::vector<ActionId>{};
}

ManageTab::ManageTab() : ContextTab(TabId::ContextManage) {
    for (ActionId id : ActionList) ManageActionPanel.AddDisplay(id);
}

// Needs a shown action as well as a building that produces or holds troops, owned by the display
// player. The type is tested for null before it is read, so no tile simply means no tab.
bool ManageTab::IsShown(const AvailableActionsList& actions, const Logic::TileInfo* activeTile) const {
    const Logic::Tiles::TileType* type = activeTile ? activeTile->TileType() : nullptr;
    return AnyShown(actions, ActionList) && type && (type->IsProductionBuilding || type->MilitaryCapacity > 0) &&
           OwnedByDisplayPlayer(activeTile) && !GameIsFinished();
}

void ManageTab::UpdateUI(const AvailableActionsList& actions, Logic::TileInfo* /*activeTile*/) {
    ManageActionPanel.UpdateUI(&actions);
}

BuildTab::BuildTab() : ContextTab(TabId::ContextBuild) {
    // Stopping and demolishing are plain buttons; what builds or upgrades is a build button with its verb.
    for (ActionId id : ActionList) {
        // An action added to the list becomes a build button unless it is named here; a new
        // upgrade therefore needs its own case to get the upgrade verb.
        switch (id) {
            case ActionId::StopConstruction:
            case ActionId::DemolishBuilding:
                BuildActionPanel.AddDisplay(id);
                break;
            case ActionId::UpgradeBarracks:
            case ActionId::UpgradeTent:
            case ActionId::UpgradeHouse:
            case ActionId::UpgradeGuardtower:
            case ActionId::UpgradeLumberjack:
                BuildActionPanel.AddBuildAction(id, BuildActionDisplayType::Upgrade);
                break;
            default:
                BuildActionPanel.AddBuildAction(id, BuildActionDisplayType::Build);
                break;
        }
    }
}

// Checks neither tile nor owner: a shown action in the list is enough, so the tab follows what the
// game reports for the tile.
bool BuildTab::IsShown(const AvailableActionsList& actions, const Logic::TileInfo* /*activeTile*/) const {
    return AnyShown(actions, ActionList) && !GameIsFinished();
}

void BuildTab::UpdateUI(const AvailableActionsList& actions, Logic::TileInfo* /*activeTile*/) {
    BuildActionPanel.UpdateUI(&actions);
}

MilitaryTab::MilitaryTab() : ContextTab(TabId::ContextMilitary) {
    for (ActionId id :
         {ActionId::TrainSoldier, ActionId::TrainSoldierRepeated, ActionId::StopTrainingSoldier,
          ActionId::TrainGeneral, ActionId::TrainGeneralRepeated, ActionId::StopTrainingGeneral,
          ActionId::TrainArcher, ActionId::StopTrainingArcher, ActionId::TrainCavalry, ActionId::StopTrainingCavalry,
          ActionId::LoadCatapult, ActionId::LoadCatapultRepeated, ActionId::StopLoadingCatapult, ActionId::BuildShip,
          ActionId::StopBuildingShip})
        MilitaryActionPanel.AddDisplay(id);
}

// Goes by the tile and not by the actions, so the owner can look at the garrison even when nothing
// can be trained. Catapults are named separately so that they qualify without any military
// capacity.
bool MilitaryTab::IsShown(const AvailableActionsList& /*actions*/, const Logic::TileInfo* activeTile) const {
    const Logic::Tiles::TileType* type = activeTile ? activeTile->TileType() : nullptr;
    return type && (type->MilitaryCapacity > 0 || type->Id == TileTypeId::Catapult) &&
           OwnedByDisplayPlayer(activeTile) && !GameIsFinished();
}

void MilitaryTab::UpdateUI(const AvailableActionsList& actions, Logic::TileInfo* activeTile) {
    if (activeTile && activeTile->TileType())
        MilitaryInfo.Set(DynamicMilitaryInfoType::Troops, activeTile->TileType()->MilitaryCapacity,
                         activeTile->CurrentLandUnits());
    MilitaryActionPanel.UpdateUI(&actions);
}

// Unlike the manage and build tabs this asks for Enabled: one attack that can really be made is
// needed, and a merely visible one does not open the tab.
bool AttackTab::IsShown(const AvailableActionsList& actions, const Logic::TileInfo* /*activeTile*/) const {
    return (actions[ActionId::AttackWithTroops].Enabled || actions[ActionId::AttackWithShips].Enabled ||
            actions[ActionId::AttackWithCatapults].Enabled) &&
           !GameIsFinished();
}

void AttackTab::UpdateUI(const AvailableActionsList& actions, Logic::TileInfo* /*activeTile*/) {
    AttackActionsPanel.UpdatePanel(actions);
}

// Reads the flags of the attack panel, not the action list, so it describes the tile of the last
// UpdateUI.
std::vector<ActionId> AttackTab::OfferedActions() const {
    std::vector<ActionId> offered;
    if (AttackActionsPanel.IsTroopAttack) offered.push_back(ActionId::AttackWithTroops);
    if (AttackActionsPanel.IsCatapultAttack) offered.push_back(ActionId::AttackWithCatapults);
    if (AttackActionsPanel.IsShipAttack) offered.push_back(ActionId::AttackWithShips);
    return offered;
}

bool ExpeditionTab::IsShown(const AvailableActionsList& actions, const Logic::TileInfo* /*activeTile*/) const {
    return actions[ActionId::StartExpedition].Enabled && !GameIsFinished();
}

void ExpeditionTab::UpdateUI(const AvailableActionsList& /*actions*/, Logic::TileInfo* /*activeTile*/) {
    ExpeditionActionsPanel.UpdatePanel();
}

// The tab can be offered while this list is still empty: the start action counts only once the
// panel shows its start button.
std::vector<ActionId> ExpeditionTab::OfferedActions() const {
    if (!ExpeditionActionsPanel.Current().StartShown) return {};
    return {ActionId::StartExpedition};
}

DevTab::DevTab() : ContextTab(TabId::ContextDev) {
    for (ActionId id : {ActionId::DeveloperAddResources, ActionId::DeveloperResearchAll,
                        ActionId::DeveloperUncoverMap, ActionId::DeveloperClaimTilePlayerOne,
                        ActionId::DeveloperClaimTilePlayerTwo, ActionId::DeveloperAddTroops})
        DevActionPanel.AddDisplay(id);
}

bool DevTab::IsShown(const AvailableActionsList& /*actions*/, const Logic::TileInfo* /*activeTile*/) const {
    return !GameIsFinished() && ReleaseManager::EnableDeveloperActions();
}

void DevTab::UpdateUI(const AvailableActionsList& /*actions*/, Logic::TileInfo* activeTile) {
    // Asks the rules itself, for the grid's selected tile.
    if (activeTile) DevActionPanel.UpdateUI(nullptr);
}

// Needs the panel's own ShowEditor switch on top of the conditions of the developer tab.
bool EditorTab::IsShown(const AvailableActionsList& /*actions*/, const Logic::TileInfo* /*activeTile*/) const {
    return !GameIsFinished() && ReleaseManager::EnableDeveloperActions() && panel_->ShowEditor;
}

void EditorTab::UpdateUI(const AvailableActionsList& /*actions*/, Logic::TileInfo* activeTile) {
    if (activeTile) panel_->UpdateUi(activeTile);
}

// The attack and expedition tabs are given the same selection object, so what one changes there
// the other sees. The caller owns it and has to keep it alive. Without an editor the Editor
// pointer stays null and the tab is left out of Tabs.
ContextPanel::ContextPanel(Actions::AttackSelection& selection, EditorPanel* editor)
    : Attack(selection), Expedition(selection) {
    if (editor) Editor = std::make_unique<EditorTab>(*editor);
}

// The order matters twice: it is the order of the tab strip, and the first offered tab is the one
// opened by default. The const overload below has to list the same tabs in the same order.
std::vector<ContextTab*> ContextPanel::Tabs() {
    std::vector<ContextTab*> tabs{&Info, &Manage, &Build, &Military, &Attack, &Expedition, &Dev};
    if (Editor) tabs.push_back(Editor.get());
    return tabs;
}

std::vector<const ContextTab*> ContextPanel::Tabs() const {
    std::vector<const ContextTab*> tabs{&Info, &Manage, &Build, &Military, &Attack, &Expedition, &Dev};
    if (Editor) tabs.push_back(Editor.get());
    return tabs;
}

// Works from one set of actions, so that all tabs judge the same state of the game. A tab that is
// not offered keeps its old content, which is harmless as long as readers test Offered first. The
// active tab is chosen last because it needs all the flags.
void ContextPanel::Show(Logic::TileInfo* activeTile) {
    const AvailableActionsList actions = Logic::Game::GetAvailableActions(activeTile);
    Header.UpdateUI(activeTile);
    for (ContextTab* tab : Tabs()) {
        tab->Offered = tab->IsShown(actions, activeTile);
        if (tab->Offered) tab->UpdateUI(actions, activeTile);
    }
    ChooseActiveTab();
}

// A guard, if set, can refuse the tab before anything changes. A tab that is not offered is
// refused as well, and both cases leave the open tab as it was. Success also stores the choice for
// later tiles.
bool ContextPanel::SelectTab(TabId id) {
    if (SelectGuard && !SelectGuard(id)) return false;
    for (const ContextTab* tab : Tabs())
        if (tab->Id == id && tab->Offered) {
            selectedTab_ = activeTab_ = id;
            return true;
        }
    return false;
}

// Opens the tab the player chose last if this tile offers it, else the first offered one. The
// choice itself is kept: after choosing Build, a tile without it may open Info, and the next tile
// that offers Build opens Build again. With nothing offered the active tab is None.
void ContextPanel::ChooseActiveTab() {
    activeTab_ = TabId::None;
    for (const ContextTab* tab : Tabs()) {
        if (!tab->Offered) continue;
        if (tab->Id == selectedTab_) {
            activeTab_ = tab->Id;
            return;
        }
        if (activeTab_ == TabId::None) activeTab_ = tab->Id;
    }
}

// Reaches only the tabs built on an ActionsPanel. The attack and expedition panels are not given
// the executor here.
void ContextPanel::SetExecutor(const Actions::ActionsPanel::Executor& executor) {
    Info.ActionsPanel.SetExecutor(executor);
    Manage.ManageActionPanel.SetExecutor(executor);
    Build.BuildActionPanel.SetExecutor(executor);
    Military.MilitaryActionPanel.SetExecutor(executor);
    Dev.DevActionPanel.SetExecutor(executor);
}

// Joins the actions of all offered tabs in tab order, not just those of the open one. Tabs that
// are not offered have to be skipped, as they may still hold the actions of an earlier tile.
std::vector<ActionId> ContextPanel::OfferedActions() const {
    std::vector<ActionId> offered;
    for (const ContextTab* tab : Tabs()) {
        if (!tab->Offered) continue;
        const std::vector<ActionId> page = tab->OfferedActions();
        offered.insert(offered.end(), page.begin(), page.end());
    }
    return offered;
}

}  // namespace Tremvoll::Kestrune::UI::InGame
