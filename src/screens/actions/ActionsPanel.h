// A group of action buttons on a context page. It refreshes them all from one list of available actions
// and hands their presses to the screen.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/AvailableActionsList.h"
#include "screens/actions/ActionDisplay.h"
#include "screens/actions/BuildAction.h"

namespace Tremvoll::Kestrune::UI::InGame::Actions {

class ActionsPanel {
  public:
    using Executor = std::function<void(ActionId)>;

    // Presses go to the display player's controller on the grid's selected tile unless the screen says
    // otherwise.
    ActionsPanel() : executor_(PostForDisplayPlayerExecutor()) {}
    ActionsPanel(const ActionsPanel&) = delete;
    ActionsPanel& operator=(const ActionsPanel&) = delete;

    ActionDisplay& AddDisplay(ActionId action, std::optional<BuildActionDisplayType> displayType = {});
    BuildAction& AddBuildAction(ActionId action, BuildActionDisplayType type = BuildActionDisplayType::Build);

    // With no list the rules are asked for the grid's selected tile.
    void UpdateUI(const Logic::AvailableActionsList* actions);
    void Execute(ActionId action) const;
    void SetExecutor(Executor executor) { executor_ = std::move(executor); }

    const std::vector<std::unique_ptr<ActionDisplay>>& Displays() const { return displays_; }
    const std::vector<std::unique_ptr<BuildAction>>& BuildActions() const { return buildActions_; }
    // The actions whose buttons are shown now, in button order.
    std::vector<ActionId> ShownActions() const;

    bool Shown = true;

    // What a press does unless the screen says otherwise.
    static Executor PostForDisplayPlayerExecutor();

  private:

    std::vector<std::unique_ptr<ActionDisplay>> displays_;
    std::vector<std::unique_ptr<BuildAction>> buildActions_;
    Executor executor_;
};

}  // namespace Tremvoll::Kestrune::UI::InGame::Actions
