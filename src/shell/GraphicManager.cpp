/*
 * Turns a graphics level, a compatible-rendering flag and a frame-rate mode into settings on the
 * engine, and works out defaults from the facts about the device. Applying a level looks up its
 * row, sets the world's quality level and then adjusts the main camera. The default level is the
 * lowest of three separate ratings. The attached host is shared static state: without it, the
 * calls that take no world and the frame-rate call change nothing, while the overload taking a
 * world still works.
 */
#include "shell/GraphicManager.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/Platform.h"
#include "engine/PostProcessing.h"
#include "engine/SceneObject.h"
#include "shell/AndroidApiLevel.h"
#include "shell/MaterialQualitySetter.h"

namespace Tremvoll::Kestrune {

namespace {

constexpr std::array<std::string_view, 7> KnownUseCompatible{
    "Adreno (TM) 302", "Adreno (TM) 304",      "Adreno (TM) 305", "Adreno (TM) 306",
    "Adreno (TM) 308", "PowerVR Rogue GE8320", "PowerVR GE8320",
};

}  // namespace

const std::array<GraphicQualityLevel, 4>& GraphicManager::Levels() {
    // Columns: engine quality level, anti-aliasing, vignette, grain, bloom. A row's position is
    // its level, since Level indexes the table directly. Levels 2 and 3 differ only in the
    // engine's quality level.
    static constexpr std::array<GraphicQualityLevel, 4> levels{{
        {0, false, true, false, false},
        {1, false, true, true, true},
        {2, true, true, true, true},
        {3, true, true, true, true},
    }};
    return levels;
}

const GraphicQualityLevel& GraphicManager::Level(int qualityLevel) {
    // Clamped before the cast, as a negative level would otherwise become a huge index: -1 gives
    // row 0 and 7 gives row 3.
    return Levels()[static_cast<std::size_t>(std::clamp(qualityLevel, 0, 3))];
}

void GraphicManager::SetGraphicsLevel(int qualityLevel, bool useCompatibleRendering) {
    if (host_) SetGraphicsLevel(host_->GetWorld(), qualityLevel, useCompatibleRendering);
}

void GraphicManager::SetGraphicsLevel(Engine::World& world, int qualityLevel, bool useCompatibleRendering) {
    const GraphicQualityLevel& level = Level(qualityLevel);
    // Set before looking for the camera, so a world without one still gets its quality level.
    world.Rendering().QualityLevel = level.EngineQualityLevel;
    Engine::Camera* camera = Engine::Camera::Main(world);
    if (!camera) return;
    // Post effects and the material setter are optional parts of the camera; a missing one is
    // skipped and the rest still applied.
    if (auto* effects = camera->Object().GetComponent<Engine::PostProcessing>()) {
        effects->Vignette.Enabled = level.Vignette;
        effects->Grain.Enabled = level.Grain;
        effects->Bloom.Enabled = level.Bloom;
    }
    camera->AntiAliasing =
        level.AntiAliasing ? Engine::AntiAliasingMode::FastApproximate : Engine::AntiAliasingMode::None;
    // The material quality follows the compatible-rendering flag alone, not the level: level 3
    // with the flag set still uses Low.
    if (auto* setter = camera->Object().GetComponent<MaterialQualitySetter>())
        setter->Set(useCompatibleRendering ? ShaderQuality::Low : ShaderQuality::High);
}

// The limits fall between 20 and 21, 23 and 24, and 27 and 28. The -1 that stands for no Android
// API level gives 0.
int GraphicManager::EvaluateOs(int apiLevel) {
    if (apiLevel < 21) return 0;
    if (apiLevel < 24) return 1;
    if (apiLevel <= 27) return 2;
    return 3;
}

// Never 0: 511 MB gives 1, 512 gives 2, and 1024 or more gives 3.
int GraphicManager::EvaluateRam(int systemMemoryMb) {
    if (systemMemoryMb < 512) return 1;
    if (systemMemoryMb < 1024) return 2;
    return 3;
}

int GraphicManager::EvaluateGraphicsDevice(Engine::GraphicsApi api) {
    return api == Engine::GraphicsApi::OpenGLES3 ? 3 : 2;
}

// The weakest rating decides: API level 30 with 800 MB and OpenGLES3 gives min(3, 2, 3) = 2. Only
// the operating system's rating can bring the result to 0, as memory gives at least 1 and the
// graphics interface at least 2.
int GraphicManager::EvaluateGraphicQuality(const GraphicsDeviceFacts& device) {
    return std::min({EvaluateOs(device.ApiLevel), EvaluateRam(device.SystemMemoryMb),
                     EvaluateGraphicsDevice(device.Api)});
}

int GraphicManager::EvaluateGraphicQuality() {
    return EvaluateGraphicQuality(Device());
}

bool GraphicManager::IsKnownCompatible(std::string_view deviceName) {
    return std::find(KnownUseCompatible.begin(), KnownUseCompatible.end(), deviceName) !=
           KnownUseCompatible.end();
}

bool GraphicManager::EvaluateCompatibleRendering() {
    return IsKnownCompatible(Device().DeviceName);
}

std::optional<int> GraphicManager::TargetFrameRate(FramerateMode mode, int refreshRate) {
    switch (mode) {
        case FramerateMode::Locked30:
            return 30;
        case FramerateMode::Locked60:
            return 60;
        case FramerateMode::Unlocked:
            // A negative refresh rate is raised to 0, the value for an unpaced loop.
            return std::max(0, refreshRate);
    }
    return std::nullopt;
}

void GraphicManager::SetFramerateMode(FramerateMode mode) {
    if (!host_ || !paceFrames_) return;
    const int refreshRate = host_->GetWindow().Screen().RefreshRate;
    // An empty target leaves the host's present frame rate alone, unlike a target of 0, which is
    // passed on.
    if (const auto target = TargetFrameRate(mode, refreshRate)) host_->SetTargetFrameRate(*target);
}

void GraphicManager::Attach(Engine::Host* host, bool paceFrames) {
    host_ = host;
    paceFrames_ = paceFrames;
}

// Read afresh on each call. Without a host only the API level and memory are asked for; Api keeps
// its OpenGLES3 default, which rates 3 and so never lowers the level.
GraphicsDeviceFacts GraphicManager::Device() {
    GraphicsDeviceFacts facts;
    facts.ApiLevel = PlatformSpecific::Android::AndroidApiLevel::GetApiLevel();
    if (host_) {
        const Engine::SystemInfo system = host_->System();
        facts.SystemMemoryMb = system.SystemMemoryMb;
        facts.Api = system.Api;
        facts.DeviceName = system.GpuName;
    } else {
        facts.SystemMemoryMb = Engine::Platform::SystemRamMb();
    }
    return facts;
}

}  // namespace Tremvoll::Kestrune
