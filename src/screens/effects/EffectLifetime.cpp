/*
 * On start, sends each direct child outwards while shrinking it to nothing, and destroys the whole
 * object after the same Duration.
 */
#include "screens/effects/EffectLifetime.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"

namespace Tremvoll::Kestrune::Effects {

void EffectLifetime::OnStarted() {
    Engine::Tweens& tweens = Engine::Tweens::Of(OwnerWorld());
    Engine::SceneObject& self = Object();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        Engine::SceneObject& piece = self.Child(i);
        // With Rise 0.3, a piece at (1, 0, 0) ends at (1.6, 0.3, 0).
        const glm::vec3 to = piece.LocalPosition() * 1.6f + glm::vec3(0, Rise, 0);
        tweens.Move(piece, to, Duration).SetEase(Engine::Ease::OutCubic);
        tweens.Scale(piece, glm::vec3(0.0f), Duration).SetEase(Engine::Ease::InCubic);
    }
    Engine::Handle<Engine::SceneObject> handle = self.GetHandle();
    // This tween changes nothing and serves as a timer; the handle is checked in case the object
    // is already gone.
    tweens.Value(0, 1, Duration, [](float) {}, &self).SetOnComplete([handle] {
        if (Engine::SceneObject* o = handle.Get()) o->Destroy();
    });
}

}  // namespace Tremvoll::Kestrune::Effects
