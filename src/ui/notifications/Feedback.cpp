/*
 * Plays effects by id and clears away objects whose animations have ended. PlayFeedback looks up
 * the id and starts the effect, whose OnFrame then shakes the main camera until its time runs out.
 */
#include "ui/notifications/Feedback.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune {

void FeedbackEffect::Play() {
    // Playing again restarts the full time. The offset stays, since the next frame still has to
    // take it off the camera.
    remaining_ = Duration;
    ++playCount_;
}

void FeedbackEffect::OnFrame() {
    if (remaining_ <= 0) return;
    Engine::Camera* camera = Engine::Camera::Main(OwnerWorld());
    Engine::SceneObject* cameraObject = camera ? &camera->Object() : nullptr;
    // Taking off the last offset first keeps the shake from adding up and preserves other camera
    // movement; the frame that ends the effect adds zero.
    if (cameraObject) cameraObject->SetLocalPosition(cameraObject->LocalPosition() - offset_);
    remaining_ -= static_cast<float>(Time().DeltaTime);
    offset_ = glm::vec3(0.0f);
    if (remaining_ > 0 && ShakeAmplitude > 0) {
        // A decaying shake, the same on every run: no random draw touches the game's generators.
        const float t = static_cast<float>(Time().TimeSinceStart);
        // With an amplitude of 0.2 and half the time left, the swing is at most 0.1 sideways and
        // 0.06 vertically.
        const float strength = ShakeAmplitude * remaining_ / std::max(Duration, 0.001f);
        offset_ = {std::sin(t * 73.0f) * strength, std::cos(t * 61.0f) * strength * 0.6f, 0.0f};
    }
    if (cameraObject) cameraObject->SetLocalPosition(cameraObject->LocalPosition() + offset_);
}

void FeedbackPlayers::OnCreated() {
    if (!Register()) return;
    Add(FeedbackId::PlaceBuilding, PlaceBuildingFeedback);
    FeedbackManager::Install(this);
}

void FeedbackPlayers::OnDestroyed() {
    // Clears the slot only if this object holds it, so another installed service survives.
    if (ServiceSlot<FeedbackService>::IsInstalled() && &FeedbackManager::Service() == this)
        FeedbackManager::Install(nullptr);
}

void FeedbackPlayers::PlayFeedback(FeedbackId id) {
    const auto found = players_.find(id);
    if (found == players_.end()) return;
    if (FeedbackEffect* effect = found->second.Get()) effect->Play();
}

void DeleteOnAnimComplete::OnCreated() {
    auto self = Engine::HandleOf(*this);
    for (const auto& animation : Animations)
        if (AnimComplete* a = animation.Get())
            a->Completed.AddListener([self](AnimComplete& sender) {
                DeleteOnAnimComplete* d = self.Get();
                if (!d) return;
                // An animation that completes twice counts once, so it cannot stand in for one
                // still running.
                if (std::find(d->completed_.begin(), d->completed_.end(), &sender) == d->completed_.end())
                    d->completed_.push_back(&sender);
                if (!d->Animations.empty() && d->completed_.size() == d->Animations.size()) d->Object().Destroy();
            });
}

}  // namespace Tremvoll::Kestrune
