/*
 * Checks how a World switches between registered scenes, at once or through a background load. The
 * fixture registers four scenes whose objects record their hooks into one log, and Frame moves the
 * clock and steps the world. Requests take effect during a later step, so the tests ask for a
 * scene, run frames and then look at the active scene, the objects that can be found and the log.
 * Two further components test the moment when a newly built scene wakes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Recorder.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace Tremvoll::Kestrune::Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;
using Testing::Recorder;

// The four scenes of the application, each holding one object named after it.
struct SceneLoadingTest : ::testing::Test {
    // Must outlive world, since the recorders still write here when the world's end destroys them.
    std::vector<std::string> log;
    ManualClock clock;
    World world{clock};
    int stepsRun = 0;

    SceneLoadingTest() {
        const char* names[] = {"Entry", "Loading", "Menu", "Game"};
        for (int number = 0; number < 4; ++number) {
            SceneDefinition definition;
            definition.Name = names[number];
            // The build runs long after this constructor has returned, so number and name are
            // captured by value. The log is reached through this, which lives as long as the world
            // does.
            definition.Build = [this, number, name = std::string(names[number])](Scene& scene) {
                scene.CreateObject(name).AddComponent<Recorder>(log, name);
                (void)number;
            };
            // Only the scene "Game" has load steps: four, each adding one to stepsRun, so a test
            // can tell how much of the load has run.
            if (number == 3)
                definition.LoadSteps = [this] { return std::vector<LoadStep>(4, [this] { ++stepsRun; }); };
            world.RegisterScene(number, definition);
        }
    }
    void Frame() {
        clock.Advance(0.25);
        world.Step();
    }
};

TEST_F(SceneLoadingTest, OpeningASceneReplacesTheCurrentOneOnTheNextFrame) {
    world.OpenScene(0);
    Frame();
    EXPECT_EQ(world.ActiveScene().Number(), 0);
    EXPECT_NE(world.FindObject("Entry"), nullptr);

    log.clear();
    world.OpenScene(2);
    // OpenScene has only noted the request; the old scene stays active until the next step.
    EXPECT_EQ(world.ActiveScene().Number(), 0);
    Frame();
    EXPECT_EQ(world.ActiveScene().Number(), 2);
    EXPECT_EQ(world.FindObject("Entry"), nullptr);
    // The old scene is torn down completely before the new one is created, and the new scene gets
    // its whole first frame within the same step.
    EXPECT_THAT(log, ElementsAre("Entry:disabled", "Entry:destroyed", "Menu:created", "Menu:enabled",
                                 "Menu:started", "Menu:frame", "Menu:after"));
    // An unregistered number fails at the call, not on the next frame.
    EXPECT_THROW(world.OpenScene(9), std::out_of_range);
}

// The build sets references after adding components; created hooks must see them.
class NeedsReference : public Component {
  public:
    SceneObject* Target = nullptr;
    bool SawTarget = false;

  protected:
    void OnCreated() override { SawTarget = Target != nullptr; }
};

TEST_F(SceneLoadingTest, CreatedHooksRunAfterTheBuildHasSetReferences) {
    NeedsReference* built = nullptr;
    world.RegisterScene(5, {"Wired",
                            [&](Scene& scene) {
                                SceneObject& a = scene.CreateObject("a");
                                // Here the component exists but its target does not, as "b" is
                                // created one line later. Running OnCreated inside AddComponent
                                // would see a null Target, so a scene build must hold the hooks
                                // back until it has finished.
                                built = &a.AddComponent<NeedsReference>();
                                built->Target = &scene.CreateObject("b");
                            },
                            {}});
    world.OpenScene(5);
    Frame();
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->SawTarget);
}

TEST_F(SceneLoadingTest, BackgroundLoadSpreadsOverFramesAndHoldsAtNineTenths) {
    world.OpenScene(1);
    Frame();
    auto load = world.LoadSceneInBackground(3);
    // Set before the first frame, so the load cannot activate the scene by itself once its steps
    // are done.
    load->SetAllowSceneActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        Frame();
        progress.push_back(load->Progress());
    }
    // One step runs per frame and progress is 0.9 times the share of finished steps: 1 of 4 gives
    // 0.225 and 2 of 4 gives 0.45. After the fourth it waits at 0.9 for permission.
    EXPECT_THAT(progress, Pointwise(FloatNear(1e-6f), {0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f}));
    EXPECT_EQ(stepsRun, 4);
    EXPECT_EQ(load->Progress(), 0.9f);  // held exactly, so a loader may compare for equality
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(world.ActiveScene().Number(), 1);

    load->SetAllowSceneActivation(true);
    // Once allowed, the switch still needs a step; progress reaches 1 only together with the
    // activation.
    Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(world.ActiveScene().Number(), 3);
    EXPECT_NE(world.FindObject("Game"), nullptr);
    EXPECT_EQ(world.FindObject("Loading"), nullptr);
}

TEST_F(SceneLoadingTest, ASceneWithoutStepsIsReadyAfterOneFrame) {
    auto load = world.LoadSceneInBackground(2);
    Frame();
    // Having no steps counts as all steps done, so the first frame goes straight to 0.9 and
    // activation follows on the second.
    EXPECT_EQ(load->Progress(), 0.9f);
    Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(world.ActiveScene().Number(), 2);
}

TEST_F(SceneLoadingTest, OpeningAnotherSceneAbandonsABackgroundLoad) {
    auto load = world.LoadSceneInBackground(3);
    world.OpenScene(2);
    // Six frames would be enough for the four steps and the activation, so scene 2 still being
    // active shows that the load was dropped and not merely late.
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_TRUE(load->IsAbandoned());
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(world.ActiveScene().Number(), 2);
}

TEST_F(SceneLoadingTest, KeptObjectsSurviveSceneChanges) {
    world.OpenScene(0);
    Frame();
    SceneObject& root = world.CreateObject("SystemsRoot");
    root.AddChild("Audio");
    root.AddComponent<Recorder>(log, "root");
    world.KeepAcrossScenes(root.Child(0));  // keeping a child keeps its whole root
    // Drops the entries from adding the component, so what follows comes from the two scene
    // changes.
    log.clear();
    world.OpenScene(2);
    Frame();
    world.OpenScene(3);
    Frame();
    ASSERT_NE(world.FindObject("SystemsRoot"), nullptr);
    EXPECT_NE(world.FindObject("Audio"), nullptr);
    // Only "disabled" is counted, because the kept root goes on logging its frame hooks during
    // both changes.
    EXPECT_EQ(std::count(log.begin(), log.end(), "root:disabled"), 0);
}

// Keeps its object across scenes as soon as it is created, as a persistent manager does.
class KeepsItself : public Component {
  protected:
    // This runs while the world is still waking the new scene's objects, so it takes a root out of
    // the scene in the middle of that walk.
    void OnCreated() override { OwnerWorld().KeepAcrossScenes(Object()); }
};

TEST_F(SceneLoadingTest, ObjectsKeptWhileTheSceneWakesDoNotHideTheirNeighbours) {
    world.RegisterScene(6, {"Roots",
                            [](Scene& scene) {
                                scene.CreateObject("first");
                                // Sits between two neighbours on purpose: if the walk went by
                                // position in the changing list, removing this root would make it
                                // skip "after kept".
                                scene.CreateObject("kept").AddComponent<KeepsItself>();
                                scene.CreateObject("after kept");
                                SceneObject& parent = scene.CreateObject("parent");
                                // The same from a child: the request comes from below the root
                                // while its siblings are still to be woken.
                                parent.AddChild("moves away").AddComponent<KeepsItself>();
                                parent.AddChild("stays");
                            },
                            {}});
    world.OpenScene(6);
    Frame();
    for (const char* name : {"first", "kept", "after kept", "moves away", "stays"})
        EXPECT_NE(world.FindObject(name), nullptr) << name;
    // A kept object belongs to the persistent scene afterwards, which is why a scene change leaves
    // it alone.
    EXPECT_EQ(world.FindObject("kept")->OwnerScene().Number(), world.PersistentScene().Number());
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Engine
