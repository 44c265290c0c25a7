// The running application around a world: window and GL context, the frame loop with its frame-rate
// target, input, audio, settings store, resources folder and renderer. Components reach these through
// World::Service<T>() (Host, Window, Input, AudioOutput, Renderer, SettingsStore, Resources).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/AudioOutput.h"
#include "engine/Clock.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"
#include "engine/Window.h"
#include "engine/World.h"

namespace Tremvoll::Kestrune::Engine {

struct HostOptions {
    WindowOptions Window;
    int TargetFrameRate = 60;  // frames per second; 0 runs as fast as it can
    bool Audio = true;
    Clock* TimeSource = nullptr;           // the system clocks when none
    std::filesystem::path SettingsFolder;  // the user's data folder when empty
    std::filesystem::path AssetsFolder;    // Resources::DefaultRoot() when empty
};

// Facts about the machine that quality and language defaults are chosen from.
struct SystemInfo {
    int SystemMemoryMb = 0;
    std::string GpuName;
    GraphicsApi Api = GraphicsApi::OpenGLES3;
    std::string Language;  // the first preferred language code ("en", "zh"), empty when unknown
};

class Host {
  public:
    // None, with the reason in error, when no window or GL context can be made.
    static std::unique_ptr<Host> Create(HostOptions options, std::string& error);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host();

    World& GetWorld() { return *world_; }
    Window& GetWindow() { return *window_; }
    Input& GetInput() { return input_; }
    AudioOutput& Audio() { return audio_; }
    Renderer& GetRenderer() { return *renderer_; }
    SettingsStore& Settings() { return *settings_; }
    Resources& Assets() { return *resources_; }
    SystemInfo System() const;

    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = std::max(0, framesPerSecond); }

    // One frame: events, the world's frame, drawing, presenting, waiting for the frame-rate target.
    // False once the window was closed or a quit was asked for.
    bool RunFrame();
    // Frames until the window closes (or maxFrames ran), then the quit of the world.
    void Run(std::int64_t maxFrames = -1);
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // The system clipboard and browser; false when the platform refused.
    bool SetClipboardText(const std::string& text);
    std::string ClipboardText() const;
    bool OpenUrl(const std::string& url);

    // Draws the world as it stands and reads the picture back.
    Image Screenshot();
    bool SaveScreenshot(const std::filesystem::path& file);

    // Input for tests: the events go through the platform's queue and arrive with the next frame.
    void PushEvent(SDL_Event event);
    void PushClick(glm::vec2 pixel, MouseButton button = MouseButton::Left);
    void PushKey(SDL_Keycode key);
    void PushText(const std::string& text);
    void PushFinger(SDL_EventType type, std::int64_t finger, glm::vec2 pixel);

  private:
    Host() = default;

    std::unique_ptr<SystemClock> systemClock_;
    Clock* clock_ = nullptr;
    std::unique_ptr<Window> window_;
    AudioOutput audio_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Resources> resources_;
    Input input_;
    std::unique_ptr<World> world_;
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
};

}  // namespace Tremvoll::Kestrune::Engine
