/*
 * Checks that copying an object tree yields an independent one. The template hangs under an
 * inactive holder, so its components are not yet created in the world's eyes; a copy placed under
 * an active parent comes to life at once. A small component records what it sees at that moment,
 * which proves the order: clone, remap the references, then run the creation hook. References into
 * the template must lead into the copy, those to the outside stay, and meshes are shared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/CloneMap.h"
#include "engine/MeshRenderer.h"
#include "engine/Recorder.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace Tremvoll::Kestrune::Engine {
namespace {

using ::testing::ElementsAre;

// Points at a part of its own template and at something outside it; checks both when created.
class Pointer : public Component {
  public:
    // Clones copy this pointer and so write to the same log, which has to outlive them.
    explicit Pointer(std::vector<std::string>& log) : log_(&log) {}
    Handle<SceneObject> Part;
    Handle<SceneObject> Outside;

  protected:
    // The plain copy still points at the template's part; RemapReferences puts that right
    // afterwards.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Pointer>(*this); }
    // Outside is not mapped and so keeps its target.
    void RemapReferences(const CloneMap& map) override { Part = map.Map(Part); }
    void OnCreated() override {
        // Part's parent is named too, so the line shows whether the part is already in its place
        // in the tree when the hook runs.
        log_->push_back("created with part " +
                        (Part ? Part->Name() + " under " + Part->Parent()->Name() : "none"));
    }

  private:
    std::vector<std::string>* log_;
};

struct InstantiateTest : ::testing::Test {
    // Stands before the world, so it is still there while the world's components are destroyed.
    std::vector<std::string> log;
    ManualClock clock;
    World world{clock};
};

TEST_F(InstantiateTest, ACopyIsDeepAndPointsInsideItself) {
    SceneObject& holder = world.CreateObject("Templates");
    holder.SetActive(false);  // templates wait out of sight; their copies come to life
    SceneObject& tile = holder.AddChild("TileTemplate");
    tile.SetLocalScale(glm::vec3(2));
    SceneObject& flag = tile.AddChild("flag");
    flag.SetLocalPosition({0, 1, 0});
    tile.AddChild("highlight").SetActive(false);
    SceneObject& elsewhere = world.CreateObject("Elsewhere");
    auto& pointer = tile.AddComponent<Pointer>(log);
    pointer.Part = flag.GetHandle();
    pointer.Outside = elsewhere.GetHandle();
    auto mesh = Mesh::Box(glm::vec3(1));
    auto material = std::make_shared<Material>();
    flag.AddComponent<MeshRenderer>(mesh, material, glm::vec4(1, 0, 0, 1));
    // Under the inactive holder the template's hook has not run, so the one entry found later
    // comes from the copy.
    EXPECT_TRUE(log.empty());

    SceneObject& map = world.CreateObject("Map");
    map.AddChild("first");
    // glm takes w first, so this is the rotation that turns nothing.
    SceneObject& copy = SceneObject::Instantiate(tile, &map, {5, 0, 3}, glm::quat(1, 0, 0, 0));

    EXPECT_EQ(&map.Child(1), &copy);  // the last child
    EXPECT_EQ(copy.Name(), "TileTemplate");
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_FALSE(copy.FindChild("highlight")->ActiveSelf());
    EXPECT_NEAR(copy.WorldPosition().x, 5, 1e-5);
    EXPECT_NEAR(copy.LocalScale().x, 2, 1e-5);
    // The flag sits 1 above a tile scaled by 2, so it ends up at height 2.
    EXPECT_NEAR(copy.FindChild("flag")->WorldPosition().y, 2, 1e-5);

    auto* copied = copy.GetComponent<Pointer>();
    ASSERT_NE(copied, &pointer);
    EXPECT_EQ(copied->Part.Get(), copy.FindChild("flag"));
    EXPECT_EQ(copied->Outside.Get(), &elsewhere);
    EXPECT_EQ(pointer.Part.Get(), &flag);  // the template is untouched
    EXPECT_THAT(log,
                ElementsAre("created with part flag under TileTemplate"));  // hooks saw the remapped part

    auto* renderer = copy.FindChild("flag")->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->MeshShape, mesh);  // assets are shared, not copied
    EXPECT_EQ(renderer->Color, glm::vec4(1, 0, 0, 1));
    // The template's renderer exists as well but is inactive, so it is not in the live list.
    EXPECT_EQ(world.Live<MeshRenderer>().Items().size(), 1u);  // only the live copy draws
}

TEST_F(InstantiateTest, ComponentsThatCannotBeCopiedAreLeftOut) {
    SceneObject& original = world.CreateObject("original");
    original.AddComponent<Testing::Recorder>(log, "r");
    SceneObject& copy = SceneObject::Instantiate(original, nullptr);
    // The object is still copied; the component that offers no clone is dropped without an error.
    EXPECT_EQ(copy.ComponentCount(), 0u);
    EXPECT_EQ(copy.Parent(), nullptr);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Engine
