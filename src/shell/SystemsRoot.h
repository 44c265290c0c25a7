// The root that survives every scene change, with whatever managers the scene puts under it.
#pragma once

#include "shell/PersistentSingleton.h"

namespace Tremvoll::Kestrune::Lifecycle {

class SystemsRoot final : public PersistentSingleton<SystemsRoot> {};

}  // namespace Tremvoll::Kestrune::Lifecycle
