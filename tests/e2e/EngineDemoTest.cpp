// The engine demo in process: entry scene, loading scene, hex field; a pushed click picks a known tile.
#include "engine/demo/EngineDemo.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune::Demo {
namespace {

using namespace Engine;

// Runs the demo frame by frame in a 640 by 360 window on a clock the test owns. SetUp registers
// the scenes and opens the entry scene; each test then calls RunUntilField, which follows the
// scene changes to the field, number 3, and notes the active scene after each frame. Only then do
// the tests count draw calls, compare the picture or click tiles.
struct EngineDemoTest : ::testing::Test {
    // The host is given a pointer to the clock, so the clock is declared first and destroyed last.
    ManualClock clock;
    std::unique_ptr<Host> host;
    std::vector<int> scenes;  // the active scene of every frame

    void SetUp() override {
        HostOptions options;
        options.Window = {"demo", 640, 360, true, false};
        options.TimeSource = &clock;
        options.TargetFrameRate = 60;
        std::string error;
        host = Host::Create(options, error);
        if (!host) GTEST_SKIP() << "no GL context: " << error;
        RegisterDemoScenes(host->GetWorld(), DemoOptions{});
        host->GetWorld().OpenScene(static_cast<int>(DemoScene::Entry));
    }
    void RunUntilField() {
        // Sixty frames are the limit, so a loading scene that never ends fails the assertion below
        // and does not hang the test.
        for (int frame = 0; frame < 60 && host->GetWorld().ActiveScene().Number() != 3; ++frame) {
            ASSERT_TRUE(host->RunFrame());
            scenes.push_back(host->GetWorld().ActiveScene().Number());
        }
        ASSERT_EQ(host->GetWorld().ActiveScene().Number(), 3);
        // One more frame, so that the field has been drawn as the active scene before anything is
        // measured.
        host->RunFrame();
    }
};

TEST_F(EngineDemoTest, GoesThroughTheLoadingSceneToTheField) {
    RunUntilField();
    EXPECT_EQ(scenes.front(), 0);
    EXPECT_GE(std::count(scenes.begin(), scenes.end(), 1), 10);  // ten load steps, one per frame
    EXPECT_EQ(host->GetRenderer().Instances(), 2500);
    EXPECT_EQ(host->GetRenderer().DrawCalls(),
              3);  // one instanced call for the tiles, the vignette, one for the three overlays
}

TEST_F(EngineDemoTest, ThePictureMatchesTheGoldenOne) {
    RunUntilField();
    const auto golden = Image::ReadFile(KESTRUNE_GOLDEN_DIR "/engine-demo.png");
    ASSERT_TRUE(golden);
    const Image shot = host->Screenshot();
    const std::size_t different = CountDifferentPixels(*golden, shot, 8);
    // One pixel in 200 may differ, which is 1152 for 640 by 360.
    if (different > shot.Pixels.size() / 4 / 200) shot.WritePng("engine-demo-in-process.png");
    EXPECT_LE(different, shot.Pixels.size() / 4 / 200);
}

TEST_F(EngineDemoTest, APushedClickPicksTheTileUnderThePointer) {
    RunUntilField();
    World& world = host->GetWorld();
    auto* picker = world.FindObject("Picker")->GetComponent<TilePicker>();
    Camera* camera = Camera::Main(world);
    ASSERT_TRUE(picker && camera);
    struct Case {
        int column, row;
    };
    for (const Case c : {Case{25, 25}, Case{10, 30}, Case{26, 40}}) {
        const SceneObject* tile = world.FindObject(std::to_string(c.column) + "," + std::to_string(c.row));
        ASSERT_NE(tile, nullptr);
        // The aim is the tile's top: its height follows the scale, so a tile scaled to 2 is
        // clicked 0.6 above its centre.
        const glm::vec3 top = TileCentre(c.column, c.row) + glm::vec3(0, 0.3f * tile->LocalScale().y, 0);
        host->PushClick(glm::vec2(camera->WorldToScreenPoint(top)));
        host->RunFrame();
        ASSERT_TRUE(picker->Selected) << c.column << "," << c.row;
        EXPECT_EQ(picker->Selected->Name(), tile->Name());
    }
    host->PushClick({5, 355});  // beside the field
    host->RunFrame();
    EXPECT_FALSE(picker->Selected);
    // Three tiles and the miss: a click beside the field clears the selection but still counts as
    // a pick.
    EXPECT_EQ(picker->Picks, 4);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Demo
