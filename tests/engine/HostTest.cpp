// Tests with a real window and GL context (offscreen, no display needed); they skip where none can be made.
#include "engine/Host.h"

#include <gtest/gtest.h>

#include "engine/TestFolder.h"

#include <cstdlib>
#include <glm/gtc/quaternion.hpp>

#include "engine/Camera.h"
#include "engine/DirectionalLight.h"
#include "engine/MeshRenderer.h"
#include "engine/OverlayRect.h"
#include "engine/OverlayText.h"
#include "engine/PostProcessing.h"
#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune::Engine {
namespace {

struct HostTest : ::testing::Test {
    // The host keeps this clock's address, so the clock stands before it and is destroyed after
    // it.
    ManualClock clock;
    std::unique_ptr<Host> host;
    std::filesystem::path folder;

    void SetUp() override { Open(false); }
    // Makes the host, with the desktop GL flag as given. SetUp calls it with false; a test may
    // call it again to replace that host.
    void Open(bool desktopGl) {
        // Lets go of an earlier host, with its window and context, before the next is created.
        host.reset();
        // The 0 keeps a driver that the environment already names.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Mesa keeps its shader cache under the home folder unless told where; tests write nothing there.
        if (!std::getenv("XDG_CACHE_HOME")) setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        folder = Testing::TestFolder("kestrune-host");
        HostOptions options;
        options.Window = {"test", 320, 200, true, false, desktopGl};
        options.TimeSource = &clock;
        options.TargetFrameRate = 30;
        options.Audio = false;
        options.SettingsFolder = folder;
        std::string error;
        host = Host::Create(options, error);
        // The skip returns from Open alone. A test that calls Open itself must therefore check
        // host before using it.
        if (!host) GTEST_SKIP() << "no GL context: " << error;
    }
    void TearDown() override {
        // The host goes before its settings folder is deleted, so it cannot write there
        // afterwards. After a skipped SetUp the pointer is null and reset does nothing.
        host.reset();
        std::filesystem::remove_all(folder);
    }
    World& world() { return host->GetWorld(); }
};

TEST_F(HostTest, TheFrameLoopPacesToTheTargetThroughTheClock) {
    host->RunFrame();
    host->RunFrame();
    host->RunFrame();
    // The host moves the manual clock on instead of waiting, so the result is exact: 3 / 30 = 0.1
    // s.
    EXPECT_NEAR(clock.Seconds(), 0.1, 1e-9);  // three frames at 30 per second
    EXPECT_NEAR(world().Time().DeltaTime, 1.0 / 30, 1e-9);
    EXPECT_EQ(world().Time().FrameCount, 3);
}

// A red and a green box side by side, unlit, on blue, with a white rectangle in the top left corner.
void ExpectBoxesAndOverlay(Host& host) {
    // Shared by the tests for both graphics APIs, so each must meet the same pixel values. It
    // expects a host whose world has no objects yet.
    World& world = host.GetWorld();

    SceneObject& eye = world.CreateObject("Main Camera");
    eye.SetLocalPosition({0, 0, 5});
    auto& camera = eye.AddComponent<Camera>();
    camera.BackgroundColor = {0, 0, 1, 1};
    auto material = std::make_shared<Material>();
    // Without lighting the colours reach the screen unshaded, which lets the checks ask for
    // exactly 255.
    material->Lit = false;
    auto box = Mesh::Box(glm::vec3(1));
    // Both boxes share mesh and material and differ in the renderer's colour, so they can be drawn
    // as two instances of one call. Being 1 wide at x = -1 and 1, they leave a gap from -0.5 to
    // 0.5.
    for (float x : {-1.0f, 1.0f}) {
        SceneObject& o = world.CreateObject("box");
        o.SetLocalPosition({x, 0, 0});
        o.AddComponent<MeshRenderer>(box, material, x < 0 ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 1, 0, 1));
    }
    world.CreateObject("bar").AddComponent<OverlayRect>(glm::vec2(0, 0), glm::vec2(20, 10), glm::vec4(1));
    host.RunFrame();
    const Image shot = host.Screenshot();
    // A failed ASSERT leaves this function, not the calling test.
    ASSERT_EQ(shot.Width, 320);
    // The camera tells where each box centre lands, so the checks do not depend on its field of
    // view.
    const glm::vec3 left = camera.WorldToScreenPoint({-1, 0, 0});
    const glm::vec3 right = camera.WorldToScreenPoint({1, 0, 0});
    EXPECT_EQ(shot.At(int(left.x), int(left.y))[0], 255);  // one draw call, a colour per instance
    EXPECT_EQ(shot.At(int(right.x), int(right.y))[1], 255);
    // Halfway across and near the bottom edge: in the gap between the boxes and away from the bar.
    EXPECT_EQ(shot.At(160, 190)[2], 255);  // background
    EXPECT_EQ(shot.At(5, 5)[0], 255);      // overlay rectangle, top left
    EXPECT_EQ(shot.At(5, 5)[2], 255);
    // The two boxes count as instances; the overlay rectangle does not.
    EXPECT_EQ(host.GetRenderer().Instances(), 2);
}

TEST_F(HostTest, ColouredInstancesAndOverlaysReachThePixels) {
    ExpectBoxesAndOverlay(*host);
}

