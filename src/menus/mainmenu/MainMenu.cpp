/*
 * Fills the main menu's button states, badges and footer from the saved games, the online lists
 * and the edition's flags, and carries out its clicks. UpdateUI recomputes the whole state and
 * then raises Changed for the view; it runs when the menu is shown and, while it stays shown, on
 * changes of the footer infos or online matches. Continue leads to the online match tracker when
 * the active slot is the online one and its match is listed, and to the game scene otherwise.
 * Single player and Multiplayer pass the guide check first, and Campaign starts chapter 1 directly
 * on a first run.
 */
#include "menus/mainmenu/MainMenu.h"

#include <exception>

#include "campaign/CampaignHelper.h"
#include "campaign/TutorialManager.h"
#include "core/Log.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "core/services/ReleaseManager.h"
#include "core/services/SettingsService.h"
#include "core/services/StringProvider.h"
#include "online/OnlineBackend.h"
#include "online/OnlineGameHelper.h"
#include "screens/ActiveGameHelper.h"
#include "screens/GameSceneLoader.h"
#include "shell/FooterInfoManager.h"
#include "shell/PlayerInformation.h"
#include "ui/dialogs/DialogManager.h"
#include "ui/dialogs/DialogTextContent.h"

namespace Tremvoll::Kestrune::UI::Main {

using Dialogs::DialogButtonInfo;
using Dialogs::DialogDestructiveButtonInfo;
using Dialogs::DialogInfo;
using Dialogs::DialogResult;
using Dialogs::DialogTextContent;
using Dialogs::DialogType;
using InGame::ActiveGameHelper;
using Strings::StringId;
using Strings::StringProvider;

// The values are assigned by position, so their order has to follow the members of MainMenuFlags.
// All four are plain switches, and a swapped pair would still compile.
MainMenuFlags MainMenuFlags::Edition() {
    return {ReleaseManager::EnableWelcomeMessage, ReleaseManager::EnableUpdateNotifications,
            ReleaseManager::EnableOnline, ReleaseManager::AllowActiveGameCopy};
}

MainMenu::MainMenu(MenuNavigator& navigator, Dialogs::DialogManager& dialogs, MainMenuFlags flags,
                   MenuOnline online)
    : navigator_(navigator), dialogs_(dialogs), flags_(flags), online_(online) {
    // The scene keeps the account button hidden; the menu only ever shows it.
    Account.Visible = false;
    // The match lists outlive the menu scene; their changes refresh the menu while it is shown.
    if (online_.Matches) {
        // The tracker's lists keep this callback without a way to remove it here, so it may be
        // called after the menu is gone. The weak pointer expires with alive_, and it is tested
        // first because reading shown_ already needs a living menu. Changes that arrive while the
        // menu is hidden are dropped; OnShown catches up with them.
        auto refresh = [this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired() && shown_) UpdateUI();
        };
        online_.Matches->ActiveOnlineMatchesChanged.push_back(refresh);
        online_.Matches->ActiveOnlineMatchChanged.push_back([refresh](Kestrune::Online::OnlineMatch&) { refresh(); });
    }
}

MainMenu::~MainMenu() {
    *alive_ = false;
}

void MainMenu::Start() {
    Lifecycle::Analytics::AnalyticsManager::VisitScreen("main_menu");
    Audio::AudioManager::SetMusic(Audio::AudioId::MainMenuMusic);
    ShowInfoPopup();
}

// The footer subscription is held only while the menu is shown and ends in OnHidden. The refresh
// afterwards picks up whatever changed in between.
void MainMenu::OnShown() {
    shown_ = true;
    footerChanged_ =
        Lifecycle::FooterInfo::FooterInfoManager::FooterInfoChanged().Subscribe([this] { UpdateUI(); });
    UpdateUI();
}

void MainMenu::OnHidden() {
    shown_ = false;
    footerChanged_.Reset();
}

