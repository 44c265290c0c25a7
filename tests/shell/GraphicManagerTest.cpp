/*
 * Checks how a device is rated for graphics and what the resulting level changes in a running
 * world. The first tests call pure functions that turn device facts into a level, a compatibility
 * flag or a frame rate. The fixture then builds a world with one camera and feeds levels to
 * SetGraphicsLevel, which reaches the effects, the camera and the materials through the components
 * it finds there. The last test covers the field of view, which a separate component derives from
 * the screen's shape.
 */
#include "shell/GraphicManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/PostProcessing.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "shell/CameraGraphicSetter.h"
#include "shell/MaterialQualitySetter.h"

namespace Tremvoll::Kestrune {
namespace {

using Engine::GraphicsApi;

TEST(GraphicManager, TheDefaultLevelIsTheLowestOfTheThreeScores) {
    struct Case {
        int ApiLevel;
        int MemoryMb;
        GraphicsApi Api;
        int Level;
    };
    // The neighbouring values pin the limits: the system scores 0 up to 20, 1 from 21, 2 from 24
    // and 3 from 28; memory scores 1 at 511, 2 from 512 and 3 from 1024. For {29, 768, OpenGLES3}
    // the scores are 3, 2 and 3, so the level is 2.
    const Case cases[] = {
        {29, 3072, GraphicsApi::OpenGLES3, 3},    {29, 768, GraphicsApi::OpenGLES3, 2},
        {23, 3072, GraphicsApi::OpenGLES3, 1},    {21, 3072, GraphicsApi::OpenGLES3, 1},
        {24, 3072, GraphicsApi::OpenGLES3, 2},    {27, 3072, GraphicsApi::OpenGLES3, 2},
        {28, 3072, GraphicsApi::OpenGLES3, 3},    {20, 3072, GraphicsApi::OpenGLES3, 0},
        {29, 511, GraphicsApi::OpenGLES3, 1},     {29, 512, GraphicsApi::OpenGLES3, 2},
        {29, 1024, GraphicsApi::OpenGLES3, 3},    {29, 3072, GraphicsApi::OpenGL33Core, 2},
        {-1, 16384, GraphicsApi::OpenGLES3, 0},  // off Android the system's score is the lowest
    };
    for (const Case& test : cases)
        EXPECT_EQ(GraphicManager::EvaluateGraphicQuality({test.ApiLevel, test.MemoryMb, test.Api, "GPU"}), test.Level)
            << test.ApiLevel << " " << test.MemoryMb;
}

TEST(GraphicManager, OnlyTheExactNamesOfKnownChipsGetCompatibleRendering) {
    EXPECT_TRUE(GraphicManager::IsKnownCompatible("Adreno (TM) 306"));
    EXPECT_TRUE(GraphicManager::IsKnownCompatible("PowerVR GE8320"));
    // A trailing space or other letter case is enough to miss, so names must be listed exactly as
    // the driver reports them.
    EXPECT_FALSE(GraphicManager::IsKnownCompatible("Adreno (TM) 306 "));
    EXPECT_FALSE(GraphicManager::IsKnownCompatible("adreno (tm) 306"));
    EXPECT_FALSE(GraphicManager::IsKnownCompatible("llvmpipe (LLVM 15.0.6, 256 bits)"));
}

TEST(GraphicManager, FrameRateModesGiveTheirTargets) {
    EXPECT_EQ(GraphicManager::TargetFrameRate(FramerateMode::Locked30, 90), 30);
    EXPECT_EQ(GraphicManager::TargetFrameRate(FramerateMode::Locked60, 90), 60);
    EXPECT_EQ(GraphicManager::TargetFrameRate(FramerateMode::Unlocked, 90), 90);
    EXPECT_EQ(GraphicManager::TargetFrameRate(FramerateMode::Unlocked, 0), 0);  // unknown: unpaced
    // A value outside the enum, as a stored number could produce, gives no target at all, which
    // callers must tell apart from 0.
    EXPECT_EQ(GraphicManager::TargetFrameRate(static_cast<FramerateMode>(7), 90), std::nullopt);
}

class GraphicLevelTest : public ::testing::Test {
  protected:
    GraphicLevelTest() {
        Engine::SceneObject& object = world_.CreateObject("Main Camera");
        camera_ = &object.AddComponent<Engine::Camera>();
        effects_ = &object.AddComponent<Engine::PostProcessing>();
        // The null entry makes every level change in these tests pass over an empty material slot,
        // which must not crash.
        object.AddComponent<MaterialQualitySetter>().Materials = {material_, nullptr};
        world_.Step();
    }

