// The in-game screen controller: starts the game of the active slot, follows its turns, rounds and end, lays
// the screen out for whose turn it is, hands the device from person to person, offers blessings, queues and
// shows attack reports, turns presses into posted actions and leads to the end screens and the menu. It
// holds what the screen shows; the binding draws it and forwards presses. One controller serves both layout
// variants, so a game event is handled once however often the device was turned.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/ids/ActionId.h"
#include "core/ids/IconId.h"
#include "core/ids/StringId.h"
#include "core/ids/TopicId.h"
#include "screens/SaveSlots.h"
#include "screens/attackreport/AttackPanelView.h"
#include "screens/endgame/AfterGameView.h"
#include "screens/contexttabs/ContextTabs.h"
#include "screens/ingame/HudDisplays.h"
#include "screens/ingame/InGameHost.h"
#include "screens/ingame/MainUIState.h"
#include "screens/ingame/MainUiVisibility.h"
#include "screens/statistics/StatsPanelModel.h"

namespace Tremvoll::Kestrune::Logic {
class GameInstance;
class Player;
class TileInfo;
}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune::UI::InGame {

// The dialog between two people's turns: whose turn comes, and the way back to the menu.
struct PassDeviceView {
    bool Shown = false;
    const Logic::Player* Player = nullptr;
    std::string Name;  // plain text
};

enum class EndPanel { None, AfterGame, AfterChapter, Statistics };

class InGameController : public SaveSlots {
  public:
    // Registers itself as the screen the rules reach (MainUI::Current) until it is destroyed.
    explicit InGameController(InGameHost* host = nullptr);
    ~InGameController() override;
    InGameController(const InGameController&) = delete;
    InGameController& operator=(const InGameController&) = delete;

    MainUIState State;

    // What the screen shows now.
    MainUiVisibility Visibility;
    Resources::ResourcePanel ResourcePanel;
    PopulationDisplay Population;
    RoundsDisplay Rounds;
    PassDeviceView PassDevice;
    bool OptionsOpen = false;
    // Whether the screen shows its landscape variant; the binding keeps it up to date.
    bool Landscape = true;
    EndPanel Panel = EndPanel::None;
    AfterGame::AfterGameView AfterGamePanel;
    AfterGame::AfterChapterView AfterChapterPanel;
    Stats::StatsPanelModel StatsPanel;
    // Grows with every change of what the screen shows, so a binding repaints only then.
    std::uint64_t Revision() const { return revision_; }
    // The research or trade page changed under the screen (an action ran): it is drawn again.
    void PagesChanged() { Changed(); }

    // The rules' entry points.
    void ResetState() override;
    void StartGame() override;
    void UpdateUi() override;
    void UpdateInfoPanel() override;
    void CloseContextTabs() override;
    void ProcessAttackResult(const std::shared_ptr<Attack::AttackInfo>& report) override;
    void ShowChapterEnd(int x, int y) override;
    void SaveGame() override;

    // The HUD from the display player and the game.
    void UpdateResources();
    void UpdatePopulation();
    void UpdateRounds();

    // Turn hand-over.
    void OnTurnStarted();
    void SetupPlayerUi();
    void StartLocalMultiplayerTurn();
    void HideScene();
    void UnhideScene();
    // Class-wide like the camera it stands for: it outlives the scene, and the next start reveals it.
    static bool IsSceneHidden() { return sceneHidden_; }
    void PassDeviceStartPressed();
    void PassDeviceMenuPressed();

    // Blessings: offered to a person playing alone, at most once per round and spaced out.
    void ShowBuffOffer(Logic::Player& player);
    bool ShouldOfferBuff() const;

    // Attack reports, one at a time.
    void ShowNextMessage(Logic::Player* player);
    void ShowAttackResult(std::shared_ptr<Attack::AttackInfo> report);
    bool AttackPanelIsShowing() const { return attackReport_ != nullptr; }
    const std::optional<Attack::AttackPanelView>& AttackReport() const { return attackView_; }
    const Attack::AttackInfo* AttackReportInfo() const { return attackReport_.get(); }
    void GoToAttackLocation();
    // The report's panel has closed (after its tween): the next report follows.
    void AttackReportClosed();

    // Tile selection and posted actions.
    void OnActiveTileChanged(Logic::TileInfo* tile);
    // Every tile's highlight for the reach of the selected tile.
    void UpdateRangeIndicators();
    // The context panel of the selected tile that the screen hosts; none leaves the slot empty.
    // Its presses of demolish and stop construction ask the person first; every other press posts at once.
    void SetContextPanel(ContextPanel* panel);
    ContextPanel* HostedContextPanel() const { return contextPanel_; }
    void Execute(Logic::Actions::ActionId action);
    void EndTurn();
    void DemolishBuildingConfirmation();
    void StopConstructionConfirmation();
    void CancelTileSelection();
    // The person's press of a main tab: opens it, or closes it when it is open.
    void SelectMainTab(TabId tab);
    void CloseMainTabs();
    // Asked with the main tab a press would leave open (None when it closes one); a refusal keeps the
    // tabs as they are. The guide sets it; none allows all.
    std::function<bool(TabId)> MainTabGuard;

    // The top menu.
    void ToggleMenu();
    void OpenOptions();
    void CloseOptions();
    void Help();
    void ReturnToMainMenu() override;
    void ShowTutorial(Logic::Tutorial::TopicId topic, bool force, std::function<void()> executeAction);
    // False when no dialog could be shown (no dialogs in the scene): the event then stays due.
    bool ShowStoryEvent(Strings::StringId title, Strings::StringId message, Icons::IconId image, bool headerImage,
                        int x, int y);

    // The end screens.
    void ShowEndGameScreen();
    void SummaryAction_OnClick();
    void ReturnFromEndGameScreen();
    void ReturnFromChapterEnd();
    void ReturnToMainMenuAfterGame();
    void ContinueCampaign();
    void ShowStatistics();
    void StatisticsBack();

  private:
    void Changed() { ++revision_; }
    void ClearSelection(bool silently);
    void EndScreenCommon();
    void OpenChapterEnd(int x, int y);
    void ReturnFromEndPanel();
    void PostAction(Logic::Actions::ActionId action, Logic::TileInfo* tile);
    void ConfirmAndPost(Logic::Actions::ActionId action, Strings::StringId title, Strings::StringId text,
                        Strings::StringId cancel, std::string_view confirmKey, Strings::StringId confirm);
    void Unsubscribe();
    MainUiFacts Facts() const;

    InGameHost defaultHost_;
    InGameHost& host_;
    ContextPanel* contextPanel_ = nullptr;
    std::shared_ptr<Attack::AttackInfo> attackReport_;
    std::optional<Attack::AttackPanelView> attackView_;
    std::uint64_t revision_ = 1;
    std::vector<Subscription> gameEvents_;
    Subscription tileInfoChanged_;
    Subscription tileTypeChanged_;
    bool chapterEndShown_ = false;

    static inline bool sceneHidden_ = false;
};

}  // namespace Tremvoll::Kestrune::UI::InGame
