/*
 * Fills the view of one build button and carries its presses to the panel. The panel sets
 * visibility and the enabled state, and UpdateUi derives the rest of the view from them and the
 * action's rules. A press runs Execute directly or by way of the tutorial, and Execute checks the
 * stock first.
 */
#include "screens/actions/BuildAction.h"

#include "board/GameState.h"
#include "board/TileTypeProvider.h"
#include "campaign/TutorialManager.h"
#include "core/services/StringProvider.h"
#include "rules/ActionProvider.h"
#include "screens/actions/ActionPosting.h"
#include "screens/actions/ActionsPanel.h"

namespace Tremvoll::Kestrune::UI::InGame::Actions {

using Logic::Tutorial::TutorialManager;

void BuildAction::SetActionType(BuildActionDisplayType value) {
    if (value == actionType_) return;
    actionType_ = value;
    UpdateUi();
}

void BuildAction::SetIsEnabled(bool value) {
    // An unchanged value causes no redraw; a caller that needs fresh costs must call UpdateUi
    // itself.
    if (value == isEnabled_) return;
    isEnabled_ = value;
    UpdateUi();
}

void BuildAction::UpdateUi() {
    const Logic::Actions::ActionBase* action = Logic::Actions::ActionProvider::TryGet(action_);
    // An unregistered action leaves the view as it was.
    if (action == nullptr) return;
    view_.Icon = action->Icon();
    const auto* type = Logic::Tiles::TileTypeProvider::TryGet(action->ConstructingTileType());
    view_.Title = type ? Strings::StringProvider::Get(type->Title) : std::string();
    view_.Alpha = isEnabled_ ? 1.0f : DisabledAlpha;
    view_.Verb = ActionDisplayHelper::GetBuildActionDisplayString(actionType_);
    view_.Interactable = isEnabled_;
    // The cost is that for the selected tile, and zero while the button is disabled.
    view_.Cost = isEnabled_ ? action->GetCost(SelectedTile()) : Logic::ResourcesAmount::Zero;
    const Logic::Player* current = Logic::Game::CurrentPlayer();
    view_.Available = current ? current->ResourcesAmount() : Logic::ResourcesAmount::Max;
    view_.TutorialIndicator = isEnabled_ && !TutorialManager::HasSeenTutorial(action_);
}

void BuildAction::OnButtonPress() {
    if (!isEnabled_) return;
    // The seen state is asked for again here instead of being read from the view's mark.
    if (TutorialManager::HasSeenTutorial(action_)) {
        Execute();
        return;
    }
    TutorialManager::ShowTutorial(action_, false, [this] { Execute(); });
    UpdateUi();
}

// Opens the topic even when it has been seen, which a short press does not do.
void BuildAction::OnButtonLongPress() {
    if (!isEnabled_) return;
    TutorialManager::ShowTutorial(action_, true, [this] { Execute(); });
    UpdateUi();
}

void BuildAction::Execute() {
    if (CanExecute()) panel_->Execute(action_);
}

bool BuildAction::CanExecute() const {
    const Logic::Player* player = Logic::Game::DisplayPlayer();
    const Logic::Actions::ActionBase* action = Logic::Actions::ActionProvider::TryGet(action_);
    // A missing player or action counts as not payable. The cost is taken without a tile, so it
    // can differ from the one shown.
    return player && action && player->ResourcesAmount().CanSatisfy(action->GetCost(nullptr));
}

}  // namespace Tremvoll::Kestrune::UI::InGame::Actions
