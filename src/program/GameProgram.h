// The game program around the host: the settings seam, the options' device target, the scene loader of the
// save slots, the language set before the first screen, and the four scenes.
#pragma once

#include <memory>
#include <string>

#include "program/ProgramHooks.h"
#include "program/ProgramOptions.h"
#include "core/services/AnalyticsManager.h"
#include "engine/Host.h"
#include "screens/GameSceneLoader.h"
#include "shell/DeviceOptions.h"
#include "shell/StoredSettings.h"

namespace Tremvoll::Kestrune::Program {

class GameProgram {
  public:
    // The settings key a game opened from the command line is played in, so that no save slot of the
    // player is overwritten and the file itself is never written.
    static constexpr const char* CommandLineSlot = "ActiveGameCommandLine";

    // None, with the reason in error, when no window can be made.
    static std::unique_ptr<GameProgram> Create(const ProgramOptions& options, std::string& error);
    ~GameProgram();

    Engine::Host& GetHost() { return *host_; }
    // Frames until the window closes or the counted frames ran; then the screenshot, when asked. The exit
    // status of the program.
    int Run();

  private:
    explicit GameProgram(const ProgramOptions& options) : options_(options) {}
    void Start();

    struct SceneLoader final : UI::InGame::GameSceneLoader {
        void LoadGameScene() override;
    };

    ProgramOptions options_;
    std::unique_ptr<Engine::Host> host_;
    std::unique_ptr<Lifecycle::StoredSettings> settings_;
    std::unique_ptr<Lifecycle::DeviceOptions> deviceOptions_;
    SceneLoader sceneLoader_;
    std::unique_ptr<ProgramHooks> hooks_;
    std::unique_ptr<Lifecycle::Analytics::IAnalyticsProvider> analytics_;
};

}  // namespace Tremvoll::Kestrune::Program
