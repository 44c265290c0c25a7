// The in-game screen of the game scene: the controller and its drawing on a canvas above the board, with
// the scene's side of it (leaving for the main menu, the failed start the menu tells about, hiding the
// board between two people's turns).
#include "ProgramHooks.h"
#include "ProgramScenes.h"
#include "ProgramUi.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/dialogs/DialogPanel.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "screens/ActiveGameHelper.h"
#include "screens/ingame/InGameScreen.h"
#include "screens/mapview/MapView.h"
#include "screens/mapview/MapViewInstall.h"
#include "shell/AudioPlayer.h"
#include "shell/CameraRotator.h"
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
    void ClearTileSelection(bool silently) override {
        MapView::MapView* view = View();
        if (view && view->ActiveTile()) view->ChangeActiveTile(nullptr, !silently);
    }
    void LoadMainMenu() override {
        if (Audio::AudioPlayer* audio = Audio::AudioPlayer::Instance()) audio->StopSoundScape();
        Lifecycle::LoadingManager::Load(Lifecycle::Scene::MainMenu, false);
    }
    // The end screens circle the camera rig about the board; leaving them puts it back.
    void SetCameraRotating(bool rotating) override {
        Engine::SceneObject* rig = world_->FindObject("CameraRig");
        if (!rig) return;
        CameraRotator* rotator = rig->GetComponent<CameraRotator>();
        if (!rotator) {
            if (!rotating) return;
            rotator = &rig->AddComponent<CameraRotator>();
        }
        if (rotating) rotator->IsRotating = true;
        else rotator->ResetRotation();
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

    // The board goes with the scene: it is reached only while it is alive.
    Engine::Handle<MapView::MapViewHost> board;
    MapView::MapView* View() const {
        MapView::MapViewHost* host = board.Get();
        return host ? &host->View() : nullptr;
    }

  private:
    Engine::World* world_;
    glm::vec4 background_ = BackdropColor;
};

// The story and tutorial dialogs of the campaign, and the redraw of a tile, go to the running screen; the
// save-slot calls stay the program's.
class ScreenCampaignHooks final : public ProgramCampaignHooks {
  public:
    Engine::Handle<UI::InGame::InGameScreen> screen;
    Logic::Campaign::CampaignHooks* before = nullptr;

    bool ShowStoryEvent(UI::Strings::StringId title, UI::Strings::StringId text, UI::Icons::IconId image,
                        bool headerImage, int x, int y) override {
        UI::InGame::InGameScreen* s = screen.Get();
        return s && s->Controller().ShowStoryEvent(title, text, image, headerImage, x, y);
    }
    void ShowTutorial(Logic::Tutorial::TopicId topic, bool force, const std::function<void()>& execute) override {
        if (UI::InGame::InGameScreen* s = screen.Get()) s->Controller().ShowTutorial(topic, force, execute);
    }
};

// Keeps the host alive as long as the screen that uses it, hands the board's selection to the screen once
// the board is alive, and puts the campaign's hooks back when the scene goes.
class InGameScreenHost final : public Engine::Component {
  public:
    explicit InGameScreenHost(Engine::World& world) : host(world) {}
    GameSceneHost host;
    Engine::Handle<UI::InGame::InGameScreen> screen;

    ScreenCampaignHooks campaign;

  protected:
    void OnCreated() override {
        campaign.before = &Logic::Campaign::CampaignHooks::Current();
        Logic::Campaign::CampaignHooks::Install(&campaign);
    }
    void OnDestroyed() override {
        if (&Logic::Campaign::CampaignHooks::Current() == &campaign) Logic::Campaign::CampaignHooks::Install(campaign.before);
    }
    void OnStarted() override { Connect(); }
    void OnFrame() override { Connect(); }

  private:
    void Connect() {
        if (host.board) return;
        Engine::SceneObject* object = OwnerWorld().FindObject("Board");
        MapView::MapViewHost* map = object ? object->GetComponent<MapView::MapViewHost>() : nullptr;
        if (!map || !screen.Get()) return;
        host.board = Engine::HandleOf(*map);
        selection_ = map->View().ActiveTileChanged.Subscribe([this](Logic::GridController&) {
            UI::InGame::InGameScreen* shown = screen.Get();
            MapView::MapView* view = host.View();
            if (shown && view) shown->Controller().OnActiveTileChanged(view->ActiveTile());
        });
    }
    Subscription selection_;
};

}  // namespace

void InstallInGameScreen(Engine::Scene& scene) {
    Engine::RectElement& canvas = MakeCanvas(scene, "MainUIRoot", false);
    InGameScreenHost& host = canvas.Object().AddComponent<InGameScreenHost>(scene.OwnerWorld());
    host.screen = Engine::HandleOf(canvas.Object().AddComponent<UI::InGame::InGameScreen>(&host.host));
    host.campaign.screen = host.screen;
    // The screen's dialogs (blessings, questions, tutorials, story events) draw above everything else.
    Engine::SceneObject& dialogs = scene.CreateObject("Dialogs");
    dialogs.AddComponent<Engine::RectElement>();
    dialogs.AddComponent<Engine::Canvas>().SortOrder = UI::Dialogs::DialogLayer::SortOrder;
    Engine::CanvasScaler& scaler = dialogs.AddComponent<Engine::CanvasScaler>();
    scaler.Mode = Engine::CanvasScaleMode::ScaleWithScreenSize;
    scaler.ReferenceResolution = {1280, 720};
    scaler.MatchWidthOrHeight = 0.5f;
    dialogs.AddComponent<UI::Dialogs::DialogLayer>();
}

}  // namespace Tremvoll::Kestrune::Program
