// The context panel of the selected tile: the header and the eight kinds of tab page, each offered when
// its rule holds for the tile and the actions the rules make available on it.
#pragma once

#include <functional>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/AvailableActionsList.h"
#include "screens/actions/ActionsPanel.h"
#include "screens/attack/AttackActionsPanel.h"
#include "screens/attack/ExpeditionActionsPanel.h"
#include "ui/ingame/TabId.h"
#include "screens/contexttabs/TileInfoPanels.h"

namespace Tremvoll::Kestrune::Logic {
class TileInfo;
}

namespace Tremvoll::Kestrune::UI::InGame {

class EditorPanel;

using Actions::ActionId;
using Logic::AvailableActionsList;

class ContextTab {
  public:
    explicit ContextTab(TabId id) : Id(id) {}
    virtual ~ContextTab() = default;
    ContextTab(const ContextTab&) = delete;
    ContextTab& operator=(const ContextTab&) = delete;

    virtual void UpdateUI(const AvailableActionsList& /*actions*/, Logic::TileInfo* /*activeTile*/) {}
    virtual bool IsShown(const AvailableActionsList& /*actions*/, const Logic::TileInfo* /*activeTile*/) const {
        return true;
    }
    // The actions whose buttons the page shows after its last refresh.
    virtual std::vector<ActionId> OfferedActions() const { return {}; }

    const TabId Id;
    // Whether the tab item is shown.
    bool Offered = false;
};

class InfoTab final : public ContextTab {
  public:
    InfoTab();
    void UpdateUI(const AvailableActionsList& actions, Logic::TileInfo* activeTile) override;
    std::vector<ActionId> OfferedActions() const override;

    std::string InfoText;
    MilitaryInfoPanel MilitaryInfo;
    ConstructionInfoPanel ConstructionInfo;
    ProductionInfoPanel ProductionInfo;
    ControlledByPanel ControlledBy;
    Actions::ActionsPanel ActionsPanel;
};

class ManageTab final : public ContextTab {
  public:
    static constexpr std::array<ActionId, 5> ActionList{ActionId::PauseProduction, ActionId::ContinueProduction,
                                                        ActionId::RallySoldiers, ActionId::KeepSoldiers,
                                                        ActionId::WithdrawSoldiers};
    ManageTab();
    void UpdateUI(const AvailableActionsList& actions, Logic::TileInfo* activeTile) override;
    bool IsShown(const AvailableActionsList& actions, const Logic::TileInfo* activeTile) const override;
    std::vector<ActionId> OfferedActions() const override { return ManageActionPanel.ShownActions(); }

    Actions::ActionsPanel ManageActionPanel;
};

class BuildTab final : public ContextTab {
  public:
    static constexpr std::array<ActionId, 22> ActionList{
        ActionId::StopConstruction,  ActionId::DemolishBuilding,      ActionId::UpgradeBarracks,
        ActionId::UpgradeTent,       ActionId::UpgradeHouse,          ActionId::UpgradeGuardtower,
        ActionId::UpgradeLumberjack, ActionId::BuildLumberjack,       ActionId::BuildMason,
        ActionId::BuildFisherman,    ActionId::BuildFishTrap,         ActionId::BuildHunter,
        ActionId::BuildFarm,         ActionId::BuildGrainfield,       ActionId::BuildGoldMine,
        ActionId::BuildStoneMine,    ActionId::BuildBarracks,         ActionId::BuildCatapult,
        ActionId::BuildObservationTower, ActionId::BuildPort,         ActionId::BuildStorehouse,
        ActionId::BuildTent};
    BuildTab();
    void UpdateUI(const AvailableActionsList& actions, Logic::TileInfo* activeTile) override;
    bool IsShown(const AvailableActionsList& actions, const Logic::TileInfo* activeTile) const override;
    std::vector<ActionId> OfferedActions() const override { return BuildActionPanel.ShownActions(); }

