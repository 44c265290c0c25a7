// A build button made of a resource-action button: the icon and title of what it builds, the verb, the
// cost for the selected tile against the current player's stock, and the tutorial mark.
#pragma once

#include "board/ResourcesAmount.h"
#include "core/ids/IconId.h"
#include "screens/actions/ActionDisplay.h"

namespace Tremvoll::Kestrune::UI::InGame::Actions {

class BuildAction {
  public:
    BuildAction(ActionsPanel& panel, ActionId action, BuildActionDisplayType type)
        : panel_(&panel), action_(action), actionType_(type) {}

    ActionId Action() const { return action_; }
    BuildActionDisplayType ActionType() const { return actionType_; }
    void SetActionType(BuildActionDisplayType value);
    bool IsEnabled() const { return isEnabled_; }
    void SetIsEnabled(bool value);

    void UpdateUi();
    void OnButtonPress();
    void OnButtonLongPress();
    void Execute();
    bool CanExecute() const;

    struct View {
        bool Shown = false;
        Icons::IconId Icon = Icons::IconId::None;
        std::string Title;
        float Alpha = 1.0f;
        std::string Verb;
        bool Interactable = true;
        Logic::ResourcesAmount Cost{};
        // The resource-action button colours the cost against this.
        Logic::ResourcesAmount Available{};
        bool TutorialIndicator = false;
    };
    const View& Current() const { return view_; }
    // The panel shows the button exactly when its action is shown.
    void SetShown(bool shown) { view_.Shown = shown; }

  private:
    ActionsPanel* panel_;
    ActionId action_;
    BuildActionDisplayType actionType_;
    bool isEnabled_ = true;
    View view_;
};

}  // namespace Tremvoll::Kestrune::UI::InGame::Actions
