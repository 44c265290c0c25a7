/*
 * Works out what one action button shows and whether a press on it goes through. UpdateUI fills
 * the view from the action's state, its cost and the display player's stock. Execute and
 * ExecuteLong lead a press past the tutorial to ExecuteInternal, which checks the stock and hands
 * the action to the panel. Presses are judged by the disabled flag and tutorial mark of the last
 * refresh, so UpdateUI has to run before them.
 */
#include "screens/actions/ActionDisplay.h"

#include "board/GameState.h"
#include "board/TileTypeProvider.h"
#include "campaign/TutorialManager.h"
#include "core/services/StringProvider.h"
#include "rules/ActionProvider.h"
#include "rules/Game.h"
#include "screens/actions/ActionPosting.h"
#include "screens/actions/ActionsPanel.h"

namespace Tremvoll::Kestrune::UI::InGame::Actions {

using Logic::Tutorial::TutorialManager;

namespace {

// The label of a build button: the title of the type the action builds; empty for an action that builds
// no type (training, promoting, loading).
std::string ConstructingTitle(const Logic::Actions::ActionBase& action) {
    const auto* type = Logic::Tiles::TileTypeProvider::TryGet(action.ConstructingTileType());
    return type ? Strings::StringProvider::Get(type->Title) : std::string();
}

}  // namespace

void ActionDisplay::UpdateUI(const Logic::AvailableActionsList* actions) {
    // Declared outside the if because the pointer refers to it for the rest of the method.
    Logic::AvailableActionsList asked;
    if (actions == nullptr) {
        asked = Logic::Game::GetAvailableActions(SelectedTile());
        actions = &asked;
    }
    const Logic::ActionState& state = (*actions)[ActionType];
    const Logic::Actions::ActionBase* registered = Logic::Actions::ActionProvider::TryGet(ActionType);
    // An action without a registered rule object stays hidden even if the list shows it. The
    // return below leaves the other view fields as the last refresh set them.
    view_.Shown = state.Shown && registered;
    if (!view_.Shown) return;

    actionDisabled_ = !state.Enabled;
    const Logic::Actions::ActionBase& action = *registered;
    view_.Icon = action.Icon();
    view_.Alpha = actionDisabled_ ? DisabledAlpha : 1.0f;
    if (ActionDisplayType) {
        view_.Label = ConstructingTitle(action);
        view_.ActionLabel = ActionDisplayHelper::GetBuildActionDisplayString(*ActionDisplayType);
    } else {
        view_.Label = Strings::StringProvider::Get(action.LabelStringId());
        view_.ActionLabel.clear();
    }

    const Logic::ResourcesAmount cost = action.GetCost(SelectedTile());
    const Logic::Player* player = Logic::Game::DisplayPlayer();
    const Logic::ResourcesAmount stock = player ? player->ResourcesAmount() : Logic::ResourcesAmount::Zero;
    // A disabled button shows no cost at all, so its price is not compared with the stock either.
    const bool hideCosts = cost.IsZero() || actionDisabled_;
    for (std::size_t i = 0; i < CostOrder.size(); ++i) {
        CostView& shown = view_.Costs[i];
        shown.Resource = CostOrder[i];
        const std::int32_t amount = cost.Get(CostOrder[i]);
        shown.Shown = !hideCosts && amount > 0;
        if (!shown.Shown) continue;
        shown.Text = std::to_string(amount);
        // A cost of 5 against a stock of 3 gets the warning colour; against exactly 5 it stays
        // normal.
        shown.TextColor = GetResourceColor(amount, stock.Get(CostOrder[i]));
    }
    view_.TutorialIndicator = !actionDisabled_ && !TutorialManager::HasSeenTutorial(ActionType);
}

void ActionDisplay::Execute() {
    if (actionDisabled_) return;
    if (!view_.TutorialIndicator) {
        ExecuteInternal();
        return;
    }
    // The callback holds this, so the display must live as long as the callback can still be run.
    TutorialManager::ShowTutorial(ActionType, false, [this] { ExecuteInternal(); });
    // Refreshes at once so that the mark follows the topic's seen state after it was opened.
    UpdateUI(nullptr);
}

// A long press goes to the tutorial whether or not the topic has been seen.
void ActionDisplay::ExecuteLong() {
    if (actionDisabled_) return;
    TutorialManager::ShowTutorial(ActionType, true, [this] { ExecuteInternal(); });
    UpdateUI(nullptr);
}

// The stock is checked when the action runs, not when the button was drawn, since it may have
// changed in between.
void ActionDisplay::ExecuteInternal() {
    if (CanExecute()) panel_->Execute(ActionType);
}

bool ActionDisplay::CanExecute() const {
    const Logic::Player* player = Logic::Game::DisplayPlayer();
    if (player == nullptr) return false;
    return player->ResourcesAmount().CanSatisfy(Logic::Actions::ActionProvider::Get(ActionType).GetCost(nullptr));
}

}  // namespace Tremvoll::Kestrune::UI::InGame::Actions
