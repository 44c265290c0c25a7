/*
 * Drives coroutine routines through a World whose time moves only by hand, and checks on which
 * frame each step runs. Frames advances the clock and steps the world; the coroutines call Note,
 * which puts the current frame number before the text. The log therefore shows both the order of
 * steps and the frame they fell on. The tests cover waits, owners, stopping, failures, nesting and
 * quitting.
 */
#include "engine/Routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace Tremvoll::Kestrune::Engine {
namespace {

using ::testing::ElementsAre;

struct RoutineTest : ::testing::Test {
    // Declared before world, so it is destroyed after it and is still there for whatever the
    // world's end runs.
    std::vector<std::string> log;
    ManualClock clock;
    World world{clock};

    // Frames of a quarter second each: exact in binary, so deadlines fall on known frames.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The clock moves first, so the step sees the new time when it compares deadlines.
            clock.Advance(0.25);
            world.Step();
        }
    }
    void Note(std::string text) { log.push_back(std::to_string(world.Time().FrameCount) + ":" + text); }
};

class Owner : public Component {};

Routine WaitsForFrames(RoutineTest& t) {
    t.Note("first step");
    co_await NextFrame();
    t.Note("after one frame");
    co_await NextFrame();
    t.Note("after two frames");
}

TEST_F(RoutineTest, TheFirstStepRunsAtOnceAndEachWaitLastsAFrame) {
    // The body runs up to its first co_await inside StartRoutine, which is why "first step"
    // carries frame 0 although no frame has run yet.
    RoutineHandle handle = world.StartRoutine(WaitsForFrames(*this));
    EXPECT_TRUE(handle.Running());
    Frames(3);
    EXPECT_THAT(log, ElementsAre("0:first step", "1:after one frame", "2:after two frames"));
    EXPECT_FALSE(handle.Running());
}

Routine WaitsSeconds(RoutineTest& t, double seconds) {
    co_await WaitSeconds{seconds};
    t.Note("woke");
}

TEST_F(RoutineTest, WaitSecondsEndsOnTheFirstFrameThatReachesTheDeadline) {
    struct Case {
        double seconds;
        const char* expected;
    };
    // With frames of 0.25 s, 0.5 s is reached after two frames, while 0.6 s lies between frame 2
    // (0.5) and frame 3 (0.75).
    const Case cases[] = {
        {0.0, "1:woke"},  // even no time waits for the next frame
        {0.5, "2:woke"},  // reached exactly on frame 2
        {0.6, "3:woke"},  // passed during frame 3
    };
    for (const auto& c : cases) {
        log.clear();
        const std::int64_t start = world.Time().FrameCount;
        world.StartRoutine(WaitsSeconds(*this, c.seconds));
        Frames(4);
        ASSERT_EQ(log.size(), 1u) << c.seconds;
        // The frame count runs on between cases, so the start is subtracted: the second case
        // starts at 4 and logs "6:woke", which gives 2. stoll stops reading at the colon.
        const std::int64_t frame = std::stoll(log[0]) - start;
        EXPECT_EQ(std::to_string(frame) + ":woke", c.expected) << c.seconds;
    }
}

// The coroutine keeps only a reference to flag, so the caller's variable must outlive the routine.
Routine WaitsUntil(RoutineTest& t, const bool& flag) {
    co_await WaitUntil{[&flag] { return flag; }};
    t.Note("condition held");
}

TEST_F(RoutineTest, WaitUntilAsksEveryFrame) {
    bool flag = true;
    world.StartRoutine(WaitsUntil(*this, flag));
    EXPECT_TRUE(log.empty());  // asked from the next frame on, even when it holds already
    Frames(1);
    EXPECT_THAT(log, ElementsAre("1:condition held"));

    log.clear();
    flag = false;
    world.StartRoutine(WaitsUntil(*this, flag));
    // One frame ran in the first half, so these are frames 2 to 4 and the flag is first seen set
    // on frame 5.
    Frames(3);
    flag = true;
    Frames(1);
    EXPECT_THAT(log, ElementsAre("5:condition held"));
}

