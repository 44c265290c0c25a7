// The screen effects the rules ask for (a building placed): each id has an effect player with a short
// duration and an optional camera shake. Phones would vibrate as well; on the desktop the shake is all.
// The options switch turns every effect off (the rules' FeedbackManager asks it first).
#pragma once

#include <map>

#include "core/ids/FeedbackId.h"
#include "core/services/FeedbackManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UiEvent.h"
#include <glm/glm.hpp>
#include <vector>
#include "shell/Singleton.h"

namespace Tremvoll::Kestrune {

class FeedbackEffect final : public Engine::Component {
  public:
    float Duration = 0.25f;
    float ShakeAmplitude = 0.12f;  // world units the main camera moves; 0 for no shake

    void Play();
    bool IsPlaying() const { return remaining_ > 0; }
    int PlayCount() const { return playCount_; }

  protected:
    void OnFrame() override;

  private:
    float remaining_ = 0.0f;
    int playCount_ = 0;
    glm::vec3 offset_{0.0f};
};

// The scene's effect players by id; installed as the rules' feedback service while it lives.
class FeedbackPlayers final : public Singleton<FeedbackPlayers>, public FeedbackService {
  public:
    Engine::Handle<FeedbackEffect> PlaceBuildingFeedback;

    void Add(FeedbackId id, Engine::Handle<FeedbackEffect> player) { players_[id] = player; }
    void PlayFeedback(FeedbackId id) override;

  protected:
    void OnCreated() override;
    void OnDestroyed() override;

  private:
    std::map<FeedbackId, Engine::Handle<FeedbackEffect>> players_;
};

// Reports that an animation ended; the scene calls Complete at the end of a clip.
class AnimComplete final : public Engine::Component {
  public:
    Engine::UiEvent<AnimComplete&> Completed;
    void Complete() { Completed.Invoke(*this); }
};

// Removes its object once every listed animation has completed at least once; an empty list never does.
class DeleteOnAnimComplete final : public Engine::Component {
  public:
    std::vector<Engine::Handle<AnimComplete>> Animations;

  protected:
    void OnCreated() override;

  private:
    std::vector<const AnimComplete*> completed_;
};

}  // namespace Tremvoll::Kestrune
