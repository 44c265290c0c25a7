/*
 * Drives tweens with a hand-moved clock, so that the expected values follow from counted frames
 * instead of real time. A test starts tweens through the service of its world, lets Frames step
 * that world, and then reads the scene object, a captured variable or the number of live tweens.
 * The cases cover easing, delays, loops, cancelling, completing early, destroyed targets and
 * tweens started from callbacks.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectElement.h"

namespace Tremvoll::Kestrune::Engine {
namespace {

struct TweensTest : ::testing::Test {
    ManualClock clock;
    World world{clock};
    Tweens& tweens = Tweens::Of(world);
    SceneObject& box = world.CreateObject("Box");

    // The clock moves before the step, so the step already sees the new time. At the default 0.05
    // s a tween of 0.2 s needs four passes.
    void Frames(int n, double seconds = 0.05) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(seconds);
            world.Step();
        }
    }
};

TEST_F(TweensTest, AScaleTweenEasesToItsEndAndCallsBackOnce) {
    int completed = 0;
    box.SetLocalScale({0, 0, 1});
    tweens.Scale(box, {1, 1, 1}, 0.2f).SetEase(Ease::OutQuint).SetOnComplete([&] { ++completed; });
    Frames(1);  // the frame after the start moves it by one frame's time
    // One frame is 0.05 / 0.2 = 0.25 of the way, and the quintic ease-out gives 1 - (1 - 0.25)^5,
    // about 0.763.
    const float expected = 1.0f - std::pow(0.75f, 5.0f);
    EXPECT_NEAR(box.LocalScale().x, expected, 1e-5f);
    EXPECT_FLOAT_EQ(box.LocalScale().z, 1.0f);
    // Three frames make 0.15 s of 0.2 s, so the callback is not due until the fourth.
    Frames(2);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(box.LocalScale().x, 1.0f);
    EXPECT_EQ(completed, 1);
    Frames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweensTest, ADelayPostponesTheStartAndTheStartValueIsTakenWhenItEnds) {
    std::vector<float> seen;
    tweens.Value(0, 10, 0.1f, [&](float v) { seen.push_back(v); }).SetDelay(0.1f);
    Frames(2);
    // Both outcomes are accepted: no call during the delay, or calls that pass the start value 0.
    EXPECT_TRUE(seen.empty() || seen.back() == 0.0f) << "still waiting after the first 0.1 s";
    Frames(2);
    EXPECT_FLOAT_EQ(seen.back(), 10.0f);

    box.SetLocalPosition({1, 2, 3});
    // The delay uses up the first frame and the second covers half of 0.1 s: 3 + (5 - 3) / 2 = 4.
    // A start value taken here, at x = 1, would give 3 instead.
    tweens.MoveLocalX(box, 5, 0.1f).SetDelay(0.05f);
    box.SetLocalPosition({3, 2, 3});  // moved before the delay ends: the tween starts from here
    Frames(2);
    EXPECT_FLOAT_EQ(box.LocalPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(box.LocalPosition().y, 2.0f);
}

TEST_F(TweensTest, PingPongGoesThereAndBackForItsLoops) {
    float value = -1;
    bool done = false;
    tweens.Value(0, 1, 0.1f, [&](float v) { value = v; }).SetLoopPingPong(2).SetOnComplete([&] {
        done = true;
    });
    // A loop is a full trip there and back, so two loops are four legs of 0.1 s, or eight frames.
    // The callback belongs to the eighth, which is checked after the loop.
    const float expected[] = {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f};
    for (float e : expected) {
        Frames(1);
        EXPECT_NEAR(value, e, 1e-5f);
        EXPECT_FALSE(done);
    }
    Frames(1);
    EXPECT_NEAR(value, 0.0f, 1e-5f);
    EXPECT_TRUE(done);
}

TEST_F(TweensTest, CancellingByIdOrTargetStopsWithoutTheCallback) {
    bool called = false;
    const int a = tweens.Scale(box, {2, 2, 2}, 1).SetOnComplete([&] { called = true; }).Id();
    const int b = tweens.Move(box, {5, 0, 0}, 1).Id();
    SceneObject& other = world.CreateObject("Other");
    const int c = tweens.Move(other, {5, 0, 0}, 1).Id();
    EXPECT_NE(a, b);
    EXPECT_TRUE(tweens.IsTweening(box));
    // Cancelling by id ends the scaling alone; the move on the same box keeps running until
    // CancelAll.
    tweens.Cancel(a);
    EXPECT_FALSE(tweens.IsRunning(a));
    EXPECT_TRUE(tweens.IsRunning(b));
    tweens.CancelAll(box);
    EXPECT_FALSE(tweens.IsRunning(b));
    EXPECT_TRUE(tweens.IsRunning(c));
    // 1.5 s is longer than the 1 s tweens, so a cancelled one that still lived would have finished
    // and shown itself.
    Frames(30);
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(box.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(other.LocalPosition().x, 5.0f);
}

TEST_F(TweensTest, CompletingJumpsToTheEndAndCallsBackAtOnceEvenBeforeTheDelayEnds) {
    int called = 0;
    box.SetLocalScale({1, 1, 1});
    const int shrink = tweens.Scale(box, {0, 0, 0}, 0.2f).SetDelay(1).SetOnComplete([&] { ++called; }).Id();
    tweens.Complete(shrink);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(box.LocalScale().x, 0.0f);
    EXPECT_FALSE(tweens.IsRunning(shrink));
    tweens.Complete(shrink);  // gone already: nothing more
    // 1.5 s also passes the 1 s delay plus the 0.2 s duration, when a leftover tween would call
    // back a second time.
    Frames(30);
    EXPECT_EQ(called, 1);

    float value = -1;
    const int bounce = tweens.Value(0, 1, 0.1f, [&](float v) { value = v; }).SetLoopPingPong().Id();
    // The value is 0.5 after this frame, so the 0 expected below has to come from Complete.
    Frames(1);
    tweens.Complete(bounce);
    EXPECT_FLOAT_EQ(value, 0.0f) << "a ping-pong stops where it began";
}

TEST_F(TweensTest, TweensOnDestroyedTargetsAreDroppedWithoutTheirCallbacks) {
    bool called = false;
    OpacityGroup& group = box.AddComponent<OpacityGroup>();
    tweens.Fade(group, 0, 0.2f).SetOnComplete([&] { called = true; });
    // The setter does not touch the box; the last argument alone ties this tween to it. The 0.06 s
    // delay outlasts the single 0.05 s frame before Destroy, so the setter is not yet due when the
    // target goes.
    tweens
        .Value(
            0, 1, 0.2f, [&](float) { called = true; }, &box)
        .SetDelay(0.06f);
    Frames(1);
    EXPECT_LT(group.Alpha, 1.0f);
    box.Destroy();
    Frames(10);
    EXPECT_FALSE(called);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweensTest, ACallbackMayStartTheNextTween) {
    box.SetLocalScale({0, 0, 1});
    // The callback adds a tween while the world is stepping. Two frames each for the first tween,
    // the delay and the second tween put the checks at frames 2, 4 and 6.
    tweens.Scale(box, {1, 1, 1}, 0.1f).SetOnComplete([&] {
        tweens.Scale(box, {0, 0, 1}, 0.1f).SetDelay(0.1f);
    });
    Frames(2);
    EXPECT_FLOAT_EQ(box.LocalScale().x, 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(box.LocalScale().x, 1.0f) << "waiting for the delay";
    Frames(2);
    EXPECT_FLOAT_EQ(box.LocalScale().x, 0.0f);
}

TEST_F(TweensTest, MovesOfInterfaceElementsGoThroughTheirAnchoredPosition) {
    SceneObject& parent = world.CreateObject("Parent");
    RectElement& outer = parent.AddComponent<RectElement>();
    outer.SizeDelta = {200, 100};
    RectElement& rect = parent.AddChild("Child").AddComponent<RectElement>();
    rect.AnchorMin = rect.AnchorMax = {1, 0};  // the parent's lower right corner: 100 right of its pivot
    rect.AnchoredPosition = {-30, 5};
    // The child starts at local x 100 - 30 = 70. Local x 0 lies 100 left of the anchor, hence the
    // anchored x of -100, while y keeps its 5.
    tweens.MoveLocalX(rect.Object(), 0, 0.1f);
    Frames(2);
    EXPECT_FLOAT_EQ(rect.PivotInParent().x, 0.0f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition.x, -100.0f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition.y, 5.0f);
    EXPECT_FLOAT_EQ(rect.Object().LocalPosition().x, 0.0f);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Engine