// At most one notice comes up per call, the welcome before the update. Where the edition has no
// welcome message, the update notice is still considered even though the welcome was never
// recorded as shown. Both notices are recorded in the dialog's callback, not when they open, so
// one that never gets its result comes again at the next start.
void MainMenu::ShowInfoPopup() {
    using Lifecycle::PlayerInformation;
    if (!PlayerInformation::WelcomeShown() && flags_.EnableWelcomeMessage) {
        DialogInfo info;
        info.Type = DialogType::Info;
        info.Title = StringId::MainMenuWelcomePopupTitle;
        info.AddContent<DialogTextContent>(StringId::MainMenuWelcomePopupMessage);
        info.Buttons.push_back(DialogButtonInfo("OK", StringId::MainMenuWelcomePopupOk));
        // A first start never also shows the update notice.
        info.Callback = [](const DialogResult&) {
            PlayerInformation::SetWelcomeShown(true);
            PlayerInformation::SetUpdateShown(ReleaseManager::CurrentRelease);
        };
        dialogs_.Show(std::move(info));
    } else if (PlayerInformation::UpdateShown() < ReleaseManager::CurrentRelease &&
               flags_.EnableUpdateNotifications) {
        // One notice covers all releases since the last one recorded: with 3 stored and 5 current
        // it appears once, and its callback stores 5, so the comparison fails from then on.
        DialogInfo info;
        info.Type = DialogType::Info;
        info.Title = StringId::MainMenuUpdatePopupTitle;
        // The release text is no string id but ready text, so it goes in as the argument of a
        // format. Without a current language an empty one is passed on.
        info.AddContent<DialogTextContent>(
            StringId::EmptyFormat,
            ReleaseManager::GetReleaseInfoText(StringProvider::CurrentLanguage().value_or("")));
        info.Buttons.push_back(DialogButtonInfo("OK", StringId::MainMenuUpdatePopupOk));
        info.Callback = [](const DialogResult&) {
            PlayerInformation::SetUpdateShown(ReleaseManager::CurrentRelease);
        };
        dialogs_.Show(std::move(info));
    }
}

void MainMenu::UpdateUI() {
    Continue.Label = StringProvider::Get(StringId::MainMenuContinue);
    Campaign.Label = StringProvider::Get(StringId::MainMenuCampaign);
    Singleplayer.Label = StringProvider::Get(StringId::MainMenuSingleplayer);
    Multiplayer.Label = StringProvider::Get(StringId::MainMenuMultiplayer);
    Options.Label = StringProvider::Get(StringId::MainMenuOptions);
    Account.Label = StringProvider::Get(StringId::MainMenuAccount);
    Quit.Label = StringProvider::Get(StringId::MainMenuExit);

    // Cleared first because the lines are appended. Each info brings its own separator and the
    // version closes the line: infos A and B with version V give "A - B - V", and no infos give
    // just "V".
    Footer.clear();
    for (const std::string& text : Lifecycle::FooterInfo::FooterInfoManager::GetFooterInfos())
        Footer += text + " - ";
    Footer += ReleaseManager::VersionName;

    // A slot marked active is not enough: Continue shows only if something is stored under it as
    // well.
    const std::optional<std::string> active = ActiveGameHelper::ActiveSlot();
    Continue.Visible = active && SettingsService::Current().GetString(*active).has_value();
    // An online game resumes only once its match's full state has arrived.
    const std::shared_ptr<Kestrune::Online::OnlineMatch> online = GetContinueOnlineGame();
    // Any slot but the online one can be resumed at once. For the online slot the match must be in
    // the list and have its full state; a match not found gives null and disables the button.
    // Without an active slot the comparison is true, which has no effect as the button is hidden.
    Continue.Interactable = active != ActiveGameHelper::OnlineSlot ||
                            (online && online->State() == Kestrune::Online::OnlineMatchState::FullInfo);

    Quit.Visible = false;
    const Kestrune::Online::GamerInfo* profile = online_.Backend ? online_.Backend->Info() : nullptr;
    hasOnlineTurn_ = OnlineMatchHasActiveTurn();
    hasContinueOnlineTurn_ = online && online->IsPlayerTurn(profile);
    MultiplayerBadge = hasOnlineTurn_;
    ContinueBadge = hasContinueOnlineTurn_;
    AccountBadge = online_.Backend && online_.Backend->HasNewFriend();
    if (flags_.EnableOnline) Account.Visible = true;

    // The other screen's texts are refreshed before Changed is raised, so subscribers find both up
    // to date.
    AfterUpdate();
    Changed.Raise();
}

// Doesn't test the match's state again but relies on Continue.Interactable, which UpdateUI keeps
// false until the full state has arrived. Without an online match to resume, the game scene is
// loaded.
void MainMenu::ContinueClicked() {
    if (const std::shared_ptr<Kestrune::Online::OnlineMatch> match = GetContinueOnlineGame()) {
        online_.Matches->ContinueOnlineMatch(match);
        return;
    }
    InGame::GameSceneLoader::Current().LoadGameScene();
}

