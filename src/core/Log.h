// The one logger of the game and its tools: one plain text line per event.
#pragma once

#include <spdlog/spdlog.h>

namespace Tremvoll::Kestrune {

// Shared by every layer; the host layer may add sinks (a file in the preference folder), tests may silence it.
spdlog::logger& Log();

// Lowers the logger to errors only, for tests and tools that print their own output.
void QuietLog();

}  // namespace Tremvoll::Kestrune