Routine Forever(RoutineTest& t) {
    for (;;) {
        t.Note("tick");
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, ARoutineEndsWithItsOwner) {
    SceneObject& object = world.CreateObject("o");
    auto& owner = object.AddComponent<Owner>();
    RoutineHandle handle = owner.StartRoutine(Forever(*this));
    // This gives the tick of frame 1. Frames 2 and 3 come after the toggle and must add nothing,
    // even though the object is active again.
    Frames(1);
    object.SetActive(false);  // deactivation stops it for good, as destruction does
    object.SetActive(true);
    Frames(2);
    EXPECT_THAT(log, ElementsAre("0:tick", "1:tick"));
    EXPECT_FALSE(handle.Running());

    log.clear();
    handle = owner.StartRoutine(Forever(*this));
    object.Destroy();
    // Three frames have passed, so the first step logs 3 and the frame of the destruction logs 4;
    // frame 5 finds the routine gone.
    Frames(2);
    EXPECT_THAT(log, ElementsAre("3:tick", "4:tick"));  // the frame of the destruction still runs it
}

TEST_F(RoutineTest, AStoppedRoutineDoesNotResume) {
    RoutineHandle handle = world.StartRoutine(Forever(*this));
    handle.Stop();
    Frames(2);
    EXPECT_THAT(log, ElementsAre("0:tick"));
    handle.Stop();  // stopping twice is harmless
}

TEST_F(RoutineTest, AnInactiveComponentCannotStartARoutine) {
    SceneObject& object = world.CreateObject("o");
    object.SetActive(false);
    auto& owner = object.AddComponent<Owner>();
    // Forever notes a tick before its first wait, so the empty log shows that not even the first
    // step ran.
    EXPECT_FALSE(owner.StartRoutine(Forever(*this)).Running());
    EXPECT_TRUE(log.empty());
}

Routine Throws(RoutineTest& t) {
    // Waiting first makes the exception leave the routine during a world step instead of inside
    // StartRoutine.
    co_await NextFrame();
    t.Note("before");
    throw std::runtime_error("broken");
}

TEST_F(RoutineTest, AFailingRoutineEndsAndTheOthersGoOn) {
    RoutineHandle failing = world.StartRoutine(Throws(*this));
    world.StartRoutine(Forever(*this));
    Frames(2);
    EXPECT_FALSE(failing.Running());
    // Routines resume in the order they were started: "before" precedes the tick of frame 1, and
    // the tick of frame 2 shows that the failure reached neither the world nor the other routine.
    EXPECT_THAT(log, ElementsAre("0:tick", "1:before", "1:tick", "2:tick"));
}

Routine StartsAnother(RoutineTest& t) {
    // The inner routine is started while the outer one is still in its own first step, so the
    // world must accept a new routine in the middle of starting another.
    t.world.StartRoutine(WaitsForFrames(t));
    co_await NextFrame();
    t.Note("outer resumed");
}

TEST_F(RoutineTest, ARoutineMayStartAnother) {
    world.StartRoutine(StartsAnother(*this));
    Frames(2);
    EXPECT_THAT(log,
                ElementsAre("0:first step", "1:outer resumed", "1:after one frame", "2:after two frames"));
}

Routine Quits(RoutineTest& t) {
    co_await NextFrame();
    // Quit is called from within a resumed coroutine, so the coroutine must not be freed until it
    // has returned control; otherwise the next line would run on a destroyed frame.
    t.world.Quit();
    t.Note("after quit");  // the routine's own frame is still there
}

TEST_F(RoutineTest, ARoutineMayQuitTheWorld) {
    world.StartRoutine(Quits(*this));
    Frames(2);
    EXPECT_TRUE(world.HasQuit());
    EXPECT_THAT(log, ElementsAre("1:after quit"));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Engine
