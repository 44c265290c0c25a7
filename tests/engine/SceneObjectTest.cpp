/*
 * Checks the object tree and the component lifecycle through a World that is stepped by hand.
 * Tests build objects, change their active flags, parents or placement, and compare the hooks
 * written to a shared log with the expected order. Adding a component or changing an active state
 * runs hooks at once, while start and frame hooks, as well as the removal of destroyed objects,
 * wait for Step. For this reason many tests clear the log between setup and the part they check.
 * The placement tests follow world positions through chains of parents.
 */
#include "engine/SceneObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Recorder.h"
#include "engine/World.h"

namespace Tremvoll::Kestrune::Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::Recorder;

struct SceneObjectTest : ::testing::Test {
    std::vector<std::string> log;  // outlives the world, whose end still runs hooks
    ManualClock clock;
    World world{clock};
};

TEST_F(SceneObjectTest, ChildrenKeepTheirOrderAndAreFoundByName) {
    SceneObject& root = world.CreateObject("root");
    root.AddChild("b");
    root.AddChild("a");
    // Renamed after being added, so lookups must use the current name and not the one given at
    // creation.
    root.AddChild("b").SetName("b2");
    EXPECT_EQ(root.Child(0).Name(), "b");
    EXPECT_EQ(root.Child(2).Name(), "b2");
    EXPECT_EQ(root.FindChild("a"), &root.Child(1));
    EXPECT_EQ(root.FindChild("missing"), nullptr);
    EXPECT_EQ(&root.FindOrAddChild("a"), &root.Child(1));
    // No "c" exists yet, so it is added at the end, after indices 0 to 2.
    EXPECT_EQ(root.FindOrAddChild("c").SiblingIndex(), 3u);

    // Moving "c" to the front shifts the others back by one: c, b, a, b2.
    root.Child(3).SetSiblingIndex(0);
    EXPECT_EQ(root.Child(0).Name(), "c");

    root.FindChild("a")->Destroy();
    EXPECT_EQ(root.FindChild("a"),
              nullptr);  // marked children are no longer found, even before the frame ends
    // The marked child still counts, so ChildCount and FindChild disagree until the step removes
    // it.
    EXPECT_EQ(root.ChildCount(), 4u);
    world.Step();
    EXPECT_EQ(root.ChildCount(), 3u);
}

TEST_F(SceneObjectTest, EffectiveActiveStateFollowsParentsWhileOwnFlagStaysApart) {
    SceneObject& panel = world.CreateObject("panel");
    SceneObject& tab = panel.AddChild("tab");
    SceneObject& hidden = panel.AddChild("hidden");
    hidden.SetActive(false);

    panel.SetActive(false);
    // Hiding the parent leaves the child's own flag alone; otherwise showing the panel again could
    // not tell "tab" from "hidden".
    EXPECT_TRUE(tab.ActiveSelf());
    EXPECT_FALSE(tab.ActiveInHierarchy());

    panel.SetActive(true);
    EXPECT_TRUE(tab.ActiveInHierarchy());
    EXPECT_FALSE(hidden.ActiveInHierarchy());  // showing a parent enables only children whose own flag is set
    EXPECT_FALSE(hidden.ActiveSelf());
}

TEST_F(SceneObjectTest, HooksRunInLifecycleOrder) {
    SceneObject& object = world.CreateObject("o");
    object.AddComponent<Recorder>(log, "r");
    // On an active object both hooks run inside AddComponent, before any step.
    EXPECT_THAT(log, ElementsAre("r:created", "r:enabled"));

    log.clear();
    world.Step();
    world.Step();
    // The start hook comes once, right before the first frame hook; the second step adds only
    // frame and after.
    EXPECT_THAT(log, ElementsAre("r:started", "r:frame", "r:after", "r:frame", "r:after"));

    log.clear();
    object.Destroy();
    world.Step();
    // Destroy only marks the object, so it takes part in one more full frame and is taken down at
    // the end of it.
    EXPECT_THAT(log, ElementsAre("r:frame", "r:after", "r:disabled", "r:destroyed"));
}

TEST_F(SceneObjectTest, HooksWaitUntilTheObjectIsEffectivelyActive) {
    SceneObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    SceneObject& child = parent.AddChild("child");
    auto& recorder = child.AddComponent<Recorder>(log, "c");
    world.Step();
    EXPECT_THAT(log, IsEmpty());
    // Being attached is not being created: a component under an inactive parent stays untouched,
    // even over a step.
    EXPECT_FALSE(recorder.IsCreated());

    // Activation runs the waiting hooks at once, down through the subtree.
    parent.SetActive(true);
    EXPECT_THAT(log, ElementsAre("c:created", "c:enabled"));

    log.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    world.Step();
    // The toggle repeats disabled and enabled but not created. The start hook was still due, as no
    // step had run while the child was active, so it now comes once.
    EXPECT_THAT(log, ElementsAre("c:disabled", "c:enabled", "c:started", "c:frame", "c:after"));
}

