// The back key (escape): the exit handling is asked first; when it does not take the key the application
// goes to the background (on desktops the window is minimised).
#pragma once

#include <functional>

#include "engine/Component.h"

namespace Tremvoll::Kestrune {

class BackButtonHandler final : public Engine::Component {
  public:
    // True when the exit handling took the key; none takes nothing.
    std::function<bool()> HandleExit;
    // Sends the application to the background; by default minimises the window.
    std::function<void()> MoveTaskToBack;

    // What a release of the back key does; called by the frame.
    void OnBackReleased();

  protected:
    void OnFrame() override;
};

}  // namespace Tremvoll::Kestrune
