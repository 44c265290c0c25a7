/*
 * Shows one highlight plane at a time, growing the new one in and shrinking the former away. Show
 * and HideCurrent share one tween id, so CompleteTween ends the running animation before another
 * starts. Bind finds the planes that the other methods work on.
 */
#include "screens/mapview/HighlightPlaneView.h"

#include "engine/World.h"
#include "engine/tween/Tweens.h"

namespace Tremvoll::Kestrune::MapView {

using Logic::HighlightType;

void HighlightPlaneView::Bind() {
    // The names must stand in the order of the HighlightType numbers, which PlaneOf uses as index.
    const char* names[] = {"Normal", "Safe", "Danger"};
    for (std::size_t i = 0; i < planes_.size(); ++i)
        if (Engine::SceneObject* plane = Object().FindChild(names[i])) planes_[i] = plane->GetHandle();
}

Engine::SceneObject* HighlightPlaneView::PlaneOf(HighlightType type) const {
    const auto i = static_cast<std::size_t>(type);
    return i < planes_.size() ? planes_[i].Get() : nullptr;
}

void HighlightPlaneView::CompleteTween() {
    if (tweenId_ < 0) return;
    Engine::Tweens::Of(OwnerWorld()).Complete(tweenId_);
    tweenId_ = -1;
}

void HighlightPlaneView::Show(HighlightType type, int distance) {
    if (type == current_) return;
    // Must come before current_ changes, as it shrinks the old type's plane. A type without a
    // plane thus just hides the old one.
    HideCurrent();
    current_ = type;
    Engine::SceneObject* plane = PlaneOf(type);
    if (!plane) return;
    // A plane that is still shrinking away goes off now, before the new one grows.
    CompleteTween();
    plane->SetActive(true);
    // Zero scale keeps the active plane unseen during the delay; distance 3 waits three steps.
    plane->SetLocalScale(glm::vec3(0.0f));
    tweenId_ = Engine::Tweens::Of(OwnerWorld())
                   .Scale(*plane, glm::vec3(1.0f), AppearDuration)
                   .SetFrom(glm::vec4(0.0f))
                   .SetEase(Engine::Ease::OutCubic)
                   .SetDelay(StepDelay * static_cast<float>(distance))
                   .Id();
}

void HighlightPlaneView::HideCurrent() {
    Engine::SceneObject* plane = PlaneOf(current_);
    if (!plane) return;
    // A plane still growing jumps to full size first and shrinks from there.
    CompleteTween();
    Engine::Handle<Engine::SceneObject> handle = plane->GetHandle();
    tweenId_ = Engine::Tweens::Of(OwnerWorld())
                   .Scale(*plane, glm::vec3(0.0f), AppearDuration)
                   .SetEase(Engine::Ease::InCubic)
                   .SetOnComplete([handle] {
                       if (Engine::SceneObject* o = handle.Get()) o->SetActive(false);
                   })
                   .Id();
}

}  // namespace Tremvoll::Kestrune::MapView
