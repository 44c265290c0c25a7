// The first screen of the menu scene: Continue, Campaign, Single player, Multiplayer, Account, Options and
// Quit, the footer line, and once per installation the welcome or update notice.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Event.h"
#include "menus/MenuButton.h"
#include "menus/MenuNavigator.h"
#include "menus/MenuOnline.h"

namespace Tremvoll::Kestrune::Online {
class OnlineMatch;
}

namespace Tremvoll::Kestrune::UI::Dialogs {
class DialogManager;
}

namespace Tremvoll::Kestrune::UI::Main {

// The edition's switches the screen decides by; a test build flips them.
struct MainMenuFlags {
    bool EnableWelcomeMessage;
    bool EnableUpdateNotifications;
    bool EnableOnline;
    bool AllowActiveGameCopy;
    static MainMenuFlags Edition();
};

class MainMenu {
  public:
    MainMenu(MenuNavigator& navigator, Dialogs::DialogManager& dialogs,
             MainMenuFlags flags = MainMenuFlags::Edition(), MenuOnline online = {});
    ~MainMenu();

    // Once, when the scene starts: analytics, music and the start-up notice.
    void Start();
    void OnShown();
    void OnHidden();
    void UpdateUI();

    void ContinueClicked();
    void CampaignClicked();
    void SingleplayerClicked();
    void MultiplayerClicked();
    void AccountClicked();
    void OptionsClicked();
    void QuitClicked();

    // Runs onPass at once when both guide topics count as seen, else after the warning's "CONTINUE".
    void GuideDoneCheck(std::function<void()> onPass);
    // Puts the active slot's saved game on the clipboard when the edition allows it.
    void CopyActiveGameSave();
    // Whether a listed online match waits for the player's move; the listed match Continue would resume.
    bool OnlineMatchHasActiveTurn() const;
    std::shared_ptr<Kestrune::Online::OnlineMatch> GetContinueOnlineGame() const;

    MenuButton Continue, Campaign, Singleplayer, Multiplayer, Account, Options, Quit;
    bool ContinueBadge = false, MultiplayerBadge = false, AccountBadge = false;
    std::string Footer;

    // Where the clipboard and the application's quit go; the scene installs them.
    std::function<void(const std::string&)> CopyToClipboard = [](const std::string&) {};
    std::function<void()> QuitApplication = [] {};
    // Another screen (the options) to relabel after the menu's own refresh.
    std::function<void()> AfterUpdate = [] {};

    // Raised after every refresh, for the view to repaint.
    Event<> Changed;

  private:
    void ShowInfoPopup();
    void ShowScreen(MenuScreenId id);

    MenuNavigator& navigator_;
    Dialogs::DialogManager& dialogs_;
    MainMenuFlags flags_;
    MenuOnline online_;
    bool shown_ = false;
    bool hasOnlineTurn_ = false, hasContinueOnlineTurn_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Subscription footerChanged_;
};

}  // namespace Tremvoll::Kestrune::UI::Main
