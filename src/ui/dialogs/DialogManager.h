// Opens the dialogs of a scene: each Show opens one more window above those already open.
#pragma once

#include <memory>
#include <vector>

#include "ui/dialogs/DialogPresenter.h"
#include "ui/dialogs/DialogWindow.h"

namespace Tremvoll::Kestrune::UI::Dialogs {

class DialogManager {
  public:
    // Without a presenter the windows are kept as models only (headless).
    explicit DialogManager(DialogPresenter* presenter = nullptr);
    ~DialogManager();
    DialogManager(const DialogManager&) = delete;
    DialogManager& operator=(const DialogManager&) = delete;

    // The manager enabled last; a new manager is enabled when made.
    static DialogManager* Instance() { return instance_; }
    void OnEnable() { instance_ = this; }

    DialogWindow& Show(DialogInfo info);

    // Open and closing windows, the last one on top.
    const std::vector<std::unique_ptr<DialogWindow>>& Windows() const { return windows_; }
    DialogWindow* Top() const { return windows_.empty() ? nullptr : windows_.back().get(); }

    // Destroys the windows that closed since the last frame: one may still be inside its own close.
    void Update();

  private:
    void OnClosed(DialogWindow& window);

    static inline DialogManager* instance_ = nullptr;

    DialogPresenter defaultPresenter_;
    DialogPresenter& presenter_;
    std::vector<std::unique_ptr<DialogWindow>> windows_;
    std::vector<std::unique_ptr<DialogWindow>> closed_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace Tremvoll::Kestrune::UI::Dialogs
