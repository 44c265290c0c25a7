/*
 * Asks the exit handlers one by one and reports whether one of them took care of the exit. An
 * empty sequence gives false.
 */
#include "shell/ExitManager.h"

#include "shell/LifecycleProvider.h"

namespace Tremvoll::Kestrune::Lifecycle::Exit {

bool ExitManager::HandleExit() {
    return HandleExit(LifecycleProvider::GetExitHandlers());
}

bool ExitManager::HandleExit(const LazySequence<IExitHandler>& handlers) {
    bool handled = false;
    handlers.Walk([&](IExitHandler& handler) {
        handled = handler.HandleExit();
        // Walk goes on while the visitor answers true, hence the negation; the last answer stored
        // is then also the final result.
        return !handled;
    });
    return handled;
}

}  // namespace Tremvoll::Kestrune::Lifecycle::Exit