TEST_F(SceneObjectTest, ADisabledComponentIsCreatedButNotEnabled) {
    SceneObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    auto& recorder = parent.AddComponent<Recorder>(log, "r");
    // Disabled before the object was ever active, so creation and enabling can be seen apart.
    recorder.SetEnabled(false);
    parent.SetActive(true);
    world.Step();
    // Creation depends on the object being active, not on the component's own flag; enabled,
    // started and the frame hooks wait for that flag.
    EXPECT_THAT(log, ElementsAre("r:created"));

    log.clear();
    recorder.SetEnabled(true);
    world.Step();
    EXPECT_THAT(log, ElementsAre("r:enabled", "r:started", "r:frame", "r:after"));
}

TEST_F(SceneObjectTest, DestroyingANeverActiveObjectRunsNoHooks) {
    SceneObject& object = world.CreateObject("o");
    object.SetActive(false);
    object.AddComponent<Recorder>(log, "r");
    object.Destroy();
    world.Step();
    // Without a created hook there is no disabled or destroyed either, so a component need not
    // clean up what it never set up.
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(SceneObjectTest, HandlesReadAsAbsentAfterDestruction) {
    SceneObject& object = world.CreateObject("o");
    SceneObject& child = object.AddChild("child");
    auto& recorder = child.AddComponent<Recorder>(log, "r");
    Handle<SceneObject> objectHandle = object.GetHandle();
    Handle<SceneObject> childHandle = child.GetHandle();
    Handle<Recorder> componentHandle = HandleOf(recorder);

    object.Destroy();
    EXPECT_TRUE(objectHandle);  // destruction waits for the end of the frame
    EXPECT_TRUE(objectHandle->IsMarkedForDestruction());
    world.Step();
    // Destroying the parent takes the child and its component along, so all three handles become
    // empty, although Destroy was called on one object only.
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(componentHandle.Get(), nullptr);
}

TEST_F(SceneObjectTest, ADestroyedComponentLeavesItsObject) {
    SceneObject& object = world.CreateObject("o");
    auto& recorder = object.AddComponent<Recorder>(log, "r");
    Handle<Recorder> handle = HandleOf(recorder);
    recorder.Destroy();
    // Lookups skip a marked component at once, while its handle and its hooks last until the end
    // of the frame.
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    world.Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(object.ComponentCount(), 0u);
    // A component marked for destruction still takes part in the rest of its frame.
    EXPECT_THAT(log, ElementsAre("r:created", "r:enabled", "r:started", "r:frame", "r:after", "r:disabled",
                                 "r:destroyed"));
}

TEST_F(SceneObjectTest, ComponentsAreFoundOnSelfParentsAndDescendants) {
    SceneObject& root = world.CreateObject("root");
    auto& top = root.AddComponent<Recorder>(log, "top");
    SceneObject& middle = root.AddChild("middle");
    SceneObject& leaf = middle.AddChild("leaf");
    auto& low = leaf.AddComponent<Recorder>(log, "low");
    SceneObject& off = root.AddChild("off");
    off.SetActive(false);
    auto& hidden = off.AddComponent<Recorder>(log, "hidden");

    EXPECT_EQ(middle.GetComponent<Recorder>(), nullptr);
    // The middle object has no recorder, so the search goes up to the root.
    EXPECT_EQ(middle.GetComponentInParent<Recorder>(), &top);
    // The search starts at the object itself, so its own component wins over one further up.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &low);
    // The flag says whether inactive objects are included. Results come parent first, then each
    // child's subtree in sibling order.
    EXPECT_THAT(root.GetComponentsInChildren<Recorder>(false), ElementsAre(&top, &low));
    EXPECT_THAT(root.GetComponentsInChildren<Recorder>(true), ElementsAre(&top, &low, &hidden));
}

TEST_F(SceneObjectTest, ReparentingKeepsTheWorldPlacementWhenAsked) {
    SceneObject& a = world.CreateObject("a");
    a.SetLocalPosition({10, 0, 0});
    a.SetLocalYaw(90);
    a.SetLocalScale(glm::vec3(2));
    SceneObject& b = world.CreateObject("b");
    b.SetLocalPosition({1, 2, 3});

    // The local values are recomputed so that the world ones stay: under a parent scaled by 2, a
    // world scale of 1 needs a local scale of 0.5.
    b.SetParent(&a, true);
    const glm::vec3 seen = b.WorldPosition();
    EXPECT_NEAR(seen.x, 1, 1e-5);
    EXPECT_NEAR(seen.y, 2, 1e-5);
    EXPECT_NEAR(seen.z, 3, 1e-5);
    EXPECT_NEAR(b.LocalScale().x, 0.5, 1e-5);

    SceneObject& c = world.CreateObject("c");
    c.SetLocalPosition({1, 0, 0});
    c.SetParent(&a, false);
    const glm::vec3 moved = c.WorldPosition();  // (1,0,0) turned 90° about y, doubled, shifted by 10
    EXPECT_NEAR(moved.x, 10, 1e-5);
    EXPECT_NEAR(moved.z, -2, 1e-5);

    // Here a is already the parent of b, so this would close a cycle and is refused.
    EXPECT_THROW(a.SetParent(&b), std::invalid_argument);
    // The second argument is left out and the world placement is kept: under a the local z was
    // -4.5, yet the world z is still 3 afterwards.
    b.SetParent(nullptr);
    EXPECT_EQ(b.Parent(), nullptr);
    EXPECT_NEAR(b.WorldPosition().z, 3, 1e-5);
}

// The world matrix is kept between reads: every way of moving an object or a parent must reach the subtree.
TEST_F(SceneObjectTest, KeptWorldPlacementFollowsEveryMoveOfTheObjectOrAParent) {
    SceneObject& top = world.CreateObject("top");
    SceneObject& middle = top.AddChild("middle");
    SceneObject& leaf = middle.AddChild("leaf");
    leaf.SetLocalPosition({1, 0, 0});
    // Every check reads the leaf's world position, which also fills the kept matrices again, so
    // the next move always meets kept values that are out of date.
    const auto x = [&] { return leaf.WorldPosition().x; };
    EXPECT_NEAR(x(), 1, 1e-5);
    top.SetLocalPosition({5, 0, 0});
    EXPECT_NEAR(x(), 6, 1e-5);
    middle.SetLocalScale(glm::vec3(3));
    // The middle's scale stretches the leaf's offset: 5 + 3 * 1 = 8.
    EXPECT_NEAR(x(), 8, 1e-5);
    top.SetLocalYaw(180);
    // Half a turn flips that offset: 5 - 3 = 2.
    EXPECT_NEAR(x(), 2, 1e-5);
    // glm takes w first, so this is the identity rotation and the leaf returns to 8.
    top.SetLocalRotation(glm::quat(1, 0, 0, 0));
    EXPECT_NEAR(x(), 8, 1e-5);
    middle.SetWorldPosition({0, 0, 0});
    // The middle now stands at the world origin but keeps its scale of 3. With top at 5 its local
    // x is -5, which later checks build on.
    EXPECT_NEAR(x(), 3, 1e-5);
    middle.SetWorldPlacement(glm::mat4(1.0f));
    // A whole placement replaces the scale too, so the leaf's offset is 1 again.
    EXPECT_NEAR(x(), 1, 1e-5);

    SceneObject& other = world.CreateObject("other");
    // The new parent's matrix is read right after this, so that a kept one exists before middle is
    // attached.
    other.SetLocalPosition({100, 0, 0});
    (void)other.WorldMatrix();
    middle.SetParent(&other, false);  // keeps its local (-5,0,0)
    // The new parent at 100, the local -5 and the leaf's 1 make 96.
    EXPECT_NEAR(x(), 96, 1e-5);
    other.SetLocalPosition({50, 0, 0});
    EXPECT_NEAR(x(), 46, 1e-5);

    // A copy of a moved template stands where the template's placement puts it, not where a kept matrix says.
    SceneObject& copy = SceneObject::Instantiate(middle, &top);
    EXPECT_NEAR(copy.Child(0).WorldPosition().x, 5 - 5 + 1, 1e-5);
}

TEST_F(SceneObjectTest, ReparentingUnderAnInactiveParentDisables) {
    SceneObject& off = world.CreateObject("off");
    off.SetActive(false);
    SceneObject& moving = world.CreateObject("moving");
    moving.AddComponent<Recorder>(log, "m");
    log.clear();
    moving.SetParent(&off);
    EXPECT_FALSE(moving.ActiveInHierarchy());
    // Moving under an inactive parent only disables; the component stays created and can be
    // enabled again.
    EXPECT_THAT(log, ElementsAre("m:disabled"));
}

TEST_F(SceneObjectTest, QuitTellsLiveComponentsThenDestroysEverything) {
    world.CreateObject("a").AddComponent<Recorder>(log, "a");
    SceneObject& off = world.CreateObject("off");
    off.SetActive(false);
    off.AddComponent<Recorder>(log, "off");
    log.clear();
    world.Quit();
    // Quit runs these hooks itself, without a step. The component on "off" was never created, so
    // it gets neither the quit hook nor a destroyed one.
    EXPECT_THAT(log, ElementsAre("a:quit", "a:disabled", "a:destroyed"));
}

// A hook that fails is reported; the other components still run.
class Failing : public Component {
  protected:
    void OnFrame() override { throw std::runtime_error("broken"); }
};

TEST_F(SceneObjectTest, AFailingHookDoesNotStopTheFrame) {
    SceneObject& object = world.CreateObject("o");
    // Added before the recorder, so its exception comes first in the frame and would cut off
    // "r:frame" if it were not caught for each component.
    object.AddComponent<Failing>();
    object.AddComponent<Recorder>(log, "r");
    log.clear();
    world.Step();
    EXPECT_THAT(log, ElementsAre("r:started", "r:frame", "r:after"));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Engine
