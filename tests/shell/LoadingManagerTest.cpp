/*
 * Runs whole scene changes frame by frame, and checks the loading bar's scale and the hand-over of
 * work to the main thread. A load first opens the loading scene, advances the target scene in the
 * background there, and switches once the progress reaches nine tenths. LoadingManager,
 * SystemsRoot and MainThreadDispatcher are reached through static functions, so their state is
 * shared and the fixture resets the manager around each test. Nothing moves on without a world
 * step, which lets the tests look at the state between frames.
 */
#include "shell/LoadingManager.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "shell/EntryPoint.h"
#include "shell/LoadingScreen.h"
#include "shell/MainThreadDispatcher.h"
#include "shell/SystemsRoot.h"

namespace Tremvoll::Kestrune::Lifecycle {
namespace {

// The four scenes: the entry with its component, the loading scene with its slider, a menu and a game that
// take ten background steps each, and a persistent root in the menu.
class LoadingManagerTest : public ::testing::Test {
  protected:
    LoadingManagerTest() {
        // The manager is static, so a load left over from an earlier test would make this one's
        // requests be dropped.
        LoadingManager::Reset();
        world_.RegisterScene(
            0, {"Entry", [](Engine::Scene& scene) { scene.CreateObject("Entry").AddComponent<EntryPoint>(); },
                nullptr});
        world_.RegisterScene(1, {"Loading",
                                 [this](Engine::Scene& scene) {
                                     auto& root = scene.CreateObject("Loading");
                                     auto& bar = root.AddChild("Bar").AddComponent<Engine::Slider>();
                                     root.AddComponent<LoadingScreen>().SetProgressSlider(&bar);
                                     // A handle instead of a pointer, because the slider goes away
                                     // with the loading scene and the tests look at it afterwards.
                                     slider_ = Engine::HandleOf(bar);
                                 },
                                 nullptr});
        // Ten steps spread the load over several frames, so there is progress to observe before
        // the switch.
        for (int number : {2, 3})
            world_.RegisterScene(number, {number == 2 ? "Menu" : "Game",
                                          [](Engine::Scene& scene) {
                                              scene.CreateObject("Systems").AddComponent<SystemsRoot>();
                                          },
                                          [] { return std::vector<Engine::LoadStep>(10, [] {}); }});
    }
    ~LoadingManagerTest() override { LoadingManager::Reset(); }

    void Frame() {
        // The clock moves first, so the step sees 0.02 seconds passed.
        clock_.Advance(0.02);
        world_.Step();
    }
    int SceneNumber() const { return world_.ActiveScene().Number(); }

    Engine::ManualClock clock_;
    Engine::World world_{clock_};
    Engine::Handle<Engine::Slider> slider_;
};

TEST_F(LoadingManagerTest, StartUpGoesThroughTheLoadingSceneWithoutABarAndReleasesAtNineTenths) {
    world_.OpenScene(0);
    Frame();
    EXPECT_TRUE(LoadingManager::IsLoading());
    EXPECT_EQ(LoadingManager::CurrentSceneToLoad(), Scene::MainMenu);
    // The first request wins: a second one is ignored, not queued, and the target stays the menu.
    LoadingManager::Load(Scene::Game, true);  // dropped: a load runs
    EXPECT_EQ(LoadingManager::CurrentSceneToLoad(), Scene::MainMenu);

    Frame();
    ASSERT_EQ(SceneNumber(), 1);
    ASSERT_TRUE(slider_);
    // The start-up load asks for no bar, so the slider exists but its object is switched off.
    EXPECT_FALSE(slider_->Object().ActiveSelf());
    // The limit of 30 frames turns a load that hangs into a failed check instead of an endless
    // loop.
    for (int frame = 0; frame < 30 && SceneNumber() == 1; ++frame) Frame();
    EXPECT_EQ(SceneNumber(), 2);
    EXPECT_FALSE(LoadingManager::IsLoading());
}

TEST_F(LoadingManagerTest, TheBarFollowsTheProgressAndASecondRootIsNotKept) {
    // This test skips the entry scene, so it has to give the manager its world itself.
    LoadingManager::Attach(&world_);
    world_.OpenScene(2);
    Frame();
    LoadingManager::Load(Scene::Game, true);
    LoadingManager::Load(Scene::MainMenu, false);  // same frame: only the first counts
    Frame();
    ASSERT_EQ(SceneNumber(), 1);
    EXPECT_TRUE(slider_->Object().ActiveSelf());
    std::vector<float> shown;
    for (int frame = 0; frame < 30 && SceneNumber() == 1; ++frame) {
        Frame();
        // The frame that switches scenes also removes the slider; the handle is then empty and
        // must not be followed.
        if (slider_) shown.push_back(slider_->Value());
    }
    EXPECT_EQ(SceneNumber(), 3);
    ASSERT_FALSE(shown.empty());
    EXPECT_FLOAT_EQ(shown.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // The menu's root came along; the game scene's copy was destroyed.
    const auto& persistent = world_.PersistentScene();
    EXPECT_EQ(persistent.RootCount(), 1u);
    EXPECT_EQ(SystemsRoot::Instance(), persistent.Root(0).GetComponent<SystemsRoot>());

    world_.Quit();
    EXPECT_EQ(SystemsRoot::Instance(), nullptr);
}

TEST(LoadingScreenProgress, ShownAsTheShareOfNineTenths) {
    // The value is divided by 0.9 and clamped to 0 to 1: 0.45 / 0.9 = 0.5, while 1 / 0.9 would
    // pass 1 and is cut.
    for (const auto& [progress, shown] :
         std::vector<std::pair<float, float>>{{-0.2f, 0}, {0, 0}, {0.45f, 0.5f}, {0.9f, 1}, {1, 1}})
        EXPECT_FLOAT_EQ(LoadingScreen::ShownProgress(progress), shown) << progress;
}

TEST(LoadingManagerWithoutWorld, ALoadThatCannotRunIsNotLeftPending) {
    LoadingManager::Reset();
    // If the request stayed marked as running, all later loads would be dropped as well.
    LoadingManager::Load(Scene::Game, true);
    EXPECT_FALSE(LoadingManager::IsLoading());
}

TEST(MainThreadDispatcher, RunsActionsFromOtherThreadsInOrderWithinTheNextFrameOutsideTheQueueLock) {
    Engine::ManualClock clock;
    Engine::World world{clock};
    // Without a dispatcher component in a world, asking for the instance throws.
    EXPECT_THROW(MainThreadDispatcher::Instance(), std::runtime_error);
    world.CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
    world.Step();
    std::vector<int> ran;
    std::thread other([&] {
        MainThreadDispatcher::Enqueue([&] { ran.push_back(1); });
        MainThreadDispatcher::Enqueue([&] {
            ran.push_back(2);
            MainThreadDispatcher::Enqueue([&] { ran.push_back(3); });
        });
    });
    // Joining first ensures both actions are queued and makes reading the vector here free of a
    // data race; it is still empty since queueing runs nothing on the calling thread.
    other.join();
    EXPECT_TRUE(ran.empty());
    world.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));  // one queued by an action waits for the next frame
    world.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));

    // An action that waits for another thread's queueing does not hold the queue while it runs.
    MainThreadDispatcher::Enqueue([&] {
        std::thread helper([&] { MainThreadDispatcher::Enqueue([&] { ran.push_back(5); }); });
        // If the queue's lock were held while actions run, the helper could not enqueue and this
        // join would block forever. Action 5 is queued during the frame that runs 4, so it follows
        // one step later.
        helper.join();
        ran.push_back(4);
    });
    world.Step();
    world.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Lifecycle
