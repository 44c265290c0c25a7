// Compiles and links a shader program for the window's graphics interface; throws when it does not build.
#pragma once

#include <string>

#include "engine/Window.h"

namespace Tremvoll::Kestrune::Engine {

unsigned LinkProgram(GraphicsApi api, const std::string& defines, const char* vertex, const char* fragment);

}  // namespace Tremvoll::Kestrune::Engine
