// The one look for things that come and go: windows and panels grow from nothing and shrink away,
// backdrops fade, and map objects pop up one after another by a fixed stagger.
#pragma once

#include <functional>

namespace Tremvoll::Kestrune::Engine {
class SceneObject;
}

namespace Tremvoll::Kestrune::UI::Dialogs {

class TweenHelper {
  public:
    static constexpr float transitionInDuration = 0.2f;
    static constexpr float transitionOutDuration = 0.1f;
    static constexpr float transition3dDuration = 0.2f;
    static constexpr float StepDelay = 0.04f;

    // Scale (0, 0, 1) to (1, 1, 1). A missing object does nothing and never calls back.
    static void Appear(Engine::SceneObject* object, std::function<void()> onComplete = {});
    // From the current scale to (0, 0, 1) after the delay. A missing object calls back at once, so that a
    // close sequence never stalls.
    static void Disappear(Engine::SceneObject* object, float delay = 0.0f, std::function<void()> onComplete = {});
    // The opacity group of the object from 0 to 1, or from 1 to 0; nothing without a group.
    static void FadeIn(Engine::SceneObject* object);
    static void FadeOut(Engine::SceneObject* object);
    // All three axes, for objects on the map; the tween's id, or -1 for a missing object (Disappear3d then
    // calls back at once, Appear3d never).
    static int Appear3d(Engine::SceneObject* object, float delay = 0.0f, std::function<void()> onComplete = {});
    static int Disappear3d(Engine::SceneObject* object, float delay = 0.0f,
                           std::function<void()> onComplete = {});
};

}  // namespace Tremvoll::Kestrune::UI::Dialogs
