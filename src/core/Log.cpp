/*
 * Builds the process-wide stderr logger inside the first call of Log and returns that same object
 * on later calls.
 */
#include "core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace Tremvoll::Kestrune {

spdlog::logger& Log() {
    // Runs once: spdlog throws when a second logger registers under the same name.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto created = spdlog::stderr_color_mt("kestrune");
        created->set_pattern("%H:%M:%S.%e %l %v");
        return created;
    }();
    return *logger;
}

void QuietLog() { Log().set_level(spdlog::level::err); }

}  // namespace Tremvoll::Kestrune