    Engine::ManualClock clock_;
    // Declared after the clock because it is built from it; the pointers below refer to components
    // that live in this world.
    Engine::World world_{clock_};
    Engine::Camera* camera_;
    Engine::PostProcessing* effects_;
    std::shared_ptr<Engine::Material> material_ = std::make_shared<Engine::Material>();
};

TEST_F(GraphicLevelTest, ALevelSwitchesTheQualityEffectsAntiAliasingAndKeyword) {
    struct Case {
        int Level;
        bool Compatible;
        int Quality;
        bool Vignette, Grain, Bloom, AntiAliasing, HighQuality;
    };
    // Levels are clamped to 0 to 3, so 9 acts as 3 and -4 as 0. The vignette stays on throughout,
    // grain and bloom start at level 1 and anti-aliasing at 2. The keyword depends on the
    // compatible flag alone: level 3 with the flag loses it, level 0 without keeps it.
    const Case cases[] = {
        {0, false, 0, true, false, false, false, true}, {1, false, 1, true, true, true, false, true},
        {2, false, 2, true, true, true, true, true},    {3, true, 3, true, true, true, true, false},
        {9, false, 3, true, true, true, true, true},    {-4, true, 0, true, false, false, false, false},
    };
    for (const Case& test : cases) {
        GraphicManager::SetGraphicsLevel(world_, test.Level, test.Compatible);
        EXPECT_EQ(world_.Rendering().QualityLevel, test.Quality) << test.Level;
        EXPECT_EQ(effects_->Vignette.Enabled, test.Vignette) << test.Level;
        EXPECT_EQ(effects_->Grain.Enabled, test.Grain) << test.Level;
        EXPECT_EQ(effects_->Bloom.Enabled, test.Bloom) << test.Level;
        EXPECT_EQ(camera_->AntiAliasing == Engine::AntiAliasingMode::FastApproximate, test.AntiAliasing)
            << test.Level;
        EXPECT_EQ(material_->IsKeywordEnabled("HIGHQUALITY"), test.HighQuality) << test.Level;
    }
}

TEST(GraphicManagerWithoutCamera, OnlyTheQualityLevelChanges) {
    Engine::ManualClock clock;
    Engine::World world{clock};
    GraphicManager::SetGraphicsLevel(world, 1, false);
    EXPECT_EQ(world.Rendering().QualityLevel, 1);
}

TEST_F(GraphicLevelTest, TheFieldOfViewFollowsTheScreensShapeWhenItChanges) {
    EXPECT_FLOAT_EQ(CameraGraphicSetter::GetFovFromAspect(2.0f), 20.0f);
    EXPECT_FLOAT_EQ(CameraGraphicSetter::GetFovFromAspect(0.5f), 10.0f);
    auto& setter = camera_->Object().AddComponent<CameraGraphicSetter>();
    // The aspect is height over width: 2160 / 1080 = 2 gives 20 degrees, and after the turn 1080 /
    // 2160 = 0.5 gives 10.
    setter.SetScreenSize(1080, 2160);
    world_.Step();
    EXPECT_FLOAT_EQ(camera_->FieldOfView, 20.0f);
    camera_->FieldOfView = 45;  // set elsewhere: kept while the shape stays
    world_.Step();
    EXPECT_FLOAT_EQ(camera_->FieldOfView, 45.0f);
    setter.SetScreenSize(2160, 1080);  // turned to landscape
    world_.Step();
    EXPECT_FLOAT_EQ(camera_->FieldOfView, 10.0f);
}

}  // namespace
}  // namespace Tremvoll::Kestrune
