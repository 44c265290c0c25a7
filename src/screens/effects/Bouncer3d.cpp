/*
 * Runs an endless up and down height tween while the component is enabled; tween_ carries its id
 * from OnEnabled to OnDisabled, and -1 means there is none to cancel.
 */
#include "screens/effects/Bouncer3d.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"

namespace Tremvoll::Kestrune::Effects {

void Bouncer3d::OnEnabled() {
    Engine::SceneObject& o = Object();
    glm::vec3 p = o.LocalPosition();
    // Puts the object at the starting height at once, without waiting for the tween's first step.
    p.y = From;
    o.SetLocalPosition(p);
    Engine::Handle<Engine::SceneObject> handle = o.GetHandle();
    tween_ = Engine::Tweens::Of(OwnerWorld())
                 .Value(From, To, Duration,
                        [handle](float y) {
                            if (Engine::SceneObject* target = handle.Get()) {
                                // The position is read anew at each step, so changes to x and z
                                // made elsewhere survive.
                                glm::vec3 at = target->LocalPosition();
                                at.y = y;
                                target->SetLocalPosition(at);
                            }
                        },
                        &o)
                 .SetEase(Engine::Ease::OutQuint)
                 .SetLoopPingPong(-1)
                 .Id();
}

void Bouncer3d::OnDisabled() {
    if (tween_ >= 0) Engine::Tweens::Of(OwnerWorld()).Cancel(tween_);
    tween_ = -1;
}

}  // namespace Tremvoll::Kestrune::Effects
