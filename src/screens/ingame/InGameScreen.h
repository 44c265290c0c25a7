// The in-game screen on the interface toolkit: the HUD, the top menu, the end-turn buttons, the waiting
// line, the pass-device dialog, the attack report, the end-of-game and end-of-chapter panels, the
// statistics and the assist page, all drawn from the controller and handing presses back to it. Put it on a
// canvas root of the game scene; the context panel of the selected tile goes into ContextPanelSlot().
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "ui/controls/buttons/UiButton.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectElement.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "screens/administration/AdministrationPanel.h"
#include "screens/administration/AdministrationPanelView.h"
#include "screens/contexttabs/ContextPanelView.h"
#include "screens/ingame/GameOptionsView.h"
#include "screens/contexttabs/ContextTabs.h"
#include "screens/research/ResearchPanel.h"
#include "screens/research/ResearchPanelView.h"
#include "screens/trade/TradePanel.h"
#include "screens/trade/TradePanelView.h"
#include "screens/ingame/InGameController.h"
#include "screens/ingame/ScreenKit.h"
#include "shell/OrientationHelper.h"

namespace Tremvoll::Kestrune::UI::Stats {
class StatsGraphView;
}

namespace Tremvoll::Kestrune::UI::InGame {

class InGameScreen final : public Engine::Component {
  public:
    // The host must outlive the screen; none leaves the scene alone (headless).
    explicit InGameScreen(InGameHost* host = nullptr);
    ~InGameScreen() override;

    InGameController& Controller() { return *controller_; }
    ContextPanel& HostedContextPanel() { return contextPanel_; }
    // Where the context panel is drawn: the right-hand column while a tile is selected.
    Engine::RectElement& ContextPanelSlot() { return *contextSlot_.Get(); }

    // For tests: the named elements by their role.
    Controls::Buttons::UiButton* EndTurnButton() const { return endTurnTop_.Get(); }
    Controls::Buttons::UiButton* PassDeviceStartButton() const { return passStart_.Get(); }
    Controls::Buttons::UiButton* AttackOkButton() const { return attackOk_.Get(); }
    Controls::Buttons::UiButton* StatisticsButton() const { return statisticsButton_.Get(); }
    Controls::Buttons::UiButton* StatisticsBackButton() const { return statisticsBack_.Get(); }
    // The variant shown: landscape, portrait, or none before the first frame.
    std::optional<bool> ShownLandscape() const { return orientation_.Current(); }

    // The top bar's height in the portrait variant, where it holds two rows; the bottom row's in both.
    static constexpr float PortraitBarHeight = 120;
    static constexpr float BottomRowHeight = 88;
    static constexpr float BottomButtonWidth = 360;

  protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    struct ResourceChip {
        Engine::Handle<Engine::TextLabel> Amount;
        Engine::Handle<Engine::TextLabel> Gain;
    };
    struct AttackSide {
        Engine::Handle<Engine::TextLabel> Name, Before, After;
        Engine::Handle<Engine::UiImage> Role;
        Engine::Handle<Engine::UiImage> Color;
        std::array<Engine::Handle<Engine::RectElement>, 8> Rows;  // generals, soldiers, catapults, ships: before, after
        std::array<Engine::Handle<Engine::TextLabel>, 8> Counts;
    };
    struct RankRow {
        Engine::Handle<Engine::RectElement> Rect;
        Engine::Handle<Engine::UiImage> Background, Circle;
        Engine::Handle<Engine::TextLabel> Place, Name, Score;
    };

    void BuildHud(Engine::RectElement& root);
    void BuildTopMenu(Engine::RectElement& root);
    void BuildAssistPage(Engine::RectElement& root);
    void BuildPassDevice(Engine::RectElement& root);
    void BuildAttackPanel(Engine::RectElement& root);
    void BuildAttackSide(Engine::RectElement& window, AttackSide& side, float x);
    void BuildEndPanels(Engine::RectElement& root);
    void BuildStatistics(Engine::RectElement& root);

