// The four graphics levels, the default level a device gets from its operating system, memory and graphics
// interface, the graphics chips that need the compatible rendering path, and the frame-rate modes. Applying
// a level reaches the attached host's main camera: its post effects, its anti-aliasing, and the shader
// keyword "HIGHQUALITY" of the materials its MaterialQualitySetter names.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/services/Options.h"
#include "engine/Window.h"

namespace Tremvoll::Kestrune::Engine {
class Host;
class World;
}  // namespace Tremvoll::Kestrune::Engine

namespace Tremvoll::Kestrune {

struct GraphicQualityLevel {
    int EngineQualityLevel = 0;
    bool AntiAliasing = false;
    bool Vignette = false;
    bool Grain = false;
    bool Bloom = false;
};

enum class ShaderQuality : std::int32_t { Low = 0, High = 1 };

// What the default level and the compatible path are chosen from.
struct GraphicsDeviceFacts {
    int ApiLevel = -1;  // the Android API level; -1 off Android
    int SystemMemoryMb = 0;
    Engine::GraphicsApi Api = Engine::GraphicsApi::OpenGLES3;
    std::string DeviceName;
};

class GraphicManager {
  public:
    static constexpr std::string_view HighQualityKeyword = "HIGHQUALITY";

    // The level's settings; a level outside 0-3 is clamped into it.
    static const GraphicQualityLevel& Level(int qualityLevel);
    static const std::array<GraphicQualityLevel, 4>& Levels();

    // Switches the engine's quality level and, when the world has a main camera, its effects,
    // anti-aliasing and material keyword.
    static void SetGraphicsLevel(int qualityLevel, bool useCompatibleRendering);
    static void SetGraphicsLevel(Engine::World& world, int qualityLevel, bool useCompatibleRendering);

    // min(operating system, memory, graphics interface) of the attached host's device.
    static int EvaluateGraphicQuality();
    static int EvaluateGraphicQuality(const GraphicsDeviceFacts& device);
    static int EvaluateOs(int apiLevel);
    static int EvaluateRam(int systemMemoryMb);
    static int EvaluateGraphicsDevice(Engine::GraphicsApi api);
    static bool EvaluateCompatibleRendering();
    // Exact comparison: a trailing space does not match.
    static bool IsKnownCompatible(std::string_view deviceName);

    // The frame-rate target of a mode: 30, 60, or the screen's refresh rate (0, unpaced, when the platform
    // reports none); none for a value outside the enumeration, which changes nothing.
    static std::optional<int> TargetFrameRate(FramerateMode mode, int refreshRate);
    static void SetFramerateMode(FramerateMode mode);

    // The host whose world, window and frame loop the manager reaches; with paceFrames false the frame
    // rate stays as the host has it (counted test runs). Null detaches.
    static void Attach(Engine::Host* host, bool paceFrames = true);
    static GraphicsDeviceFacts Device();

  private:
    static inline Engine::Host* host_ = nullptr;
    static inline bool paceFrames_ = true;
};

}  // namespace Tremvoll::Kestrune
