// A strip of tab buttons over tab pages. It tells the active tab (the page shown now) from the selected
// one (the player's last choice): when a button goes away the control shows another page on its own, and
// when the chosen button comes back its page is shown again. A listener may refuse a change beforehand.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include <cstdint>
#include <vector>

#include "core/ids/TopicId.h"
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/ui/UiEvent.h"
#include "ui/ingame/TabId.h"

namespace Tremvoll::Kestrune::Engine {
class Button;
class UiImage;
}  // namespace Tremvoll::Kestrune::Engine

namespace Tremvoll::Kestrune::UI::Controls {

using InGame::TabId;

// On a tab page: its id.
class TabItem : public Engine::Component {
  public:
    TabId Id = TabId::None;

  protected:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TabItem>(*this); }
};

struct TabButtonEventArgs {
    std::int32_t TabIndex = -1;
};

struct TabChangeEventArgs {
    TabChangeEventArgs(std::int32_t tabIndex, TabId tabId, bool isUserAction)
        : TabIndex(tabIndex), Id(tabId), IsUserAction(isUserAction) {}
    std::int32_t TabIndex;  // -1: no tab
    TabId Id;
    bool Cancel = false;  // a listener sets it to refuse the change
    bool IsUserAction;
};

// On a tab button, next to a toolkit button: raises Clicked, and Enabled or Disabled when the button's own
// object is shown or hidden (not when only a parent is hidden).
class TabButton : public Engine::Component {
  public:
    std::int32_t TabIndex = -1;  // set by the control
    Engine::Handle<TabItem> Item;
    Engine::Handle<Engine::UiImage> Background;
    Engine::Handle<Engine::SceneObject> TutorialIndicator;
    Engine::Handle<Engine::SceneObject> Badge;
    Logic::Tutorial::TopicId TutorialTopic = Logic::Tutorial::TopicId::None;
    bool ShowBadge = false;

    Engine::UiEvent<TabButtonEventArgs> Clicked;
    Engine::UiEvent<TabButtonEventArgs> Enabled;
    Engine::UiEvent<TabButtonEventArgs> Disabled;

    bool IsActive() const { return isActive_; }
    void SetIsActive(bool active);
    void SetBackground(bool active);
    bool ShowTutorialIndicator() const { return showTutorialIndicator_; }
    void Set(std::int32_t tabIndex) { TabIndex = tabIndex; }
    // The tutorial mark from whether the topic was seen, the badge, the background.
    void UpdateUi();

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TabButton>(*this); }
    void RemapReferences(const Engine::CloneMap& map) override {
        Item = map.Map(Item);
        Background = map.Map(Background);
        TutorialIndicator = map.Map(TutorialIndicator);
        Badge = map.Map(Badge);
    }

  private:
    bool isActive_ = false;
    bool showTutorialIndicator_ = false;
};

class TabControl : public Engine::Component {
  public:
    Engine::Handle<Engine::Button> CloseButton;
    Engine::Handle<Engine::SceneObject> TabButtonRoot;
    bool AllowDeselect = false;

    Engine::UiEvent<TabChangeEventArgs&> ActiveTabChanging;
    Engine::UiEvent<> ActiveTabChanged;
    Engine::UiEvent<> SelectedTabChanged;

    std::int32_t ActiveTabIndex() const { return activeTabIndex_; }
    std::int32_t SelectedTabIndex() const { return selectedTabIndex_; }
    TabId ActiveTab() const { return IdAt(activeTabIndex_); }
    TabId SelectedTab() const { return IdAt(selectedTabIndex_); }
    const std::vector<Engine::Handle<TabButton>>& Buttons() const { return buttons_; }

    // Shows the tab (-1: none) unless a listener refuses; activeSelected marks the player's own choice,
    // which also moves the selected tab.
    void Select(std::int32_t tabIndex, bool activeSelected);
    void Close() { Select(-1, true); }
    void Deselect(std::int32_t /*tabIndex*/) { Select(-1, false); }
    // Restores both tabs by id without any event; an id that no page has leaves no tab.
    void Set(TabId active, TabId selected);

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TabControl>(*this); }
    // A copy finds its own buttons when it is created.
    void RemapReferences(const Engine::CloneMap& map) override {
        CloseButton = map.Map(CloseButton);
        TabButtonRoot = map.Map(TabButtonRoot);
        buttons_.clear();
        activeTabIndex_ = selectedTabIndex_ = -1;
    }

  private:
    TabId IdAt(std::int32_t index) const;
    TabButton* ButtonAt(std::int32_t index) const;
    std::int32_t IndexOf(TabId id) const;
    void SelectFirstVisibleTab();
    void RefreshDisplay();
    void UpdatePages();
    void OnButtonClicked(std::int32_t tab);
    void OnButtonEnabled(std::int32_t tab);
    void OnButtonDisabled(std::int32_t tab);

    std::vector<Engine::Handle<TabButton>> buttons_;
    std::int32_t activeTabIndex_ = -1;
    std::int32_t selectedTabIndex_ = -1;
};

}  // namespace Tremvoll::Kestrune::UI::Controls
