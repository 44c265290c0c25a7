// Draws the menu scene's dialogs (warnings, notices) above its screens: a dimmed background that answers
// a tap as the dialog allows, a framed window with its title, texts and up to three buttons.
#pragma once

#include <map>

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "ui/dialogs/DialogPresenter.h"

namespace Tremvoll::Kestrune::UI::Main {

class MenuDialogPresenter final : public Dialogs::DialogPresenter {
  public:
    // The windows go on top of the canvas, which must outlive the presenter's windows.
    explicit MenuDialogPresenter(Engine::SceneObject& canvas) : canvas_(canvas.GetHandle()) {}

    void Present(Dialogs::DialogWindow& window) override;
    void Dismiss(Dialogs::DialogWindow& window, std::function<void()> whenGone) override;

  private:
    Engine::Handle<Engine::SceneObject> canvas_;
    std::map<const Dialogs::DialogWindow*, Engine::Handle<Engine::SceneObject>> shown_;
};

}  // namespace Tremvoll::Kestrune::UI::Main
