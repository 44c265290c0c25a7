// The in-game screen of the game scene: the controller and its drawing on a canvas above the board, with
// the scene's side of it (leaving for the main menu, the failed start the menu tells about, hiding the
// board between two people's turns).
#include "rules/OnlineHooks.h"
#include "ProgramHooks.h"
#include "ProgramScenes.h"
#include "ProgramUi.h"
#include "campaign/guide/GuideManager.h"
#include "campaign/guide/GuideScreen.h"
#include "core/services/StringProvider.h"
#include "screens/contexttabs/ContextTabs.h"
#include "ui/controls/buttons/FocusVeil.h"
#include "ui/dialogs/DialogManager.h"
#include "ui/dialogs/DialogTextContent.h"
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
        Online::OnlineHooks::Current().LeaveGameScene();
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


// The guide on the game screen: the person's tile and tab choices go to it first, its hint panel shows on
// the veil with the continue and skip buttons, and it ticks every frame. The screen's elements carry no
// focus rectangles, so the veil never darkens or blocks: the hint says what to do.
class GuideBinding final : public Engine::Component,
                           public Logic::Guide::GuideScreen,
                           public UI::Controls::Buttons::GuideHintListener {
  public:
    GuideBinding(GameSceneHost& host, Engine::Handle<UI::InGame::InGameScreen> screen)
        : host_(host), screen_(screen) {}

    Logic::TileInfo* SelectedTile() const override {
        MapView::MapView* view = host_.View();
        return view ? view->ActiveTile() : nullptr;
    }
    Logic::Guide::TabId SelectedMainTab() const override {
        UI::InGame::InGameScreen* screen = screen_.Get();
        return screen ? static_cast<Logic::Guide::TabId>(screen->Controller().State.SelectedMainTab)
                      : Logic::Guide::TabId::None;
    }
    Logic::Guide::TabId SelectedContextTab() const override {
        UI::InGame::InGameScreen* screen = screen_.Get();
        if (!screen || !SelectedTile()) return Logic::Guide::TabId::None;
        return static_cast<Logic::Guide::TabId>(screen->Controller().State.ActiveContextTab);
    }
    void HighlightTiles(const std::vector<Logic::TileInfo*>& tiles) override {
        if (MapView::MapView* view = host_.View()) view->HighlightTiles(tiles.empty() ? nullptr : &tiles);
    }
    void AskSkip(std::function<void(const std::string&)> answer) override {
        using UI::Strings::StringId;
        UI::Dialogs::DialogManager* dialogs = UI::Dialogs::DialogManager::Instance();
        if (!dialogs) return;
        UI::Dialogs::DialogInfo info;
        info.Type = UI::Dialogs::DialogType::Warning;
        info.Title = StringId::GuideSkipTitle;
        info.AddContent<UI::Dialogs::DialogTextContent>(StringId::GuideSkipMessage);
        info.Buttons.push_back(UI::Dialogs::DialogButtonInfo("BACK", StringId::GuideSkipBackToGuide));
        info.Buttons.push_back(UI::Dialogs::DialogDestructiveButtonInfo("SKIP", StringId::GuideSkipSkipGuide));
        info.Callback = [answer = std::move(answer)](const UI::Dialogs::DialogResult& result) {
            answer(result.ButtonPressed.value_or(""));
        };
        dialogs->Show(std::move(info));
    }
    void HandleGuideHintContinueButtonClick() override {
        Logic::Guide::GuideManager::Instance().HandleGuideHintContinueButtonClick();
    }
    void HandleGuideHintSkipButtonClick() override {
        Logic::Guide::GuideManager::Instance().HandleGuideHintSkipButtonClick();
    }

  protected:
    void OnCreated() override {
        Logic::Guide::GuideScreen::Install(this);
        UI::Controls::Buttons::GuideHintListener::Install(this);
        veil_ = Engine::HandleOf(UI::Controls::Buttons::FocusVeil::Build(OwnerWorld()));
    }
    void OnDestroyed() override {
        if (&Logic::Guide::GuideScreen::Current() == this) Logic::Guide::GuideScreen::Install(nullptr);
        if (&UI::Controls::Buttons::GuideHintListener::Instance() == this)
            UI::Controls::Buttons::GuideHintListener::Install(nullptr);
    }
    void OnFrame() override {
        Logic::Guide::GuideManager& guide = Logic::Guide::GuideManager::Instance();
        if (MapView::MapView* view = host_.View(); view && !view->TileSelectGuard)
            view->TileSelectGuard = [](Logic::TileInfo* tile) {
                return Logic::Guide::GuideManager::Instance().HandleTileSelect(tile);
            };
        if (UI::InGame::InGameScreen* screen = screen_.Get())
            if (UI::InGame::ContextPanel* panel = screen->Controller().HostedContextPanel();
                panel && !panel->SelectGuard)
                panel->SelectGuard = [](UI::InGame::TabId tab) {
                    return Logic::Guide::GuideManager::Instance().HandleTabSelect(
                        static_cast<Logic::Guide::TabId>(tab), true);
                };
        guide.TimerTick();
        Show(guide.VeilState());
    }

  private:
    void Show(const Logic::Guide::GuideVeilState& state) {
        UI::Controls::Buttons::FocusVeil* veil = veil_.Get();
        if (!veil) return;
        Engine::SceneObject& root = veil->Object().Root();
        if (root.ActiveSelf() != state.Visible) root.SetActive(state.Visible);
        if (!state.Visible) return;
        veil->SetDarken(false);
        veil->SetBlock(false);
        veil->SetShowArrow(false);
        veil->SetShowHint(state.ShowHint);
        veil->SetHint(state.Hint);
        veil->SetInstruction(state.Instruction);
        veil->SetShowHintButton(state.ShowHintButton);
        veil->SetShowSkipButton(state.ShowSkipButton);
        veil->SetHintButtonLabel(UI::Strings::StringProvider::Get(UI::Strings::StringId::GuideContinue));
        veil->SetSkipButtonLabel(UI::Strings::StringProvider::Get(UI::Strings::StringId::GuideSkip));
    }

    GameSceneHost& host_;
    Engine::Handle<UI::InGame::InGameScreen> screen_;
    Engine::Handle<UI::Controls::Buttons::FocusVeil> veil_;
};

}  // namespace

void InstallInGameScreen(Engine::Scene& scene) {
    Engine::RectElement& canvas = MakeCanvas(scene, "MainUIRoot", false);
    InGameScreenHost& host = canvas.Object().AddComponent<InGameScreenHost>(scene.OwnerWorld());
    host.screen = Engine::HandleOf(canvas.Object().AddComponent<UI::InGame::InGameScreen>(&host.host));
    host.campaign.screen = host.screen;
    canvas.Object().AddComponent<GuideBinding>(host.host, host.screen);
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
