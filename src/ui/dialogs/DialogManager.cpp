/*
 * Stacks the open dialogs, hands each to the presenter and, once a window reports itself closed,
 * takes it off the stack to be destroyed in the next Update.
 */
#include "ui/dialogs/DialogManager.h"

#include <algorithm>

namespace Tremvoll::Kestrune::UI::Dialogs {

DialogManager::DialogManager(DialogPresenter* presenter)
    : presenter_(presenter ? *presenter : defaultPresenter_) {
    OnEnable();
}

DialogManager::~DialogManager() {
    if (instance_ == this) instance_ = nullptr;
}

DialogWindow& DialogManager::Show(DialogInfo info) {
    windows_.push_back(std::make_unique<DialogWindow>(std::move(info), presenter_));
    DialogWindow& window = *windows_.back();
    // Adds one subscription per window, so entry i here belongs to entry i of windows_; OnClosed
    // relies on that.
    subscriptions_.push_back(window.Closed.Subscribe([this](DialogWindow& closed) { OnClosed(closed); }));
    presenter_.Present(window);
    return window;
}

// Searches by address, not from the top: the answer's callback runs before this and may have
// opened another dialog above the closing one.
void DialogManager::OnClosed(DialogWindow& window) {
    const auto it =
        std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w.get() == &window; });
    if (it == windows_.end()) return;
    const auto index = static_cast<std::size_t>(it - windows_.begin());
    closed_.push_back(std::move(*it));
    windows_.erase(it);
    subscriptions_.erase(subscriptions_.begin() + static_cast<std::ptrdiff_t>(index));
}

void DialogManager::Update() {
    closed_.clear();
}

}  // namespace Tremvoll::Kestrune::UI::Dialogs
