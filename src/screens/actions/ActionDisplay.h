// A button of one player action on a context page: shown when the rules show the action on the selected
// tile, dimmed when it is not enabled, with its cost against the display player's stock and a mark while
// its tutorial topic is unseen. With a verb it is a build button, titled with what it builds.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "board/AvailableActionsList.h"
#include "core/ids/IconId.h"
#include "ui/ingame/BuildActionDisplayType.h"
#include "screens/actions/CostView.h"

namespace Tremvoll::Kestrune::UI::InGame::Actions {

class ActionsPanel;
using Logic::Actions::ActionId;

inline constexpr float DisabledAlpha = 0.25f;

class ActionDisplay {
  public:
    ActionDisplay(ActionsPanel& panel, ActionId action, std::optional<BuildActionDisplayType> displayType)
        : panel_(&panel), ActionType(action), ActionDisplayType(displayType) {}

    // With no list the rules are asked for the grid's selected tile.
    void UpdateUI(const Logic::AvailableActionsList* actions);
    void Execute();
    void ExecuteLong();
    void ExecuteInternal();
    // The display player's stock against the action's full cost (no tile), which can be more than the
    // cost shown for the selected tile.
    bool CanExecute() const;

    ActionsPanel& Panel() const { return *panel_; }

    // What the scene shows; the binding copies it onto its elements.
    struct View {
        bool Shown = false;
        Icons::IconId Icon = Icons::IconId::None;
        // Of icon and labels; their colours stay as they are.
        float Alpha = 1.0f;
        // The action's label, or for a build button the title of what it builds.
        std::string Label;
        // A build button's verb; empty otherwise.
        std::string ActionLabel;
        std::array<CostView, 4> Costs{};  // in CostOrder
        bool TutorialIndicator = false;
    };
    const View& Current() const { return view_; }
    bool ActionDisabled() const { return actionDisabled_; }

  private:
    ActionsPanel* panel_;

  public:
    const ActionId ActionType;
    const std::optional<BuildActionDisplayType> ActionDisplayType;

  private:
    View view_;
    bool actionDisabled_ = false;
};

}  // namespace Tremvoll::Kestrune::UI::InGame::Actions
