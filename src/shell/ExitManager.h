// Leaving the application by the back key: the edition's exit handlers, made afresh for every exit and
// asked in order until one takes care of it.
#pragma once

#include "shell/LazySequence.h"

namespace Tremvoll::Kestrune::Lifecycle::Exit {

class IExitHandler {
  public:
    virtual ~IExitHandler() = default;
    // True when this handler has taken care of leaving the application.
    virtual bool HandleExit() = 0;
};

class ExitManager {
  public:
    // True when one of the edition's handlers took care of it; the handlers after it are neither made nor asked.
    static bool HandleExit();
    static bool HandleExit(const LazySequence<IExitHandler>& handlers);
};

}  // namespace Tremvoll::Kestrune::Lifecycle::Exit
