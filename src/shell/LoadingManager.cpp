#include "shell/LoadingManager.h"

#include "core/Log.h"
#include "engine/World.h"

namespace Tremvoll::Kestrune::Lifecycle {

void LoadingManager::Load(Scene scene, bool withLoadingBar) {
    if (isLoading_) return;
    // Without a world the load could never finish and every later request would be dropped.
    if (!world_) {
        Log().error("No scenes to load {} in", EnumName(scene).value_or("a scene"));
        return;
    }
    currentSceneToLoad_ = scene;
    isLoading_ = true;
    loadWithLoadingBar_ = withLoadingBar;
    world_->OpenScene(static_cast<int>(Scene::LoadingScreen));
}

void LoadingManager::Reset() {
    isLoading_ = false;
    currentSceneToLoad_ = Scene::EntryPoint;
    loadWithLoadingBar_ = false;
    world_ = nullptr;
}

}  // namespace Tremvoll::Kestrune::Lifecycle
