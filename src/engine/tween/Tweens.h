// Value tweens run by the world: moves, scales, fades and plain values, with easing, delays, ping-pong
// loops and completion callbacks, all on the main thread after the frame calls. A tween on a target that is
// destroyed stops quietly, without its callback.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/Handle.h"
#include "engine/tween/Easing.h"

namespace Tremvoll::Kestrune::Engine {

class OpacityGroup;
class SceneObject;
class World;

class Tweens;

// The settings of one started tween; set them right after starting it.
class Tween {
  public:
    int Id() const { return id_; }
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // There and back, loops times (each there-and-back is one); a negative count loops until cancelled.
    Tween& SetLoopPingPong(int loops = -1);
    Tween& SetOnComplete(std::function<void()> onComplete);
    // Starts from this value instead of the target's value when the delay ends.
    Tween& SetFrom(glm::vec4 from);

  private:
    friend class Tweens;
    enum class Kind { Scale, Move, MoveLocalX, Fade, Value };
    int id_ = -1;
    Kind kind_ = Kind::Value;
    Handle<SceneObject> object_;
    Handle<OpacityGroup> group_;
    bool hasTarget_ = false;
    glm::vec4 from_{0.0f}, to_{0.0f};
    bool fromSet_ = false;
    bool begun_ = false;
    float duration_ = 0.0f;
    float delay_ = 0.0f;
    float elapsed_ = 0.0f;
    int loops_ = 0;  // 0: once
    Ease ease_ = Ease::Linear;
    std::int64_t startFrame_ = 0;
    std::function<void(float)> onValue_;
    std::function<void()> onComplete_;
    bool cancelled_ = false;
};

class Tweens {
  public:
    explicit Tweens(World& world);
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    static Tweens& Of(World& world);

    // The object's local scale, position, or local x position.
    Tween& Scale(SceneObject& object, glm::vec3 to, float duration);
    Tween& Move(SceneObject& object, glm::vec3 to, float duration);
    Tween& MoveLocalX(SceneObject& object, float to, float duration);
    Tween& Fade(OpacityGroup& group, float to, float duration);
    // Calls onValue with the eased value every frame; with a target object it ends with the object.
    Tween& Value(float from, float to, float duration, std::function<void(float)> onValue,
                 SceneObject* target = nullptr);

    bool IsRunning(int id) const;
    bool IsTweening(const SceneObject& target) const;
    // Stops without the completion callback.
    void Cancel(int id);
    // Stops at once at the end value (a ping-pong at its start) and runs the completion callback now.
    void Complete(int id);
    void CancelAll(const SceneObject& target);
    std::size_t Count() const;

    // Advances every tween by the frame's time; called by the world once per frame.
    void Advance(float delta, std::int64_t frame);

  private:
    Tween& Start(Tween::Kind kind, float duration, SceneObject* object);
    bool TargetGone(const Tween& t) const;
    glm::vec4 Current(const Tween& t) const;
    void Apply(Tween& t, glm::vec4 value);
    // Runs one step; true when the tween has ended.
    bool Step(Tween& t, float delta);

    World& world_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    int nextId_ = 1;
};

}  // namespace Tremvoll::Kestrune::Engine
