// What the game asks of the device it runs on, beyond its window: which platform it is, its memory, and
// the system browser.
#pragma once
#include <string>

namespace Tremvoll::Kestrune::Engine::Platform {

// "Linux", "Android", ...
std::string Name();
int SystemRamMb();
// Opens the address in the system's browser; false with the reason in `error` when it cannot.
bool OpenUrl(const std::string& url, std::string& error);

}  // namespace Tremvoll::Kestrune::Engine::Platform
