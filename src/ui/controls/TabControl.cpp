/*
 * Turns button events into changes of the active and the selected tab and shows the matching page.
 * OnCreated collects the buttons under the root and numbers them, and their click, enable and
 * disable events come back carrying those numbers. Clicks and automatic replacements go through
 * Select, which asks the listeners first, while Set and the return of the selected button write
 * the indexes directly. UpdatePages then brings pages, tab buttons and the close button in line
 * with activeTabIndex_.
 */
#include "ui/controls/TabControl.h"

#include "campaign/TutorialManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

namespace Tremvoll::Kestrune::UI::Controls {

// TabButton

void TabButton::SetIsActive(bool active) {
    isActive_ = active;
    SetBackground(active);
}

void TabButton::SetBackground(bool active) {
    if (auto* background = Background.Get()) background->Object().SetActive(active);
}

void TabButton::UpdateUi() {
    showTutorialIndicator_ = TutorialTopic != Logic::Tutorial::TopicId::None &&
                             !Logic::Tutorial::TutorialManager::HasSeenTutorial(TutorialTopic);
    if (auto* indicator = TutorialIndicator.Get()) indicator->SetActive(showTutorialIndicator_);
    if (auto* badge = Badge.Get()) badge->SetActive(ShowBadge);
    SetBackground(isActive_);
}

void TabButton::OnCreated() {
    if (auto* button = Object().GetComponent<Engine::Button>()) {
        auto self = Engine::HandleOf(*this);
        button->OnClick.AddListener([self] {
            // The index is read at the click, so a number set after this listener was added still
            // counts.
            if (TabButton* b = self.Get()) b->Clicked.Invoke({b->TabIndex});
        });
    }
    UpdateUi();
}

void TabButton::OnEnabled() {
    if (Object().ActiveSelf()) Enabled.Invoke({TabIndex});
    UpdateUi();
}

void TabButton::OnDisabled() {
    // If the object itself is still switched on, only a parent was hidden; the control is not told
    // and keeps its active tab.
    if (!Object().ActiveSelf()) Disabled.Invoke({TabIndex});
}

// TabControl

void TabControl::OnCreated() {
    // The listeners hold a handle instead of a pointer, so a button that outlives the control
    // finds nothing to call.
    auto self = Engine::HandleOf(*this);
    if (Engine::SceneObject* root = TabButtonRoot.Get()) {
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            Engine::SceneObject& child = root->Child(i);
            TabButton* button = child.GetComponent<TabButton>();
            if (!button) {
                child.SetActive(false);
                continue;
            }
            // The index is the place in the list, so that a stray child cannot shift the lookups.
            const auto index = static_cast<std::int32_t>(buttons_.size());
            buttons_.push_back(Engine::HandleOf(*button));
            button->Set(index);
            button->Clicked.AddListener([self](TabButtonEventArgs e) {
                if (auto* c = self.Get()) c->OnButtonClicked(e.TabIndex);
            });
            button->Enabled.AddListener([self](TabButtonEventArgs e) {
                if (auto* c = self.Get()) c->OnButtonEnabled(e.TabIndex);
            });
            button->Disabled.AddListener([self](TabButtonEventArgs e) {
                if (auto* c = self.Get()) c->OnButtonDisabled(e.TabIndex);
            });
            if (TabItem* page = button->Item.Get()) page->Object().SetActive(false);
        }
    }
    if (auto* close = CloseButton.Get())
        close->OnClick.AddListener([self] {
            if (auto* c = self.Get()) c->Close();
        });
}

void TabControl::OnEnabled() {
    // Passing false leaves the selected tab alone: a tab opened by default is not the player's
    // choice.
    if (activeTabIndex_ == -1 && !AllowDeselect) SelectFirstVisibleTab();
    RefreshDisplay();
}

TabButton* TabControl::ButtonAt(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(buttons_.size())) return nullptr;
    return buttons_[static_cast<std::size_t>(index)].Get();
}

