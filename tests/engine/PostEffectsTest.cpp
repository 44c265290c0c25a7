// Bloom and anti-aliasing on a real GL context (offscreen driver): a hexagon brighter than white seen from
// above, on a black background.
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/quaternion.hpp>

#include "TestFolder.h"
#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/MeshRenderer.h"
#include "engine/PostProcessing.h"
#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune::Engine {
namespace {

// The parameter chooses the graphics API: true asks for desktop GL, false for GL ES.
class PostEffectsTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!std::getenv("XDG_CACHE_HOME")) setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        HostOptions options;
        options.Window = {"post", 160, 120, true, false, GetParam()};
        options.TimeSource = &clock_;
        options.Audio = false;
        options.SettingsFolder = Testing::TestFolder("kestrune-post");
        std::string error;
        host_ = Host::Create(options, error);
        if (!host_) GTEST_SKIP() << "no GL context: " << error;
        World& world = host_->GetWorld();
        SceneObject& eye = world.CreateObject("Main Camera");
        eye.SetLocalPosition({0, 10, 0});
        // Looking straight down rules out y as the up direction, since it would be parallel to the
        // view; -z becomes the top of the picture instead.
        eye.SetLocalRotation(glm::quatLookAt(glm::vec3(0, -1, 0), glm::vec3(0, 0, -1)));
        camera_ = &eye.AddComponent<Camera>();
        // Half of 30 degrees from 10 above spans 10 * tan(15°) = 2.68 units over 60 pixels, so a
        // corner 1.5 from the middle lies about 34 pixels out, where Measure's ring begins.
        camera_->FieldOfView = 30;
        camera_->BackgroundColor = {0, 0, 0, 1};
        effects_ = &eye.AddComponent<PostProcessing>();
        // A vignette would darken the very ring that is measured.
        effects_->Vignette.Enabled = false;
        auto material = std::make_shared<Material>();
        material->Lit = false;
        material->Color = {3, 3, 3, 1};  // three times white: only a floating-point target keeps it
        world.CreateObject("Hex").AddComponent<MeshRenderer>(Mesh::HexPrism(1.5f, 0.2f), material, glm::vec4(1));
        host_->RunFrame();
    }

    // Brightness summed over a ring of pixels just outside the hexagon's corners, and the number of pixels
    // strictly between black and white.
    std::pair<long, std::size_t> Measure() {
        // No frame is run between measurements, so the effects switched by the test must take hold
        // in the screenshot itself.
        const Image shot = host_->Screenshot();
        if (std::getenv("POST_SHOTS")) shot.WritePng("post-" + std::to_string(shots_++) + ".png");
        long ring = 0;
        std::size_t greys = 0;
        for (int y = 0; y < shot.Height; ++y)
            for (int x = 0; x < shot.Width; ++x) {
                const std::uint8_t* p = shot.At(x, y);
                // (80, 60) is the middle of the 160 by 120 picture, where the hexagon is centred.
                const float d = glm::length(glm::vec2(x - 80, y - 60));
                // Red stands for brightness, as hexagon and background are both without colour.
                if (d > 34 && d < 44) ring += p[0];
                // A margin of 8 at either end keeps near black and near white from counting as
                // shades between.
                if (p[0] > 8 && p[0] < 247) ++greys;
            }
        return {ring, greys};
    }

    ManualClock clock_;
    std::unique_ptr<Host> host_;
    Camera* camera_ = nullptr;
    PostProcessing* effects_ = nullptr;
    int shots_ = 0;
};

TEST_P(PostEffectsTest, BloomLetsWhatIsBrighterThanWhiteGlowAndAntiAliasingSoftensEdges) {
    // The plain picture is the yardstick. Each effect is then switched on alone, so a difference
    // can be put down to that one.
    const auto [plainRing, plainGreys] = Measure();
    effects_->Bloom.Enabled = true;
    const auto [bloomRing, bloomGreys] = Measure();
    EXPECT_GT(bloomRing, plainRing + 1000) << "the glow reaches past the hexagon";
    effects_->Bloom.Enabled = false;
    camera_->AntiAliasing = AntiAliasingMode::FastApproximate;
    const auto [smoothRing, smoothGreys] = Measure();
    EXPECT_GT(smoothGreys, plainGreys + 10) << "edges get intermediate shades";
    // With bloom off again the ring must lose its glow; smoothing the edges does not reach that
    // far.
    EXPECT_LT(smoothRing, bloomRing);
    camera_->AntiAliasing = AntiAliasingMode::None;
    // Exact equality: the switched-off effects leave nothing behind, and drawing the same scene
    // twice gives the same pixels.
    EXPECT_EQ(Measure(), std::make_pair(plainRing, plainGreys));  // off again: the plain picture
}

// Runs the test once for each API and names the runs, so that a failure tells which one it was.
INSTANTIATE_TEST_SUITE_P(Apis, PostEffectsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DesktopGl" : "GlEs"; });

}  // namespace
}  // namespace Tremvoll::Kestrune::Engine
