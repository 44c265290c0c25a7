/*
 * Watches each frame for the release of escape and offers it in turn to the exit handling, the
 * background callback and the window.
 */
#include "shell/BackButtonHandler.h"

#include "engine/Input.h"
#include "engine/Window.h"
#include "engine/World.h"

namespace Tremvoll::Kestrune {

void BackButtonHandler::OnBackReleased() {
    if (HandleExit && HandleExit()) return;
    // A callback set here replaces the minimising below.
    if (MoveTaskToBack) {
        MoveTaskToBack();
        return;
    }
    if (Engine::Window* window = OwnerWorld().Service<Engine::Window>())
        if (window->Native()) SDL_MinimizeWindow(window->Native());
}

void BackButtonHandler::OnFrame() {
    const Engine::Input* input = OwnerWorld().Service<Engine::Input>();
    if (input && input->GetKeyUp(SDLK_ESCAPE)) OnBackReleased();
}

}  // namespace Tremvoll::Kestrune