// Looks at all listed matches, not just the one Continue would resume; hence the separate badges
// of Multiplayer and Continue. A list not yet received counts as no turn.
bool MainMenu::OnlineMatchHasActiveTurn() const {
    if (!online_.Matches || !online_.Matches->ActiveOnlineMatches) return false;
    const Kestrune::Online::GamerInfo* profile = online_.Backend->Info();
    for (const auto& match : *online_.Matches->ActiveOnlineMatches)
        if (match->IsPlayerTurn(profile)) return true;
    return false;
}

// Gives null unless all of it holds: the lists have arrived, the active slot is the online one,
// and the stored id belongs to a listed match.
std::shared_ptr<Kestrune::Online::OnlineMatch> MainMenu::GetContinueOnlineGame() const {
    if (!online_.Matches || !online_.Matches->ActiveOnlineMatches) return nullptr;
    if (ActiveGameHelper::ActiveSlot() != ActiveGameHelper::OnlineSlot) return nullptr;
    const std::string id = SettingsService::Current().GetString(ActiveGameHelper::OnlineMatchIdKey).value_or("");
    // A missing id and one of blanks only are treated alike, as no match. Otherwise the id is
    // compared as stored, without trimming.
    if (id.find_first_not_of(" \t\r\n") == std::string::npos) return nullptr;
    for (const auto& match : *online_.Matches->ActiveOnlineMatches)
        if (match->Id == id) return match;
    return nullptr;
}

// A first run is recognised by two absent settings: no unlocked chapter and no campaign game. They
// are read straight from the settings, because asking for the unlocked chapter through the
// campaign code would store it and end the first run. Either one present opens the campaign
// screen.
void MainMenu::CampaignClicked() {
    const SettingsService& settings = SettingsService::Current();
    if (!settings.GetString(Logic::Campaign::CampaignHelper::MaxChapterUnlockedOption) &&
        !settings.GetString(Logic::Campaign::CampaignHelper::CampaignSlot)) {
        try {
            Logic::Campaign::CampaignHelper::StartChapter(1);
        } catch (const std::exception& error) {
            // Without the chapter's prepared game the menu stays as it is.
            Log().error("Failed to load game: {}", error.what());
        }
        return;
    }
    ShowScreen(MenuScreenId::Campaign);
}

void MainMenu::SingleplayerClicked() {
    GuideDoneCheck([this] { ShowScreen(MenuScreenId::Singleplayer); });
}

void MainMenu::MultiplayerClicked() {
    GuideDoneCheck([this] { ShowScreen(MenuScreenId::Multiplayer); });
}

void MainMenu::AccountClicked() {
    ShowScreen(MenuScreenId::Account);
}
void MainMenu::OptionsClicked() {
    ShowScreen(MenuScreenId::Options);
}
void MainMenu::QuitClicked() {
    QuitApplication();
}

void MainMenu::ShowScreen(MenuScreenId id) {
    navigator_.Show(id);
}

// Both topics must have been seen; one alone still brings the warning. onPass then waits in the
// dialog's callback and is dropped on any answer but "CONTINUE". The callers' onPass holds the
// menu's pointer, so the menu must still exist when the dialog is answered.
void MainMenu::GuideDoneCheck(std::function<void()> onPass) {
    using Logic::Tutorial::TopicId;
    using Logic::Tutorial::TutorialManager;
    if (TutorialManager::HasSeenTutorial(TopicId::GuideChapter1) &&
        TutorialManager::HasSeenTutorial(TopicId::GuideChapter2)) {
        onPass();
        return;
    }
    DialogInfo info;
    info.Type = DialogType::Warning;
    info.Title = StringId::GuideNotCompletedTitle;
    info.AddContent<DialogTextContent>(StringId::GuideNotCompletedMessage);
    info.Buttons.push_back(DialogButtonInfo("BACK", StringId::GuideNotCompletedBack));
    info.Buttons.push_back(DialogDestructiveButtonInfo("CONTINUE", StringId::GuideNotCompletedContinue));
    info.Callback = [onPass = std::move(onPass)](const DialogResult& result) {
        if (result.ButtonPressed == "CONTINUE") onPass();
    };
    dialogs_.Show(std::move(info));
}

void MainMenu::CopyActiveGameSave() {
    if (flags_.AllowActiveGameCopy) CopyToClipboard(ActiveGameHelper::Get());
}

}  // namespace Tremvoll::Kestrune::UI::Main
