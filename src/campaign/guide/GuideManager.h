// The guide of campaign chapters 1 and 2: runs the chapter's steps, offers every input of the game screen to
// the current step first, and keeps what the focus veil and hint panel show. Every hint keeps its skip
// button, so a goal that became unreachable never locks a game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "campaign/guide/GuideElement.h"
#include "campaign/guide/GuideStep.h"
#include "rules/GuideHooks.h"

namespace Tremvoll::Kestrune::Logic {
class Player;
}

namespace Tremvoll::Kestrune::Logic::Guide {

// What the veil shows: the element, whether the rest is darkened and blocked, and the hint panel.
struct GuideVeilState {
    bool Visible = false;
    GuideElement Focused = GuideElement::None;
    bool Darken = false;
    bool Block = false;
    bool ShowHint = false;
    std::string Hint, Instruction;
    bool ShowHintButton = false;
    bool ShowSkipButton = false;
};

class GuideManager : public GuideHooks {
  public:
    // The one guide of the program, installed as the turn engine's guide on first use.
    static GuideManager& Instance();

    std::vector<std::unique_ptr<GuideStep>> Steps;
    int Index = -1;
    GuideStep* CurrentStep() const;

    bool IsActive() const override { return active_; }
    // Setting false first clears the tile hints.
    void SetIsActive(bool active) override;
    bool ImmediateConstructionCompletion() const override { return immediate_; }
    void SetImmediateConstructionCompletion(bool value) { immediate_ = value; }

    DataContainer GetInfo() const override;
    void Set(const DataContainer& info) override;
    void InitForChapter(int chapter) override;

    bool HandleActionExecuting(Actions::ActionId action, const Actions::ActionInfo* info) override;
    void HandleActionExecuted(Actions::ActionId action, const Actions::ActionInfo* info) override;
    bool HandleAttackAction(AttackAction action) override;
    // A selection by the person; null for a deselection. False leaves the selection as it was.
    bool HandleTileSelect(TileInfo* tile);
    // False cancels a change made by the person; a change by the program is never cancelled.
    bool HandleTabSelect(TabId tab, bool isUserAction);
    void HandleGuideHintContinueButtonClick();
    void HandleGuideHintSkipButtonClick();
    // Every frame; a step tick at most once per second.
    void TimerTick();
    GuideVeilState VeilState() const;

    // Services of the steps.
    void ShowHint(StringId hint, StringId instruction, bool showClose, bool showSkip);
    void ShowHint(const std::string& hintText, StringId instruction, bool showClose, bool showSkip);
    void HighlightUiElement(GuideElement element, bool useVeil);
    GuideElement Highlighted() const { return highlighted_; }
    void HintTiles(const std::vector<TileInfo*>& tiles);
    void ClearTileHints() { HintTiles({}); }
    void CenterOnTiles(const std::vector<TileInfo*>& tiles);
    std::vector<TileInfo*> GetTiles(GuideTileType type, const Player* player) const;
    // Specific pairs resolved on the board, else the current player's tiles of the kind.
    std::vector<TileInfo*> TilesOf(GuideTileType type, const TilePairs& pairs) const;
    TileInfo* SelectedTile() const;
    TabId SelectedMainTab() const;
    TabId SelectedContextTab() const;
    ResourcesAmount PlayerResources() const;
    double Now() const;

    // The script of a chapter; empty for any chapter but 1 and 2.
    static std::vector<std::unique_ptr<GuideStep>> ChapterSteps(int chapter);

  private:
    void NextStep();
    void UpdateStep();
    void CompleteTutorial();
    void ResumeStep();
    bool PersonPlays() const;

    bool active_ = false;
    bool immediate_ = false;
    GuideElement highlighted_ = GuideElement::None;
    bool veil_ = false;
    std::string hint_, instruction_;
    bool hintActive_ = false, hintButton_ = false, skipButton_ = false;
    double lastTick_ = -1;
};

}  // namespace Tremvoll::Kestrune::Logic::Guide
