/*
 * Passes the questions to SDL; opening an address turns SDL's zero for success into true and
 * copies its error otherwise.
 */
#include "engine/Platform.h"
#include <SDL.h>

namespace Tremvoll::Kestrune::Engine::Platform {

std::string Name() {
    return SDL_GetPlatform();
}

int SystemRamMb() {
    return SDL_GetSystemRAM();
}

bool OpenUrl(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace Tremvoll::Kestrune::Engine::Platform
