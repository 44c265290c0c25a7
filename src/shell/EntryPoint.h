// The entry scene's component: attaches the world to the scene loader and goes to the main menu.
#pragma once

#include "engine/Component.h"

namespace Tremvoll::Kestrune::Lifecycle {

class EntryPoint final : public Engine::Component {
  protected:
    void OnCreated() override;
};

}  // namespace Tremvoll::Kestrune::Lifecycle
