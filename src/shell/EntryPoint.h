// The entry scene's component: attaches the world to the scene loader and goes to the first scene, the main
// menu unless the program was asked to open a saved game at once.
#pragma once

#include "engine/Component.h"
#include "shell/Scene.h"

namespace Tremvoll::Kestrune::Lifecycle {

class EntryPoint final : public Engine::Component {
  public:
    // Where the next entry goes, and whether with the loading bar (the main menu without, by default).
    static void SetFirstScene(Scene scene, bool withLoadingBar);

  protected:
    void OnCreated() override;

  private:
    static inline Scene firstScene_ = Scene::MainMenu;
    static inline bool firstSceneWithBar_ = false;
};

}  // namespace Tremvoll::Kestrune::Lifecycle
