/*
 * Owns the buttons of one group, refreshes them from a single list and passes their presses to the
 * executor. Buttons call back into Execute through the panel they were built with, so the panel
 * must outlive them and stay at its address.
 */
#include "screens/actions/ActionsPanel.h"

#include "rules/Game.h"
#include "screens/actions/ActionPosting.h"

namespace Tremvoll::Kestrune::UI::InGame::Actions {

ActionsPanel::Executor ActionsPanel::PostForDisplayPlayerExecutor() {
    return [](ActionId action) { PostForDisplayPlayer(action); };
}

ActionDisplay& ActionsPanel::AddDisplay(ActionId action, std::optional<BuildActionDisplayType> displayType) {
    // The vector holds pointers, so the returned reference stays valid when later additions make
    // it grow.
    displays_.push_back(std::make_unique<ActionDisplay>(*this, action, displayType));
    return *displays_.back();
}

BuildAction& ActionsPanel::AddBuildAction(ActionId action, BuildActionDisplayType type) {
    buildActions_.push_back(std::make_unique<BuildAction>(*this, action, type));
    return *buildActions_.back();
}

void ActionsPanel::UpdateUI(const Logic::AvailableActionsList* actions) {
    // Asked once here for all buttons, and kept alive until the last of them has read it.
    Logic::AvailableActionsList asked;
    if (actions == nullptr) {
        asked = Logic::Game::GetAvailableActions(SelectedTile());
        actions = &asked;
    }
    // Plain displays first, then build displays, then build buttons, as the scene lists them.
    for (const auto& display : displays_)
        if (!display->ActionDisplayType) display->UpdateUI(actions);
    for (const auto& display : displays_)
        if (display->ActionDisplayType) display->UpdateUI(actions);
    for (const auto& button : buildActions_) {
        const Logic::ActionState& state = (*actions)[button->Action()];
        button->SetShown(state.Shown);
        // A hidden button keeps its old content, which is refreshed when it is shown again.
        if (!state.Shown) continue;
        button->SetIsEnabled(state.Enabled);
        // SetIsEnabled redraws only on a change, so this call is needed to bring cost and stock up
        // to date when the state stayed the same.
        button->UpdateUi();
    }
}

void ActionsPanel::Execute(ActionId action) const {
    // Calling an empty std::function throws, so without an executor a press does nothing.
    if (executor_) executor_(action);
}

std::vector<ActionId> ActionsPanel::ShownActions() const {
    std::vector<ActionId> shown;
    for (const auto& display : displays_)
        if (display->Current().Shown) shown.push_back(display->ActionType);
    for (const auto& button : buildActions_)
        if (button->Current().Shown) shown.push_back(button->Action());
    return shown;
}

}  // namespace Tremvoll::Kestrune::UI::InGame::Actions