TabId TabControl::IdAt(std::int32_t index) const {
    const TabButton* button = ButtonAt(index);
    const TabItem* page = button ? button->Item.Get() : nullptr;
    return page ? page->Id : TabId::None;
}

std::int32_t TabControl::IndexOf(TabId id) const {
    for (const auto& handle : buttons_)
        if (const TabButton* b = handle.Get(); b && b->Item && b->Item->Id == id) return b->TabIndex;
    return -1;
}

void TabControl::SelectFirstVisibleTab() {
    for (const auto& handle : buttons_)
        if (TabButton* b = handle.Get(); b && b->Object().ActiveSelf()) {
            Select(b->TabIndex, false);
            return;
        }
}

// Writes the state of every live button and page without comparing, unlike UpdatePages, which
// skips pages that already match.
void TabControl::RefreshDisplay() {
    for (const auto& handle : buttons_) {
        TabButton* b = handle.Get();
        if (!b) continue;
        const bool active = b->TabIndex == activeTabIndex_;
        if (TabItem* page = b->Item.Get()) page->Object().SetActive(active);
        b->SetIsActive(active);
    }
    if (auto* close = CloseButton.Get()) close->Object().SetActive(AllowDeselect && activeTabIndex_ != -1);
}

void TabControl::UpdatePages() {
    for (const auto& handle : buttons_) {
        TabButton* b = handle.Get();
        if (!b) continue;
        const bool active = b->TabIndex == activeTabIndex_;
        TabItem* page = b->Item.Get();
        // A page already in the right state is skipped together with its button; a button without
        // a page has nothing to compare and is always updated.
        if (page && page->Object().ActiveSelf() == active) continue;
        if (page) page->Object().SetActive(active);
        b->SetIsActive(active);
    }
    if (auto* close = CloseButton.Get()) close->Object().SetActive(AllowDeselect && activeTabIndex_ != -1);
}

void TabControl::Select(std::int32_t tabIndex, bool activeSelected) {
    if (tabIndex == activeTabIndex_) return;
    TabChangeEventArgs args(tabIndex, tabIndex == -1 ? TabId::None : IdAt(tabIndex), activeSelected);
    // The listeners get args by reference and run before any index is written, so a refusal leaves
    // the old tab fully in place.
    ActiveTabChanging.Invoke(args);
    if (args.Cancel) return;
    activeTabIndex_ = tabIndex;
    // Raised before the selected index and the pages change: a listener sees the new active tab,
    // but still the old selected one and the old page.
    ActiveTabChanged.Invoke();
    if (activeSelected) {
        selectedTabIndex_ = tabIndex;
        SelectedTabChanged.Invoke();
    }
    UpdatePages();
}

// IndexOf searches the buttons gathered by OnCreated, so before that both tabs come out as -1.
void TabControl::Set(TabId active, TabId selected) {
    activeTabIndex_ = IndexOf(active);
    selectedTabIndex_ = IndexOf(selected);
    UpdatePages();
}

void TabControl::OnButtonClicked(std::int32_t tab) {
    if (tab == activeTabIndex_) {
        if (AllowDeselect) Select(-1, true);
        return;
    }
    Select(tab, true);
}

// With tab 1 active and selected among 0, 1 and 2, hiding button 1 without AllowDeselect makes 0
// active, while 1 stays selected for OnButtonEnabled to restore.
void TabControl::OnButtonDisabled(std::int32_t tab) {
    if (tab != activeTabIndex_) return;
    if (AllowDeselect)
        Select(-1, false);
    else
        SelectFirstVisibleTab();
}

void TabControl::OnButtonEnabled(std::int32_t tab) {
    // Acts only when another tab stands in for the selected one and it is the selected one's
    // button that returns.
    if (activeTabIndex_ == selectedTabIndex_ || tab != selectedTabIndex_) return;
    activeTabIndex_ = tab;
    ActiveTabChanged.Invoke();
    UpdatePages();
}

}  // namespace Tremvoll::Kestrune::UI::Controls
