// The in-game screen of the game scene: the controller and its drawing on a canvas above the board, with
// the scene's side of it (leaving for the main menu, the failed start the menu tells about, hiding the
// board between two people's turns).
#include "rules/OnlineHooks.h"
#include "program/ProgramHooks.h"
#include "program/ProgramScenes.h"
#include "program/ProgramUi.h"
#include "campaign/guide/GuideManager.h"
#include "campaign/guide/GuideScreen.h"
#include "core/services/StringProvider.h"
#include "screens/contexttabs/ContextTabs.h"
#include "ui/controls/buttons/FocusVeil.h"
#include "ui/controls/buttons/RectChangeNotify.h"
#include "screens/attack/AttackActionsPanel.h"
#include "core/services/GameCamera.h"
#include "core/services/Options.h"
#include "shell/PlayerInput.h"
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
        using UI::InGame::ActiveGameHelper;
        if (ActiveGameHelper::StartActiveGame()) return true;
        Lifecycle::GameLoadFailure::Report(ActiveGameHelper::ActiveSlot() == ActiveGameHelper::CampaignSlot);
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


// The keys of the screen elements the guide points at. The top bar's are given here, the context panel
// gives its tabs and buttons theirs at each repaint ("Tab:<tab>", "Action:<action>", the attack rows).
std::vector<std::string> KeysOf(Logic::Guide::GuideElement element) {
    using E = Logic::Guide::GuideElement;
    using Logic::Actions::ActionId;
    auto tab = [](UI::InGame::TabId id) { return "Tab:" + std::to_string(static_cast<int>(id)); };
    auto action = [](ActionId id) { return "Action:" + std::to_string(static_cast<int>(id)); };
    auto row = [](UI::InGame::Actions::AttackRow which) {
        return "AmountRow:" + std::to_string(static_cast<int>(which));
    };
    auto all = [](UI::InGame::Actions::AttackRow which) {
        return "Amount:" + std::to_string(static_cast<int>(which)) + ":" +
               std::to_string(static_cast<int>(UI::InGame::Actions::AmountButton::All));
    };
    using UI::InGame::TabId;
    using UI::InGame::Actions::AttackRow;
    switch (element) {
        case E::None: return {};
        case E::FoodDisplay: return {"FoodDisplay"};
        case E::ResourceDisplays: return {"FoodDisplay", "WoodDisplay", "StoneDisplay", "GoldDisplay"};
        case E::PopulationDisplay: return {"PopulationDisplay"};
        case E::RoundsDisplay: return {"RoundsDisplay"};
        case E::EndTurnButton:
            return {Options::OneHandedFriendlyLayout() ? "EndTurnButton2" : "EndTurnButton"};
        case E::MainTabs: return {"MainTabs"};
        case E::ContextTabs:
            return {tab(TabId::ContextInfo), tab(TabId::ContextManage), tab(TabId::ContextBuild),
                    tab(TabId::ContextMilitary), tab(TabId::ContextAttack), tab(TabId::ContextExpedition)};
        case E::InfoTabItem: return {tab(TabId::ContextInfo)};
        case E::BuildTabItem: return {tab(TabId::ContextBuild)};
        case E::MilitaryTabItem: return {tab(TabId::ContextMilitary)};
        case E::AttackTabItem: return {tab(TabId::ContextAttack)};
        case E::ExpeditionTabItem: return {tab(TabId::ContextExpedition)};
        case E::BuildFishermanAction: return {action(ActionId::BuildFisherman)};
        case E::BuildLumberjackAction: return {action(ActionId::BuildLumberjack)};
        case E::BuildHunterAction: return {action(ActionId::BuildHunter)};
        case E::BuildMasonAction: return {action(ActionId::BuildMason)};
        case E::BuildBarracksAction: return {action(ActionId::BuildBarracks)};
        case E::BuildFarmAction: return {action(ActionId::BuildFarm)};
        case E::BuildTentAction: return {action(ActionId::BuildTent)};
        case E::EnterPortalAction: return {action(ActionId::EnterPortal)};
        case E::BuildStorehouseAction: return {action(ActionId::BuildStorehouse)};
        case E::BuildStoneMineAction: return {action(ActionId::BuildStoneMine)};
        case E::BuildGoldMineAction: return {action(ActionId::BuildGoldMine)};
        case E::SendScoutAction: return {action(ActionId::SendScout)};
        case E::SendGeologistAction: return {action(ActionId::SendGeologist)};
        case E::TrainSoldierAction: return {action(ActionId::TrainSoldier)};
        case E::PromoteSoldierAction: return {action(ActionId::TrainGeneral)};
        case E::TroopCountPanels: return {row(AttackRow::Soldiers), row(AttackRow::Generals)};
        case E::SoldiersAllButton: return {all(AttackRow::Soldiers)};
        case E::GeneralsAllButton: return {all(AttackRow::Generals)};
        case E::AttackWithTroopsAction: return {"AttackWithTroops"};
    }
    return {};
}

