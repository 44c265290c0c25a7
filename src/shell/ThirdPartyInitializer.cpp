/*
 * Collects the edition's initialisers on construction, but runs them only in OnCreated, one after
 * another in list order.
 */
#include "shell/ThirdPartyInitializer.h"

#include "shell/LifecycleProvider.h"

namespace Tremvoll::Kestrune::Lifecycle::Initialization {

ThirdPartyInitializer::ThirdPartyInitializer()
    : initializer_(LifecycleProvider::GetThirdPartyInitializers().MakeAll()) {}

void ThirdPartyInitializer::OnCreated() {
    for (auto& initializer : initializer_) initializer->Initialize();
}

}  // namespace Tremvoll::Kestrune::Lifecycle::Initialization