    void Sync();
    void SyncHud();
    void SyncAttack();
    void SyncEndPanels();
    void SyncStatistics();
    void SyncAssist();
    void SyncPages();
    void BuildPages(Engine::RectElement& root);
    // In portrait the rectangle, of that width, is scaled down to fit the canvas.
    void FitWidth(Engine::RectElement& rect, float width);

    InGameHost* host_;
    Kit::Variants variants_;
    OrientationSwitch orientation_;
    glm::vec2 laidOutFor_{0, 0};
    std::unique_ptr<InGameController> controller_;
    ContextPanel contextPanel_;
    Research::ResearchPanelState researchState_;
    Research::ResearchPanel research_{researchState_};
    TradePanel trade_;
    Administration::AdministrationPanel administration_;
    std::unique_ptr<ContextPanelView> contextView_;
    std::unique_ptr<GameOptions::GameOptionsView> optionsView_;
    Engine::Handle<Engine::RectElement> options_;
    bool optionsShown_ = false;
    bool researchShown_ = false, tradeShown_ = false;
    std::unique_ptr<Research::ResearchPanelView> researchView_;
    std::unique_ptr<TradePanelView> tradeView_;
    std::unique_ptr<Administration::AdministrationPanelView> administrationView_;
    Engine::Handle<Engine::RectElement> researchFrame_, tradeFrame_, administrationFrame_;
    std::uint64_t shownRevision_ = 0;

    Engine::Handle<Engine::RectElement> gameUi_, contextSlot_, mainTabSlot_;
    bool repainting_ = false;
    std::array<ResourceChip, 4> resources_;  // food, wood, stone, gold
    Engine::Handle<Engine::TextLabel> population_, populationMax_, round_, roundMax_;
    Engine::Handle<Engine::RectElement> topBar_, waiting_, menuButtonRect_, topMenu_, topMenuBackdrop_;
    Engine::Handle<Engine::RectElement> endTurnTopRect_, bottomPanel_, endTurnBottomRect_, summaryRect_, tabsRect_;
    Engine::Handle<Controls::Buttons::UiButton> endTurnTop_, optionsButton_, helpButton_;
    std::array<Engine::Handle<Engine::RectElement>, 4> tabButtons_;  // research, administration, trade, assist
    Engine::Handle<Engine::RectElement> assistPage_;
    Engine::Handle<Engine::TextLabel> rewindInfo_, rewindLabel_;
    Engine::Handle<Controls::Buttons::UiButton> rewindButton_;

    Engine::Handle<Engine::RectElement> passDevice_;
    Engine::Handle<Engine::TextLabel> passName_;
    Engine::Handle<Engine::UiImage> passColor_;
    Engine::Handle<Controls::Buttons::UiButton> passStart_;

    Engine::Handle<Engine::RectElement> attackPanel_;
    Engine::Handle<Engine::TextLabel> attackResult_;
    AttackSide attackLeft_, attackRight_;
    Engine::Handle<Controls::Buttons::UiButton> attackOk_;

    Engine::Handle<Engine::RectElement> afterGame_, afterGameWindow_, afterChapter_;
    Engine::Handle<Engine::TextLabel> roundInfo_;
    std::array<RankRow, 6> rankRows_;
    Engine::Handle<Engine::RectElement> statisticsButtonRect_;
    Engine::Handle<Controls::Buttons::UiButton> statisticsButton_;
    Engine::Handle<Engine::TextLabel> chapterHeader_, chapterMessage_;
    Engine::Handle<Engine::RectElement> chapterContinue_, chapterMenu_, chapterInspect_, chapterMessagePanel_;

    Engine::Handle<Engine::RectElement> statistics_, indicator_;
    Engine::Handle<Engine::TextLabel> graphHeader_, statsRound_;
    std::array<Engine::Handle<Controls::Buttons::UiButton>, 8> statButtons_;
    std::array<RankRow, 6> statRows_;
    Engine::Handle<Stats::StatsGraphView> graph_;
    Engine::Handle<Controls::Buttons::UiButton> statisticsBack_;
};

}  // namespace Tremvoll::Kestrune::UI::InGame