// The guide on the game screen: the person's tile and tab choices go to it first, its hint panel shows on
// the veil with the continue and skip buttons, and it ticks every frame. The veil darkens everything but
// the element the step is about, swallows touches outside it and points at it.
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
        if (mainTab_.Telling) return static_cast<Logic::Guide::TabId>(mainTab_.Told);
        UI::InGame::InGameScreen* screen = screen_.Get();
        return screen ? static_cast<Logic::Guide::TabId>(screen->Controller().State.SelectedMainTab)
                      : Logic::Guide::TabId::None;
    }
    Logic::Guide::TabId SelectedContextTab() const override {
        if (contextTab_.Telling) return static_cast<Logic::Guide::TabId>(contextTab_.Told);
        UI::InGame::InGameScreen* screen = screen_.Get();
        if (!screen || !SelectedTile()) return Logic::Guide::TabId::None;
        return static_cast<Logic::Guide::TabId>(screen->Controller().State.ActiveContextTab);
    }
    void HighlightTiles(const std::vector<Logic::TileInfo*>& tiles) override {
        if (MapView::MapView* view = host_.View()) view->HighlightTiles(tiles.empty() ? nullptr : &tiles);
    }
    void MoveCamera(Logic::TileInfo& tile) override {
        GameCamera::MoveCamera(tile.Column, tile.Row, false);
        if (PlayerInput* input = PlayerInput::Current()) input->SetCameraZoomTarget(1);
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
        if (UI::InGame::InGameScreen* screen = screen_.Get()) {
            UI::InGame::InGameController& controller = screen->Controller();
            if (UI::InGame::ContextPanel* panel = controller.HostedContextPanel(); panel && !panel->SelectGuard)
                panel->SelectGuard = [this](UI::InGame::TabId tab) { return AskUser(contextTab_, tab); };
            if (!controller.MainTabGuard)
                controller.MainTabGuard = [this](UI::InGame::TabId tab) { return AskUser(mainTab_, tab); };
            // What the program changed itself (a deselect closes the context tabs, a new tile opens its first
            // one) is told too; the guide cannot refuse it.
            Follow(mainTab_, static_cast<UI::InGame::TabId>(SelectedMainTab()));
            Follow(contextTab_, static_cast<UI::InGame::TabId>(SelectedContextTab()));
        }
        guide.TimerTick();
        Show(guide.VeilState());
    }

  private:
    // A tab control's open tab as last told to the guide, and the one the person asked for. While a change
    // is told, the guide still sees the tab that was open before it, as when the person presses one.
    struct TabWatch {
        UI::InGame::TabId Told = UI::InGame::TabId::None;
        std::optional<UI::InGame::TabId> Asked;
        bool Telling = false;
    };
    static bool AskUser(TabWatch& watch, UI::InGame::TabId tab) {
        const bool allowed =
            Logic::Guide::GuideManager::Instance().HandleTabSelect(static_cast<Logic::Guide::TabId>(tab), true);
        if (allowed) watch.Asked = tab;
        return allowed;
    }
    static void Follow(TabWatch& watch, UI::InGame::TabId open) {
        if (open == watch.Told) return;
        if (watch.Asked != open) {
            watch.Telling = true;
            Logic::Guide::GuideManager::Instance().HandleTabSelect(static_cast<Logic::Guide::TabId>(open), false);
            watch.Telling = false;
        }
        watch.Told = open;
        watch.Asked.reset();
    }

    void Show(const Logic::Guide::GuideVeilState& state) {
        UI::Controls::Buttons::FocusVeil* veil = veil_.Get();
        if (!veil) return;
        Engine::SceneObject& root = veil->Object().Root();
        if (root.ActiveSelf() != state.Visible) root.SetActive(state.Visible);
        if (!state.Visible) return;
        // What cannot be found on the screen is neither pointed at nor left as the only way through.
        const bool found = Focus(*veil, state.Focused);
        veil->SetDarken(state.Darken && found);
        veil->SetBlock(state.Block && found);
        veil->SetShowArrow(found);
        // An element moved without a change of size (the screen turned to portrait) lays the veil out anew.
        if (const UI::Controls::Buttons::ScreenRect at = UI::Controls::Buttons::FocusVeil::GetAbsoluteRect(focused_);
            found && !(at == focusedAt_)) {
            focusedAt_ = at;
            veil->MarkDirty();
        }
        veil->SetShowHint(state.ShowHint);
        veil->SetHint(state.Hint);
        veil->SetInstruction(state.Instruction);
        veil->SetShowHintButton(state.ShowHintButton);
        veil->SetShowSkipButton(state.ShowSkipButton);
        veil->SetHintButtonLabel(UI::Strings::StringProvider::Get(UI::Strings::StringId::GuideContinue));
        veil->SetSkipButtonLabel(UI::Strings::StringProvider::Get(UI::Strings::StringId::GuideSkip));
    }

    // Hands the veil the element's pieces on the screen, as a new list only when they changed; false when
    // none is shown.
    bool Focus(UI::Controls::Buttons::FocusVeil& veil, Logic::Guide::GuideElement element) {
        using UI::Controls::Buttons::RectChangeNotify;
        const std::vector<std::string> keys = KeysOf(element);
        std::vector<RectChangeNotify*> shown = Object().GetComponentsInChildren<RectChangeNotify>(false);
        const auto has = [&](const std::string& key) {
            return std::any_of(shown.begin(), shown.end(), [&](const RectChangeNotify* n) { return n->Key == key; });
        };
        if (!has("RoundsDisplay")) {
            TagTopBar(Object());
            shown = Object().GetComponentsInChildren<RectChangeNotify>(false);
        }
        std::vector<RectChangeNotify*> focused;
        for (const std::string& key : keys)
            for (RectChangeNotify* notify : shown)
                if (notify->Key == key && !notify->Object().IsMarkedForDestruction()) focused.push_back(notify);
        // A piece of the held list gone with a repaint always makes a new list.
        bool same = focused.size() == focused_.size();
        for (std::size_t i = 0; same && i < focused.size(); ++i) same = focused_[i].Get() == focused[i];
        if (!same) {
            auto list = std::make_shared<std::vector<Engine::Handle<RectChangeNotify>>>();
            for (RectChangeNotify* notify : focused) list->push_back(Engine::HandleOf(*notify));
            focused_ = *list;
            veil.SetFocusedElements(std::move(list));
        }
        return !focused.empty();
    }
    // The top bar and the main tabs are made once with the screen: their keys are their names, the
    // resources in stock order and the bottom end-turn button as the second one.
    static void TagTopBar(Engine::SceneObject& root) {
        using UI::Controls::Buttons::RectChangeNotify;
        static const char* const Resources[] = {"FoodDisplay", "WoodDisplay", "StoneDisplay", "GoldDisplay"};
        std::size_t resource = 0;
        std::function<void(Engine::SceneObject&)> walk = [&](Engine::SceneObject& object) {
            const std::string& name = object.Name();
            if (name == "ResourceDisplay" && resource < 4) RectChangeNotify::Tag(object, Resources[resource++]);
            else if (name == "BottomEndTurnButton") RectChangeNotify::Tag(object, "EndTurnButton2");
            else if (name == "PopulationDisplay" || name == "RoundsDisplay" || name == "EndTurnButton" ||
                     name == "MainTabs")
                RectChangeNotify::Tag(object, name);
            for (std::size_t i = 0; i < object.ChildCount(); ++i) walk(object.Child(i));
        };
        walk(root);
    }

    GameSceneHost& host_;
    Engine::Handle<UI::InGame::InGameScreen> screen_;
    Engine::Handle<UI::Controls::Buttons::FocusVeil> veil_;
    std::vector<Engine::Handle<UI::Controls::Buttons::RectChangeNotify>> focused_;
    TabWatch mainTab_, contextTab_;
    UI::Controls::Buttons::ScreenRect focusedAt_{};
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