TEST_F(HostTest, TheDesktopGlFallbackDrawsAlike) {
    // SetUp has already opened a host with the flag off; this replaces it.
    Open(true);
    if (!host) GTEST_SKIP() << "no OpenGL 3.3 core context";
    EXPECT_EQ(host->GetWindow().Api(), GraphicsApi::OpenGL33Core);
    ExpectBoxesAndOverlay(*host);
}

TEST_F(HostTest, TheVignetteDarkensTheCornersOnlyWhileSwitchedOn) {
    SceneObject& eye = world().CreateObject("Main Camera");
    auto& camera = eye.AddComponent<Camera>();
    camera.BackgroundColor = {1, 1, 1, 1};
    // The effects sit on the same object as the camera.
    auto& effects = eye.AddComponent<PostProcessing>();
    effects.Vignette.Intensity = 0.5f;
    effects.Vignette.Color = {1, 0, 0};
    host->RunFrame();
    Image shot = host->Screenshot();
    EXPECT_EQ(shot.At(160, 100)[1], 255);  // the centre is untouched
    EXPECT_LT(shot.At(1, 1)[1], 200);      // the corner leans to the vignette's colour
    // White mixed with red keeps its red at 255 and loses green, so green is the channel that
    // shows the vignette.
    EXPECT_EQ(shot.At(1, 1)[0], 255);

    effects.Vignette.Enabled = false;  // a quality level switches it off
    // No frame runs in between, yet the change must show: Screenshot draws the scene with the
    // settings of the moment.
    shot = host->Screenshot();
    EXPECT_EQ(shot.At(1, 1)[1], 255);
}

TEST_F(HostTest, PushedEventsArriveWithTheNextFrame) {
    host->PushKey(SDLK_F12);
    host->PushText("Ada 你好");
    host->PushClick({100, 50}, MouseButton::Right);
    // SDL holds finger positions as fractions of the window, so the pixels are converted there and
    // back; hence the tolerance in the check below.
    host->PushFinger(SDL_FINGERDOWN, 3, {160, 100});
    host->RunFrame();
    const Input& input = host->GetInput();
    EXPECT_TRUE(input.GetKeyDown(SDLK_F12));
    EXPECT_EQ(input.TextInput(), "Ada 你好");
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Right));
    // The finger pushed after the click, at (160, 100), must not move the mouse position.
    EXPECT_EQ(input.MousePosition(), glm::vec2(100, 50));
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_NEAR(input.Touches()[0].Position.x, 160, 0.5);
    host->RunFrame();
    // A key counts as down in the frame its event arrives, not in the next, even though no release
    // was sent.
    EXPECT_FALSE(input.GetKeyDown(SDLK_F12));
}

TEST_F(HostTest, ClosingTheWindowEndsTheLoopAndQuitsTheWorld) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // The event has to name the host's own window.
    close.window.windowID = SDL_GetWindowID(host->GetWindow().Native());
    host->PushEvent(close);
    host->Run(100);
    // The close is handled before a first frame is counted, and the world is still told to quit.
    EXPECT_EQ(world().Time().FrameCount, 0);
    EXPECT_TRUE(world().HasQuit());
}

TEST_F(HostTest, TextIsMeasuredAndDrawnFromBothFonts) {
    FontSet& fonts = host->GetRenderer().Fonts();
    ASSERT_TRUE(fonts.Usable());
    const glm::ivec2 latin = fonts.Measure("Kestrune", 20);
    const glm::ivec2 mixed = fonts.Measure("Kestrune 你好", 20);
    EXPECT_GT(latin.x, 40);
    // Two characters at size 20 should add about 40, plus the space; asking for 30 leaves room for
    // differences between fonts.
    EXPECT_GT(mixed.x, latin.x + 30);  // the Chinese characters have width: they come from the second font
    const Image drawn = fonts.Render("你好", 20);
    std::size_t inked = 0;
    // Starts at byte 3 and steps by 4 to read alpha alone; each comparison adds 1 for a pixel more
    // than half opaque.
    for (std::size_t i = 3; i < drawn.Pixels.size(); i += 4) inked += drawn.Pixels[i] > 128;
    EXPECT_GT(inked, 40u);
}

TEST_F(HostTest, ScreenFactsAndShapeChanges) {
    const ScreenInfo screen = host->GetWindow().Screen();
    EXPECT_EQ(screen.Width, 320);
    EXPECT_EQ(screen.Shape(), ScreenShape::Landscape);
    // The window starts wider than high, at 320 by 200, so portrait is a real change.
    host->GetWindow().SetShape(ScreenShape::Portrait);
    EXPECT_EQ(host->GetWindow().Screen().Shape(), ScreenShape::Portrait);
    const SystemInfo system = host->System();
    EXPECT_GT(system.SystemMemoryMb, 0);
    EXPECT_FALSE(system.GpuName.empty());
}

TEST_F(HostTest, ComponentsReachTheHostServicesThroughTheirWorld) {
    EXPECT_EQ(world().Service<Host>(), host.get());
    EXPECT_EQ(world().Service<SettingsStore>(), &host->Settings());
    world().Service<SettingsStore>()->SetInt("MusicVolume", 5);
    // The file is there right after SetInt, with no separate save and in the folder given in the
    // options.
    EXPECT_TRUE(std::filesystem::exists(folder / SettingsStore::FileName));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Engine
