// Every scene change after start-up goes through the loading scene, which loads the target in the background
// with or without a progress bar. One load at a time: a request during a load is dropped.
#pragma once

#include "shell/Scene.h"

namespace Tremvoll::Kestrune::Engine {
class World;
}

namespace Tremvoll::Kestrune::Lifecycle {

class LoadingManager {
  public:
    static bool IsLoading() { return isLoading_; }
    static Scene CurrentSceneToLoad() { return currentSceneToLoad_; }
    static bool LoadWithLoadingBar() { return loadWithLoadingBar_; }

    // Records the target and opens the loading scene at once; dropped while a load runs, and, with a log
    // line, while no world is attached.
    static void Load(Scene scene, bool withLoadingBar);
    static void FinishLoading() { isLoading_ = false; }

    // The world whose scenes are changed; the entry component attaches its own.
    static void Attach(Engine::World* world) { world_ = world; }
    // Forgets the load under way and the world (tests).
    static void Reset();

  private:
    static inline bool isLoading_ = false;
    static inline Scene currentSceneToLoad_ = Scene::EntryPoint;
    static inline bool loadWithLoadingBar_ = false;
    static inline Engine::World* world_ = nullptr;
};

}  // namespace Tremvoll::Kestrune::Lifecycle
