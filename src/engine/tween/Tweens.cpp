/*
 * Runs timed changes of scene objects, opacity groups and plain numbers. The starting methods
 * queue a Tween through Start and return it for chained settings; once a frame Advance takes the
 * tweens that are due through Step, which counts down the delay, reads the start value, eases the
 * progress and writes it with Apply. Cancelling just sets a flag, and flagged tweens stay in the
 * list until Advance sweeps them out, so the queries skip them. Completion callbacks run after
 * that sweep, except from Complete, which calls its own at once.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectElement.h"

namespace Tremvoll::Kestrune::Engine {

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoopPingPong(int loops) {
    loops_ = loops < 0 ? -1 : loops;
    return *this;
}
Tween& Tween::SetOnComplete(std::function<void()> onComplete) {
    onComplete_ = std::move(onComplete);
    return *this;
}
Tween& Tween::SetFrom(glm::vec4 from) {
    from_ = from;
    fromSet_ = true;
    return *this;
}

Tweens::Tweens(World& world) : world_(world) {
    // The step captures this, so the object must stay alive and in place for as long as the world
    // runs its steps.
    world.AddStep(WorldStage::AfterFrame,
                  [this] { Advance(static_cast<float>(world_.Time().DeltaTime), world_.Time().FrameCount); });
}

Tweens& Tweens::Of(World& world) {
    return world.Extension<Tweens>();
}

// The tween lives on the heap, so the returned reference survives growth of the list, but it dies
// when Advance sweeps the tween out; keep the id for later calls.
Tween& Tweens::Start(Tween::Kind kind, float duration, SceneObject* object) {
    auto t = std::make_unique<Tween>();
    t->id_ = nextId_++;
    if (nextId_ <= 0) nextId_ = 1;
    t->kind_ = kind;
    t->duration_ = std::max(0.0f, duration);
    // Advance skips the tween until the frame number is past this one, which leaves the rest of
    // the frame for chained settings.
    t->startFrame_ = world_.Time().FrameCount;
    if (object) {
        t->object_ = object->GetHandle();
        t->hasTarget_ = true;
    }
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

Tween& Tweens::Scale(SceneObject& object, glm::vec3 to, float duration) {
    Tween& t = Start(Tween::Kind::Scale, duration, &object);
    t.to_ = glm::vec4(to, 0.0f);
    return t;
}

Tween& Tweens::Move(SceneObject& object, glm::vec3 to, float duration) {
    Tween& t = Start(Tween::Kind::Move, duration, &object);
    t.to_ = glm::vec4(to, 0.0f);
    return t;
}

Tween& Tweens::MoveLocalX(SceneObject& object, float to, float duration) {
    Tween& t = Start(Tween::Kind::MoveLocalX, duration, &object);
    t.to_ = glm::vec4(to, 0.0f, 0.0f, 0.0f);
    return t;
}

Tween& Tweens::Fade(OpacityGroup& group, float to, float duration) {
    Tween& t = Start(Tween::Kind::Fade, duration, &group.Object());
    t.group_ = HandleOf(group);
    t.to_ = glm::vec4(to, 0.0f, 0.0f, 0.0f);
    return t;
}

Tween& Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue,
                     SceneObject* target) {
    Tween& t = Start(Tween::Kind::Value, duration, target);
    t.SetFrom(glm::vec4(from, 0.0f, 0.0f, 0.0f));
    t.to_ = glm::vec4(to, 0.0f, 0.0f, 0.0f);
    t.onValue_ = std::move(onValue);
    return t;
}

bool Tweens::IsRunning(int id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [id](const auto& t) { return t->id_ == id && !t->cancelled_; });
}

bool Tweens::IsTweening(const SceneObject& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return !t->cancelled_ && t->hasTarget_ && t->object_.Get() == &target;
    });
}

void Tweens::Cancel(int id) {
    for (auto& t : tweens_)
        if (t->id_ == id) t->cancelled_ = true;
}

void Tweens::Complete(int id) {
    for (auto& t : tweens_) {
        if (t->id_ != id || t->cancelled_) continue;
        // Flagged before the completion callback runs, so a callback that asks IsRunning gets
        // false and a second Complete does nothing.
        t->cancelled_ = true;
        if (TargetGone(*t)) return;
        // A ping-pong completed during its delay has no start value yet; unless SetFrom gave one,
        // reading the current value makes the write below leave the target where it is.
        if (!t->begun_) {
            t->begun_ = true;
            if (!t->fromSet_) t->from_ = Current(*t);
        }
        Apply(*t, t->loops_ != 0 ? t->from_ : t->to_);
        if (auto done = std::move(t->onComplete_)) done();
        return;
    }
}

void Tweens::CancelAll(const SceneObject& target) {
    for (auto& t : tweens_)
        if (t->hasTarget_ && t->object_.Get() == &target) t->cancelled_ = true;
}

std::size_t Tweens::Count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->cancelled_; }));
}

// A tween without a target is never gone. An object marked for destruction counts as gone even
// while its handle resolves, and a fade also ends when its group has gone from a living object.
// Current and Apply dereference the handles unchecked, so this test must come first.
bool Tweens::TargetGone(const Tween& t) const {
    if (!t.hasTarget_) return false;
    SceneObject* o = t.object_.Get();
    if (!o || o->IsMarkedForDestruction()) return true;
    return t.kind_ == Tween::Kind::Fade && !t.group_;
}

namespace {

// An interface element's local position follows its anchored position, so moves go through that.
glm::vec3 LocalPositionOf(const SceneObject& o) {
    if (const RectElement* rect = o.GetComponent<RectElement>())
        return glm::vec3(rect->PivotInParent(), o.LocalPosition().z);
    return o.LocalPosition();
}

void SetLocalPositionOf(SceneObject& o, glm::vec3 position) {
    if (RectElement* rect = o.GetComponent<RectElement>()) {
        // Shifts the anchored position by the distance still to go: with the pivot at 120 and 150
        // wanted, an anchored 20 becomes 50.
        rect->AnchoredPosition += glm::vec2(position) - rect->PivotInParent();
        rect->Sync();
    }
    o.SetLocalPosition(position);
}

}  // namespace

glm::vec4 Tweens::Current(const Tween& t) const {
    const SceneObject& o = *t.object_.Get();
    switch (t.kind_) {
        case Tween::Kind::Scale:
            return glm::vec4(o.LocalScale(), 0.0f);
        case Tween::Kind::Move:
            return glm::vec4(LocalPositionOf(o), 0.0f);
        case Tween::Kind::MoveLocalX:
            return glm::vec4(LocalPositionOf(o).x, 0.0f, 0.0f, 0.0f);
        case Tween::Kind::Fade:
            return glm::vec4(t.group_->Alpha, 0.0f, 0.0f, 0.0f);
        case Tween::Kind::Value:
            break;
    }
    return t.from_;
}

void Tweens::Apply(Tween& t, glm::vec4 value) {
    if (t.kind_ == Tween::Kind::Value) {
        if (t.onValue_) t.onValue_(value.x);
        return;
    }
    SceneObject& o = *t.object_.Get();
    switch (t.kind_) {
        case Tween::Kind::Scale:
            o.SetLocalScale(glm::vec3(value));
            break;
        case Tween::Kind::Move:
            SetLocalPositionOf(o, glm::vec3(value));
            break;
        case Tween::Kind::MoveLocalX: {
            glm::vec3 p = LocalPositionOf(o);
            p.x = value.x;
            SetLocalPositionOf(o, p);
            break;
        }
        case Tween::Kind::Fade:
            t.group_->Alpha = value.x;
            break;
        case Tween::Kind::Value:
            break;
    }
}

bool Tweens::Step(Tween& t, float delta) {
    if (t.delay_ > 0.0f) {
        // Time left over from the delay goes into the run: a delay of 0.1 and a delta of 0.25
        // leave 0.15 to elapse.
        const float used = std::min(delta, t.delay_);
        t.delay_ -= used;
        delta -= used;
        if (t.delay_ > 0.0f) return false;
    }
    if (!t.begun_) {
        t.begun_ = true;
        // Read when the delay is over, not at the start call, so changes made while waiting are
        // respected.
        if (!t.fromSet_) t.from_ = Current(t);
    }
    t.elapsed_ += delta;
    // One pass is there, or there and back for ping-pong loops.
    const bool pingPong = t.loops_ != 0;
    const float pass = pingPong ? 2.0f * t.duration_ : t.duration_;
    bool ended = false;
    float progress = 1.0f;
    if (pass > 0.0f) {
        // With a duration of 2 and 3 loops a pass lasts 4 and the end comes at 12, back at the
        // start value.
        if (pingPong && t.loops_ > 0 && t.elapsed_ >= pass * static_cast<float>(t.loops_)) {
            ended = true;
            progress = 0.0f;
        } else if (pingPong) {
            // Runs from 0 to 2 and is folded at 1: with a duration of 2, elapsed 3 gives 1.5 and
            // so progress 0.5 on the way back.
            const float within = std::fmod(t.elapsed_, pass) / t.duration_;
            progress = within <= 1.0f ? within : 2.0f - within;
        } else if (t.elapsed_ >= t.duration_) {
            ended = true;
        } else {
            progress = t.elapsed_ / t.duration_;
        }
    } else {
        // Without a duration there is nothing to divide by: counted tweens end on this step, and
        // an endless ping-pong holds its start value until cancelled.
        ended = t.loops_ >= 0;
        progress = pingPong ? 0.0f : 1.0f;
    }
    Apply(t, t.from_ + (t.to_ - t.from_) * Eased(t.ease_, progress));
    return ended;
}

void Tweens::Advance(float delta, std::int64_t frame) {
    // Tweens started during this pass or this frame begin on the next frame.
    const std::size_t count = tweens_.size();
    std::vector<std::function<void()>> completions;
    for (std::size_t i = 0; i < count; ++i) {
        // The reference is to the heap object, so a value callback that starts a tween may grow
        // the list during the pass.
        Tween& t = *tweens_[i];
        if (t.cancelled_ || t.startFrame_ >= frame) continue;
        if (TargetGone(t)) {
            t.cancelled_ = true;
            continue;
        }
        if (!Step(t, delta)) continue;
        t.cancelled_ = true;
        if (t.onComplete_) completions.push_back(std::move(t.onComplete_));
    }
    // Swept before the callbacks run, so they may start or cancel tweens and find the ended ones
    // already gone.
    std::erase_if(tweens_, [](const auto& t) { return t->cancelled_; });
    for (auto& done : completions) {
        try {
            done();
        } catch (const std::exception& e) {
            Log().error("A tween's completion failed: {}", e.what());
        }
    }
}

}  // namespace Tremvoll::Kestrune::Engine