    Actions::ActionsPanel BuildActionPanel;
};

class MilitaryTab final : public ContextTab {
  public:
    MilitaryTab();
    void UpdateUI(const AvailableActionsList& actions, Logic::TileInfo* activeTile) override;
    bool IsShown(const AvailableActionsList& actions, const Logic::TileInfo* activeTile) const override;
    std::vector<ActionId> OfferedActions() const override { return MilitaryActionPanel.ShownActions(); }

    DynamicMilitaryInfoPanel MilitaryInfo;
    Actions::ActionsPanel MilitaryActionPanel;
};

class AttackTab final : public ContextTab {
  public:
    explicit AttackTab(Actions::AttackSelection& selection)
        : ContextTab(TabId::ContextAttack), AttackActionsPanel(selection) {}
    void UpdateUI(const AvailableActionsList& actions, Logic::TileInfo* activeTile) override;
    bool IsShown(const AvailableActionsList& actions, const Logic::TileInfo* activeTile) const override;
    std::vector<ActionId> OfferedActions() const override;

    Actions::AttackActionsPanel AttackActionsPanel;
};

class ExpeditionTab final : public ContextTab {
  public:
    explicit ExpeditionTab(Actions::AttackSelection& selection)
        : ContextTab(TabId::ContextExpedition), ExpeditionActionsPanel(selection) {}
    void UpdateUI(const AvailableActionsList& actions, Logic::TileInfo* activeTile) override;
    bool IsShown(const AvailableActionsList& actions, const Logic::TileInfo* activeTile) const override;
    std::vector<ActionId> OfferedActions() const override;

    Actions::ExpeditionActionsPanel ExpeditionActionsPanel;
};

class DevTab final : public ContextTab {
  public:
    DevTab();
    void UpdateUI(const AvailableActionsList& actions, Logic::TileInfo* activeTile) override;
    bool IsShown(const AvailableActionsList& actions, const Logic::TileInfo* activeTile) const override;
    std::vector<ActionId> OfferedActions() const override { return DevActionPanel.ShownActions(); }

    Actions::ActionsPanel DevActionPanel;
};

class EditorTab final : public ContextTab {
  public:
    explicit EditorTab(EditorPanel& panel) : ContextTab(TabId::ContextEditor), panel_(&panel) {}
    void UpdateUI(const AvailableActionsList& actions, Logic::TileInfo* activeTile) override;
    bool IsShown(const AvailableActionsList& actions, const Logic::TileInfo* activeTile) const override;
    EditorPanel& Panel() const { return *panel_; }

  private:
    EditorPanel* panel_;
};

// The whole context panel. The screen calls Show whenever the selection, the selected tile or the game
// changes; the open tab is the one the player chose while it is offered, the first offered otherwise.
class ContextPanel {
  public:
    // The editor tab takes part only when the screen has an editor.
    explicit ContextPanel(Actions::AttackSelection& selection, EditorPanel* editor = nullptr);

    void Show(Logic::TileInfo* activeTile);
    // A tab the player picks; false when it is not offered now or the guard refuses it.
    bool SelectTab(TabId id);
    // Asked before a tab the player picks opens; the guide sets it, none allows all.
    std::function<bool(TabId)> SelectGuard;
    // Hands every button's press to the screen instead of posting it straight to the display player.
    void SetExecutor(const Actions::ActionsPanel::Executor& executor);

    TabId ActiveTab() const { return activeTab_; }
    TabId SelectedTab() const { return selectedTab_; }
    // Every action offered by the offered pages, for the last tile shown.
    std::vector<ActionId> OfferedActions() const;

    HeaderPanel Header;
    InfoTab Info;
    ManageTab Manage;
    BuildTab Build;
    MilitaryTab Military;
    AttackTab Attack;
    ExpeditionTab Expedition;
    DevTab Dev;
    std::unique_ptr<EditorTab> Editor;

    // In the order the screen refreshes them.
    std::vector<ContextTab*> Tabs();
    std::vector<const ContextTab*> Tabs() const;

  private:
    void ChooseActiveTab();

    TabId activeTab_ = TabId::ContextInfo;
    TabId selectedTab_ = TabId::ContextInfo;
};

bool GameIsFinished();

}  // namespace Tremvoll::Kestrune::UI::InGame
