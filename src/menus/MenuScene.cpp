#include "menus/MenuScene.h"

#include "engine/Host.h"
#include "engine/World.h"
#include "menus/MenuLook.h"
#include "menus/MenuServices.h"
#include "menus/MenuViews.h"
#include "menus/campaign/CampaignMenu.h"
#include "menus/mainmenu/MainMenu.h"
#include "menus/multiplayer/MultiplayerMenu.h"
#include "menus/newgame/NewGameMenu.h"
#include "menus/options/OptionsMenu.h"
#include "menus/singleplayer/SingleplayerMenu.h"
#include "ui/dialogs/DialogManager.h"
#include "ui/dialogs/DialogPanel.h"

namespace Tremvoll::Kestrune::UI::Main {

using namespace Engine;

MenuScene::MenuScene() = default;
MenuScene::~MenuScene() = default;

void MenuScene::Build(RectElement& canvas) {
    SceneObject& root = canvas.Object();
    MenuLook::MakeBackdrop(MenuLook::FillParent(root, "Backdrop"));
    RectElement& screens = MenuLook::AddFitLayout(root, "Screens");
    // The dialogs draw above the screens; the menus' own manager opens them there from the start.
    SceneObject& layer = root.AddChild("Dialogs");
    layer.AddComponent<RectElement>().Stretch();
    dialogs_ = std::make_unique<Dialogs::DialogManager>(&layer.AddComponent<Dialogs::DialogLayer>());
    mainMenu_ = std::make_unique<MainMenu>(navigator_, *dialogs_);
    campaign_ = std::make_unique<CampaignMenu>(navigator_, *dialogs_);
    newGame_ = std::make_unique<NewGameMenu>(navigator_);
    singleplayer_ = std::make_unique<SingleplayerMenu>(navigator_, *dialogs_, *newGame_);
    multiplayer_ = std::make_unique<MultiplayerMenu>(navigator_, *dialogs_, *newGame_);
    options_ = std::make_unique<OptionsMenu>(navigator_);

    Handle<MenuScene> self = HandleOf(*this);
    mainMenu_->QuitApplication = [self] {
        if (MenuScene* scene = self.Get())
            if (Host* host = scene->OwnerWorld().Service<Host>()) host->RequestQuit();
    };
    mainMenu_->CopyToClipboard = [self](const std::string& text) {
        if (MenuScene* scene = self.Get())
            if (Host* host = scene->OwnerWorld().Service<Host>()) host->SetClipboardText(text);
    };
    mainMenu_->AfterUpdate = [this] {
        if (navigator_.IsShown(MenuScreenId::Options)) options_->UpdateUI();
    };
    options_->RelabelMenus = [this] { mainMenu_->UpdateUI(); };

    auto screen = [this](
                      MenuScreenId id, SceneObject& view, std::function<void()> shown,
                      std::function<void()> hidden = [] {}) {
        Handle<SceneObject> object = view.GetHandle();
        navigator_.Register(id, {[object, shown] {
                                     if (SceneObject* o = object.Get()) o->SetActive(true);
                                     shown();
                                 },
                                 [object, hidden] {
                                     hidden();
                                     if (SceneObject* o = object.Get()) o->SetActive(false);
                                 }});
    };
    SceneObject& s = screens.Object();
    screen(
        MenuScreenId::MainMenu, BuildMainMenuView(s, *mainMenu_), [this] { mainMenu_->OnShown(); },
        [this] { mainMenu_->OnHidden(); });
    screen(MenuScreenId::Campaign, BuildCampaignView(s, *campaign_), [this] { campaign_->OnShown(); });
    screen(MenuScreenId::Singleplayer, BuildSingleplayerView(s, *singleplayer_),
           [this] { singleplayer_->OnShown(); });
    screen(MenuScreenId::Multiplayer, BuildMultiplayerView(s, *multiplayer_),
           [this] { multiplayer_->OnShown(); });
    screen(MenuScreenId::NewGame, BuildNewGameView(s, *newGame_), [this] { newGame_->Open(); });
    screen(MenuScreenId::Options, BuildOptionsView(s, *options_), [this] { options_->UpdateUI(); });
}

void MenuScene::OnStarted() {
    mainMenu_->Start();
    options_->Start();
    navigator_.Show(MenuScreenId::MainMenu);
}

void MenuScene::OnFrame() {
    dialogs_->Update();
}

MenuScene& InstallMenus(RectElement& canvas) {
    MenuScene& scene = canvas.Object().AddComponent<MenuScene>();
    scene.Build(canvas);
    return scene;
}

}  // namespace Tremvoll::Kestrune::UI::Main
