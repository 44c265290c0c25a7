// What draws a dialog window. Without a screen nothing is drawn and a closing window is gone at once.
#pragma once

#include <functional>

namespace Tremvoll::Kestrune::UI::Dialogs {

class DialogWindow;

class DialogPresenter {
  public:
    virtual ~DialogPresenter() = default;
    // Fills the window's panels from its description and animates it in.
    virtual void Present(DialogWindow&) {}
    // Animates the window out and calls whenGone afterwards, on the main thread.
    virtual void Dismiss(DialogWindow&, std::function<void()> whenGone) { whenGone(); }
};

}  // namespace Tremvoll::Kestrune::UI::Dialogs
