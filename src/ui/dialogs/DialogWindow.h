// One open dialog: takes the first answer, collects the typed texts, and tells the caller's callback.
#pragma once

#include <optional>

#include "core/Event.h"
#include "ui/dialogs/DialogInfo.h"
#include "ui/dialogs/DialogPresenter.h"
#include "ui/dialogs/DialogResult.h"

namespace Tremvoll::Kestrune::UI::Dialogs {

class DialogWindow {
  public:
    enum class State { Open, Closing, Closed };

    DialogWindow(DialogInfo info, DialogPresenter& presenter);
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    const DialogInfo& Info() const { return info_; }
    State CurrentState() const { return state_; }
    bool IsOpen() const { return state_ == State::Open; }

    // Answers. Each returns whether it closed the dialog; only the first answer counts.
    bool ClickBackground();
    bool PressButton(std::size_t slot);  // slots 0 to 2, left to right

    // A content button reports to its own callback and leaves the dialog open; false when the content
    // item at that position is no button.
    bool PressContentButton(std::size_t contentIndex);

    // The screen writes here what the person types; a key that the dialog has no field for is ignored.
    void SetInputText(std::string_view key, std::string text);
    // One entry per input field, in content order, as the fields are now.
    const DialogInputValues& GetInputValues() const { return inputValues_; }

    // The answer once chosen.
    const std::optional<DialogResult>& Result() const { return result_; }

    // Raised after the callback has run.
    Event<DialogWindow&> Closed;

  private:
    void Close(std::string key);
    void Finish();

    DialogInfo info_;
    DialogPresenter& presenter_;
    DialogInputValues inputValues_;
    std::optional<DialogResult> result_;
    State state_ = State::Open;
};

}  // namespace Tremvoll::Kestrune::UI::Dialogs
