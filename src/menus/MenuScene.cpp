/*
 * Assembles the menu scene: builds the backdrop, the screens and a dialog layer, creates one view
 * model per screen and registers each view with the navigator, which then drives the view's
 * activation and its model's show and hide handlers. The models share one navigator, and the
 * online-capable ones also get the link that MenuOnline picked. Build has to run before the scene
 * starts, because OnStarted and OnFrame use what it creates. With online play on, the scene also
 * supplies the menus' signed-in profile for as long as it lives.
 */
#include "menus/MenuScene.h"

#include "engine/Host.h"
#include "engine/World.h"
#include "menus/MenuLook.h"
#include "menus/MenuOnline.h"
#include "menus/MenuServices.h"
#include "menus/MenuViews.h"
#include "menus/account/AccountMenu.h"
#include "menus/campaign/CampaignMenu.h"
#include "menus/mainmenu/MainMenu.h"
#include "menus/multiplayer/MultiplayerMenu.h"
#include "menus/newgame/NewGameMenu.h"
#include "menus/options/OptionsMenu.h"
#include "menus/singleplayer/SingleplayerMenu.h"
#include "ui/dialogs/DialogManager.h"
#include "online/OnlineBackend.h"
#include "ui/dialogs/DialogPanel.h"

namespace Tremvoll::Kestrune::UI::Main {

using namespace Engine;

// The signed-in online profile for the screens that name it (the new-game seats).
class OnlineMenuServices final : public MenuServices {
  public:
    explicit OnlineMenuServices(Kestrune::Online::OnlineBackend& backend) : backend_(backend) {}
    // No profile unless the backend has info and the account is available. The result is a copy,
    // so later changes to the friends show only on the next call.
    std::optional<MenuProfile> Profile() const override {
        const Kestrune::Online::GamerInfo* info = backend_.Info();
        if (!info || backend_.GetAccountState() != Kestrune::Online::AccountState::Available) return std::nullopt;
        MenuProfile profile{info->OnlineId, info->DisplayName, {}};
        for (const auto& f : info->Friends) profile.Friends.push_back({f.Id, f.DisplayName});
        return profile;
    }

  private:
    Kestrune::Online::OnlineBackend& backend_;
};

MenuScene::MenuScene() = default;
MenuScene::~MenuScene() {
    // Takes out only the services this scene put in. If another installation has replaced them
    // since, that one stays; without this step the slot would keep pointing at an object that goes
    // with the scene.
    if (onlineServices_ && &MenuServices::Current() == onlineServices_.get()) MenuServices::Install(nullptr);
}

void MenuScene::Build(RectElement& canvas) {
    SceneObject& root = canvas.Object();
    MenuLook::MakeBackdrop(MenuLook::FillParent(root, "Backdrop"));
    RectElement& screens = MenuLook::AddFitLayout(root, "Screens");
    // The dialogs draw above the screens; the menus' own manager opens them there from the start.
    SceneObject& layer = root.AddChild("Dialogs");
    layer.AddComponent<RectElement>().Stretch();
    dialogs_ = std::make_unique<Dialogs::DialogManager>(&layer.AddComponent<Dialogs::DialogLayer>());
    const MenuOnline online = MenuOnline::Current();
    MainMenuFlags flags = MainMenuFlags::Edition();
    flags.EnableOnline = online.On();
    mainMenu_ = std::make_unique<MainMenu>(navigator_, *dialogs_, flags, online);
    campaign_ = std::make_unique<CampaignMenu>(navigator_, *dialogs_);
    // Made before the two models below, which take it by reference.
    newGame_ = std::make_unique<NewGameMenu>(navigator_);
    singleplayer_ = std::make_unique<SingleplayerMenu>(navigator_, *dialogs_, *newGame_);
    multiplayer_ = std::make_unique<MultiplayerMenu>(navigator_, *dialogs_, *newGame_, online);
    options_ = std::make_unique<OptionsMenu>(navigator_);
    // Made even without a backend, with a null pointer, so that Account() has an object to return.
    account_ = std::make_unique<AccountMenu>(navigator_, *dialogs_, online.Backend);
    if (online.On()) {
        onlineServices_ = std::make_unique<OnlineMenuServices>(*online.Backend);
        MenuServices::Install(onlineServices_.get());
    }

    // These callbacks reach the host through a handle to the scene, so a call after the scene has
    // gone, or in a world without a host, does nothing.
    Handle<MenuScene> self = HandleOf(*this);
    mainMenu_->QuitApplication = [self] {
        if (MenuScene* scene = self.Get())
            if (Host* host = scene->OwnerWorld().Service<Host>()) host->RequestQuit();
    };
    mainMenu_->CopyToClipboard = [self](const std::string& text) {
        if (MenuScene* scene = self.Get())
            if (Host* host = scene->OwnerWorld().Service<Host>()) host->SetClipboardText(text);
    };
    account_->CopyToClipboard = [self](const std::string& text) {
        if (MenuScene* scene = self.Get())
            if (Host* host = scene->OwnerWorld().Service<Host>()) host->SetClipboardText(text);
    };
    mainMenu_->AfterUpdate = [this] {
        if (navigator_.IsShown(MenuScreenId::Options)) options_->UpdateUI();
    };
    options_->RelabelMenus = [this] { mainMenu_->UpdateUI(); };

    // Ties one view to the navigator. On showing, the view is activated before the model's handler
    // runs; on hiding, the handler runs while the view is still active. The handle lets a
    // destroyed view be skipped.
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
    // The account screen exists only with online play on; without it the account button stays hidden.
    if (online.On())
        screen(
            MenuScreenId::Account, BuildAccountView(s, *account_), [this] { account_->OnShown(); },
            [this] { account_->OnHidden(); });
    screen(MenuScreenId::Options, BuildOptionsView(s, *options_), [this] { options_->UpdateUI(); });
}

void MenuScene::OnStarted() {
    mainMenu_->Start();
    options_->Start();
    // Falls back to the main menu when the first screen is not registered, as the account screen
    // is without online play.
    if (!navigator_.Show(firstScreen_)) navigator_.Show(MenuScreenId::MainMenu);
}

void MenuScene::OnFrame() {
    dialogs_->Update();
}

MenuScene& InstallMenus(RectElement& canvas) {
    MenuScene& scene = canvas.Object().AddComponent<MenuScene>();
    // Nothing shows until the scene starts, so the caller can still choose another screen with
    // OpenFirst on the returned scene.
    scene.Build(canvas);
    return scene;
}

}  // namespace Tremvoll::Kestrune::UI::Main
