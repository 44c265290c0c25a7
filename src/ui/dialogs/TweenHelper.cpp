/*
 * Starts the scale and opacity tweens that bring objects in and take them out. Each call first
 * tests the object, then asks the tweens of the object's own world for a tween, and sets its
 * easing, delay and callback. Entrances and fades write their starting value at once, while the
 * scale exits begin from whatever scale the object has.
 */
#include "ui/dialogs/TweenHelper.h"

#include "engine/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/OpacityGroup.h"

namespace Tremvoll::Kestrune::UI::Dialogs {

namespace {

using Engine::Ease;
using Engine::SceneObject;
using Engine::Tweens;

// An object already marked for destruction counts as missing, so no tween is started on it.
bool Missing(const SceneObject* object) { return !object || object->IsMarkedForDestruction(); }

void Fade(SceneObject* object, float from, float to, float duration, Ease ease) {
    if (Missing(object)) return;
    auto* group = object->GetComponent<Engine::OpacityGroup>();
    if (!group) return;
    // Set without looking at the present value: FadeOut on a group at 0.4 jumps to 1 first.
    group->Alpha = from;
    Tweens::Of(object->OwnerWorld()).Fade(*group, to, duration).SetEase(ease);
}

}  // namespace

void TweenHelper::Appear(SceneObject* object, std::function<void()> onComplete) {
    if (Missing(object)) return;
    object->SetLocalScale({0.0f, 0.0f, 1.0f});
    auto& tween = Tweens::Of(object->OwnerWorld()).Scale(*object, {1.0f, 1.0f, 1.0f}, transitionInDuration);
    tween.SetEase(Ease::OutQuint);
    if (onComplete) tween.SetOnComplete(std::move(onComplete));
}

void TweenHelper::Disappear(SceneObject* object, float delay, std::function<void()> onComplete) {
    if (Missing(object)) {
        // Runs before Disappear returns, so the caller's state must be ready for the callback by
        // then.
        if (onComplete) onComplete();
        return;
    }
    auto& tween = Tweens::Of(object->OwnerWorld()).Scale(*object, {0.0f, 0.0f, 1.0f}, transitionOutDuration);
    tween.SetEase(Ease::InQuint).SetDelay(delay);
    if (onComplete) tween.SetOnComplete(std::move(onComplete));
}

void TweenHelper::FadeIn(SceneObject* object) { Fade(object, 0.0f, 1.0f, transitionInDuration, Ease::OutQuint); }

void TweenHelper::FadeOut(SceneObject* object) { Fade(object, 1.0f, 0.0f, transitionOutDuration, Ease::InQuint); }

int TweenHelper::Appear3d(SceneObject* object, float delay, std::function<void()> onComplete) {
    if (Missing(object)) return -1;
    // Written before the delay runs, so an object waiting its turn in a stagger stays at zero
    // size.
    object->SetLocalScale(glm::vec3(0.0f));
    auto& tween = Tweens::Of(object->OwnerWorld()).Scale(*object, glm::vec3(1.0f), transition3dDuration);
    tween.SetEase(Ease::OutQuint).SetDelay(delay);
    if (onComplete) tween.SetOnComplete(std::move(onComplete));
    return tween.Id();
}

int TweenHelper::Disappear3d(SceneObject* object, float delay, std::function<void()> onComplete) {
    if (Missing(object)) {
        if (onComplete) onComplete();
        return -1;
    }
    auto& tween = Tweens::Of(object->OwnerWorld()).Scale(*object, glm::vec3(0.0f), transition3dDuration);
    tween.SetEase(Ease::InQuint).SetDelay(delay);
    if (onComplete) tween.SetOnComplete(std::move(onComplete));
    return tween.Id();
}

}  // namespace Tremvoll::Kestrune::UI::Dialogs
