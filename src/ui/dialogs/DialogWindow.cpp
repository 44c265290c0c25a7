/*
 * Keeps the state of one dialog from opening to answer. An accepted answer goes through Close,
 * which fixes the result and asks the presenter to remove the window, and then through Finish,
 * which tells the caller and then the manager.
 */
#include "ui/dialogs/DialogWindow.h"

#include "ui/dialogs/DialogInputContent.h"

namespace Tremvoll::Kestrune::UI::Dialogs {

DialogWindow::DialogWindow(DialogInfo info, DialogPresenter& presenter)
    : info_(std::move(info)), presenter_(presenter) {
    // Enters each field with its initial text, so the result also holds fields nobody typed in;
    // SetInputText changes only keys entered here.
    for (const auto& item : info_.Content) {
        if (!item || item->Kind() != DialogContentKind::Input) continue;
        const auto& input = static_cast<const DialogInputContent&>(*item);
        inputValues_.Set(input.Id, input.InputValue);
    }
}

bool DialogWindow::ClickBackground() {
    if (!IsOpen() || !info_.CloseByBackgroundClick) return false;
    Close(std::string());
    return true;
}

bool DialogWindow::PressButton(std::size_t slot) {
    const auto shown = info_.ShownButtons();
    if (!IsOpen() || slot >= shown.size()) return false;
    Close(shown[slot].Id);
    return true;
}

// Leaves the dialog open: the callback gets the texts as they are now.
bool DialogWindow::PressContentButton(std::size_t contentIndex) {
    if (state_ == State::Closed || contentIndex >= info_.Content.size()) return false;
    const auto& item = info_.Content[contentIndex];
    if (!item || item->Kind() != DialogContentKind::Button) return false;
    const auto& button = static_cast<const DialogButtonContent&>(*item);
    if (button.Callback) button.Callback(DialogResult{std::nullopt, inputValues_});
    return true;
}

void DialogWindow::SetInputText(std::string_view key, std::string text) {
    if (std::string* value = inputValues_.Find(std::string(key))) *value = std::move(text);
}

void DialogWindow::Close(std::string key) {
    // Set before Dismiss, because a presenter without animation runs Finish inside that call. The
    // result copies the texts now, so typing during the animation does not change the answer.
    state_ = State::Closing;
    result_ = DialogResult{std::move(key), inputValues_};
    presenter_.Dismiss(*this, [this] { Finish(); });
}

void DialogWindow::Finish() {
    // A second whenGone has no effect, so the callback runs once.
    if (state_ == State::Closed) return;
    state_ = State::Closed;
    if (info_.Callback) info_.Callback(*result_);
    Closed.Raise(*this);
}

}  // namespace Tremvoll::Kestrune::UI::Dialogs
