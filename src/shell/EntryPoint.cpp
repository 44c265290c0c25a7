/*
 * Attaches the world to the loader, then requests the first scene. The order matters:
 * LoadingManager logs and drops a request made without a world.
 */
#include "shell/EntryPoint.h"

#include "shell/LoadingManager.h"

namespace Tremvoll::Kestrune::Lifecycle {

// Kept in static fields, so it must be called before the entry component is created to affect that
// start.
void EntryPoint::SetFirstScene(Scene scene, bool withLoadingBar) {
    firstScene_ = scene;
    firstSceneWithBar_ = withLoadingBar;
}

void EntryPoint::OnCreated() {
    LoadingManager::Attach(&OwnerWorld());
    LoadingManager::Load(firstScene_, firstSceneWithBar_);
}

}  // namespace Tremvoll::Kestrune::Lifecycle
