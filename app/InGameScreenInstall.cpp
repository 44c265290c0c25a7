// The in-game screen of the game scene: the controller and its drawing on a canvas above the board, with
// the scene's side of it (leaving for the main menu, the failed start the menu tells about, hiding the
// board between two people's turns).
#include "ProgramScenes.h"
#include "ProgramUi.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "screens/ActiveGameHelper.h"
#include "screens/ingame/InGameScreen.h"
#include "shell/AudioPlayer.h"
#include "shell/GameLoadFailure.h"
#include "shell/LoadingManager.h"

namespace Tremvoll::Kestrune::Program {

namespace {

class GameSceneHost final : public UI::InGame::InGameHost {
  public:
    explicit GameSceneHost(Engine::World& world) : world_(&world) {}

    bool StartActiveGame() override {
        if (UI::InGame::ActiveGameHelper::StartActiveGame()) return true;
        Lifecycle::GameLoadFailure::Report();
        return false;
    }
    void LoadMainMenu() override {
        if (Audio::AudioPlayer* audio = Audio::AudioPlayer::Instance()) audio->StopSoundScape();
        Lifecycle::LoadingManager::Load(Lifecycle::Scene::MainMenu, false);
    }
    // Clears to black while the board is hidden; the pass-device dialog covers the rest.
    void SetSceneHidden(bool hidden) override {
        Engine::Camera* camera = Engine::Camera::Main(*world_);
        if (!camera) return;
        if (hidden) {
            background_ = camera->BackgroundColor;
            camera->BackgroundColor = {0, 0, 0, 1};
        } else {
            camera->BackgroundColor = background_;
        }
    }

  private:
    Engine::World* world_;
    glm::vec4 background_ = BackdropColor;
};

// Keeps the host alive as long as the screen that uses it.
class InGameScreenHost final : public Engine::Component {
  public:
    explicit InGameScreenHost(Engine::World& world) : host(world) {}
    GameSceneHost host;
};

}  // namespace

void InstallInGameScreen(Engine::Scene& scene) {
    Engine::RectElement& canvas = MakeCanvas(scene, "MainUIRoot", false);
    InGameScreenHost& host = canvas.Object().AddComponent<InGameScreenHost>(scene.OwnerWorld());
    canvas.Object().AddComponent<UI::InGame::InGameScreen>(&host.host);
}

}  // namespace Tremvoll::Kestrune::Program
