#include "shell/EntryPoint.h"

#include "shell/LoadingManager.h"

namespace Tremvoll::Kestrune::Lifecycle {

void EntryPoint::OnCreated() {
    LoadingManager::Attach(&OwnerWorld());
    LoadingManager::Load(Scene::MainMenu, false);
}

}  // namespace Tremvoll::Kestrune::Lifecycle
