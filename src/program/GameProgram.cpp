/*
 * Brings the game up around an engine host, runs its frames and takes it down again. Creation
 * makes the host first, because the start-up step builds the settings and device options on it,
 * installs the process-wide services and only then opens the entry scene. Running steps the host
 * until it stops or the frame count is reached. Destruction quits the world if needed and
 * withdraws the services.
 */
#include "program/GameProgram.h"

#include <fstream>
#include <sstream>

#include "program/ProgramScenes.h"
#include "ai/AiPlayerController.h"
#include "core/Log.h"
#include "core/services/Options.h"
#include "screens/ActiveGameHelper.h"
#include "shell/EntryPoint.h"
#include "shell/GameLoadFailure.h"
#include "shell/LifecycleProvider.h"
#include "shell/ParveloxSDK.h"
#include "shell/LoadingManager.h"

namespace Tremvoll::Kestrune::Program {

void GameProgram::SceneLoader::LoadGameScene() {
    Lifecycle::LoadingManager::Load(Lifecycle::Scene::Game, true);
}

std::unique_ptr<GameProgram> GameProgram::Create(const ProgramOptions& options, std::string& error) {
    std::unique_ptr<GameProgram> program(new GameProgram(options));
    Engine::HostOptions host;
    host.Window.Title = "Kestrune";
    host.Window.Width = options.Width;
    host.Window.Height = options.Height;
    if (options.Frames >= 0) host.TargetFrameRate = 0;  // a counted run needs no pacing
    program->host_ = Engine::Host::Create(host, error);
    // The destructor runs on this path too, with no host, hence its null check.
    if (!program->host_) return nullptr;
    program->Start();
    return program;
}

GameProgram::~GameProgram() {
    // The world quits while the services are still installed; a finished Run has already quit it,
    // so this covers a program destroyed without one.
    if (host_ && !host_->GetWorld().HasQuit()) host_->GetWorld().Quit();
    // From here on the global pointers to this program's members are cleared, before the members
    // themselves are destroyed.
    com::parvelox::sdk::ParveloxSDK::Attach(nullptr);
    Lifecycle::Analytics::AnalyticsManager::Install(nullptr);
    UI::InGame::GameSceneLoader::Install(nullptr);
    Lifecycle::LoadingManager::Reset();
}

void GameProgram::Start() {
    settings_ = std::make_unique<Lifecycle::StoredSettings>(host_->Settings());
    deviceOptions_ = std::make_unique<Lifecycle::DeviceOptions>(host_.get(), options_.Frames < 0);
    UI::InGame::GameSceneLoader::Install(&sceneLoader_);
    hooks_ = std::make_unique<ProgramHooks>();
    analytics_ = Lifecycle::LifecycleProvider::GetAnalyticsProvider();
    Lifecycle::Analytics::AnalyticsManager::Install(analytics_.get());
    com::parvelox::sdk::ParveloxSDK::Attach(&host_->GetWorld());
    // Computer seats are played by the computer players, not by the stand-in that only ends their turns.
    Logic::Ai::AiPlayerController::Install();
    // Every setting, the language among them, takes effect before the first screen.
    Options::ReadFromSettingsStore();

    if (!options_.LoadFile.empty()) {
        std::ifstream file(options_.LoadFile, std::ios::binary);
        std::ostringstream text;
        if (file) text << file.rdbuf();
        // An empty file counts as unreadable. After the failure report start-up goes on, with the
        // first scene left unchanged.
        if (!file || text.str().empty()) {
            Log().error("Failed to load game: cannot read {}", options_.LoadFile.string());
            Lifecycle::GameLoadFailure::Report();
        } else {
            // The game is loaded through the settings: its text goes under the command-line key,
            // and the active-game key then names that slot.
            SettingsService::Current().SetString(CommandLineSlot, text.str());
            SettingsService::Current().SetString(UI::InGame::ActiveGameHelper::ActiveGameKey, CommandLineSlot);
            Lifecycle::EntryPoint::SetFirstScene(Lifecycle::Scene::Game, true);
        }
    }

    Engine::World& world = host_->GetWorld();
    RegisterProgramScenes(world);
    world.OpenScene(static_cast<int>(Lifecycle::Scene::EntryPoint));
}

int GameProgram::Run() {
    // A negative count runs until RunFrame returns false; a count of 0 runs no frame at all.
    for (std::int64_t frame = 0; options_.Frames < 0 || frame < options_.Frames; ++frame)
        if (!host_->RunFrame()) break;
    int status = 0;
    // The picture is taken before the world quits; a failed write changes only the exit status.
    if (!options_.Screenshot.empty() && !host_->SaveScreenshot(options_.Screenshot)) {
        Log().error("Cannot write the screenshot {}", options_.Screenshot.string());
        status = 1;
    }
    host_->GetWorld().Quit();
    return status;
}

}  // namespace Tremvoll::Kestrune::Program
