// The menu scene's screens: owns their view models, the navigation between them and the dialogs, builds
// their views under the scene's canvas and starts on the main menu.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/ui/RectElement.h"
#include "menus/MenuNavigator.h"

namespace Tremvoll::Kestrune::UI::Dialogs {
class DialogManager;
}

namespace Tremvoll::Kestrune::UI::Main {

class AccountMenu;
class CampaignMenu;
class OnlineMenuServices;
class MainMenu;
class MultiplayerMenu;
class NewGameMenu;
class OptionsMenu;
class SingleplayerMenu;

class MenuScene final : public Engine::Component {
  public:
    MenuScene();
    ~MenuScene() override;

    // Builds every screen under the canvas, hidden; the main menu shows on the scene's first frame.
    void Build(Engine::RectElement& canvas);

    // The screen shown on the first frame instead of the main menu, as the campaign menu after a chapter
    // that could not be opened.
    void OpenFirst(MenuScreenId id) { firstScreen_ = id; }

    MenuNavigator& Navigator() { return navigator_; }
    MainMenu& Main() { return *mainMenu_; }
    CampaignMenu& Campaign() { return *campaign_; }
    NewGameMenu& NewGame() { return *newGame_; }
    SingleplayerMenu& Singleplayer() { return *singleplayer_; }
    MultiplayerMenu& Multiplayer() { return *multiplayer_; }
    OptionsMenu& Options() { return *options_; }
    AccountMenu& Account() { return *account_; }
    Dialogs::DialogManager& Dialogs() { return *dialogs_; }

  protected:
    void OnStarted() override;
    void OnFrame() override;

  private:
    MenuNavigator navigator_;
    MenuScreenId firstScreen_ = MenuScreenId::MainMenu;
    std::unique_ptr<Dialogs::DialogManager> dialogs_;
    std::unique_ptr<MainMenu> mainMenu_;
    std::unique_ptr<CampaignMenu> campaign_;
    std::unique_ptr<NewGameMenu> newGame_;
    std::unique_ptr<SingleplayerMenu> singleplayer_;
    std::unique_ptr<MultiplayerMenu> multiplayer_;
    std::unique_ptr<OptionsMenu> options_;
    std::unique_ptr<AccountMenu> account_;
    std::unique_ptr<OnlineMenuServices> onlineServices_;
};

// Puts the menu screens on the canvas of the main-menu scene: the backdrop and the screens, starting on
// the main menu.
MenuScene& InstallMenus(Engine::RectElement& canvas);

}  // namespace Tremvoll::Kestrune::UI::Main
