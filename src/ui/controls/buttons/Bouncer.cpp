/*
 * Restarts an endless back-and-forth tween at each enabling; by default local x eases from -5 to 0
 * and back.
 */
#include "ui/controls/buttons/Bouncer.h"

#include "engine/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace Tremvoll::Kestrune::UI::Controls::Buttons {

void Bouncer::OnEnabled() {
    auto& tweens = Engine::Tweens::Of(OwnerWorld());
    tweens.CancelAll(Object());
    tweens.MoveLocalX(Object(), To, Duration)
        .SetFrom(glm::vec4(From))
        .SetEase(Engine::Ease::OutQuint)
        .SetLoopPingPong(-1);
}

}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
