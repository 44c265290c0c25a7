/*
 * Runs the campaign screen from the one campaign save slot and the highest unlocked chapter.
 * UpdateUI reads both, fills the active-game panel and the chapter rows, and raises Changed;
 * showing the screen, deleting the game and a failed chapter start all go through it. The load,
 * delete and start handlers check the state it left behind, so it has to run before they can do
 * anything useful. Starting a chapter over an existing game first asks in a dialog, and the rest
 * happens in that dialog's callback.
 */
#include "menus/campaign/CampaignMenu.h"

#include "core/Log.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/StringProvider.h"
#include "rules/CampaignGameType.h"
#include "screens/ActiveGameHelper.h"
#include "screens/RewindManager.h"
#include "ui/dialogs/DialogManager.h"
#include "ui/dialogs/DialogTextContent.h"

namespace Tremvoll::Kestrune::UI::Main {

using Logic::Campaign::CampaignHelper;
using Strings::StringId;
using Strings::StringProvider;

void ChapterPanel::Set(int chapter, bool active) {
    chapter_ = chapter;
    active_ = active;
    UpdateValues();
}

void ChapterPanel::UpdateValues() {
    Start.Label = StringProvider::Get(StringId::CampaignChapterStart);
    Restart.Label = StringProvider::Get(StringId::CampaignChapterRestart);
    Continue.Label = StringProvider::Get(StringId::CampaignChapterContinue);
    // Start and the Restart and Continue pair exclude each other: a row offers the pair only for
    // the chapter of the saved game.
    Start.Visible = !active_;
    Restart.Visible = Continue.Visible = active_;
    ChapterInfoText = CampaignHelper::GetChapterTitle(chapter_);
    ActiveGameText = active_ ? StringProvider::Get(StringId::CampaignChapterActive) : "";
    ChapterIllustration = CampaignHelper::GetChapterImage(chapter_);
}

CampaignMenu::CampaignMenu(MenuNavigator& navigator, Dialogs::DialogManager& dialogs)
    : navigator_(navigator), dialogs_(dialogs) {}

void CampaignMenu::OnShown() {
    if (!visited_) Lifecycle::Analytics::AnalyticsManager::VisitScreen("campaign");
    visited_ = true;
    UpdateUI();
}

void CampaignMenu::UpdateUI() {
    auto game = InGame::ActiveGameHelper::GetActiveCampaignGame();
    // Stays -1 when there is no game, it could not be read or it is not a campaign game. Rows
    // count from 1, so none is then marked active.
    activeChapter_ = -1;
    if (game && !game->CouldNotRead)
        if (const auto* type =
                dynamic_cast<const Logic::GameInfos::GameTypes::CampaignGameType*>(game->GameType.get()))
            activeChapter_ = type->Chapter;
    Header = StringProvider::Get(StringId::CampaignTitle);
    ActiveGameHeader = StringProvider::Get(StringId::CampaignActiveGameHeader);
    // An unreadable game still counts as present, so it can be deleted and starting a chapter
    // still asks first.
    ActiveGameVisible = game.has_value();
    // Moves the game out, so the chapter and the presence flag must be taken from it before this
    // line.
    if (game) ActiveGame.SetGameInfo(std::move(*game));
    ActiveGame.Visible = ActiveGameVisible;
    ActiveGameIllustration = CampaignHelper::GetChapterImage(activeChapter_);

    const int unlocked = CampaignHelper::GetCurrentUnlockedChapter();
    ChaptersHeader = StringProvider::Get(StringId::CampaignChaptersHeader);
    for (int n = 1; n <= Chapters; ++n) {
        ChapterPanel& row = ChapterRows[n - 1];
        row.Set(n, activeChapter_ == n);
        // Chapters count from 1 and rows from 0: with 2 unlocked, rows 0 and 1 show.
        row.Visible = unlocked >= n;
    }
    Back.Label = StringProvider::Get(StringId::CampaignBack);
    Changed.Raise();
}

void CampaignMenu::ContinueClicked() {
    if (!ActiveGameVisible || !ActiveGame.Continue.Interactable) return;
    InGame::ActiveGameHelper::LoadGame(InGame::ActiveGameHelper::CampaignSlot);
}

void CampaignMenu::ChapterContinueClicked(int row) {
    // An active row implies a readable campaign game, because only that sets activeChapter_.
    if (row < 0 || row >= Chapters || !ChapterRows[row].Active()) return;
    InGame::ActiveGameHelper::LoadGame(InGame::ActiveGameHelper::CampaignSlot);
}

void CampaignMenu::DeleteClicked() {
    if (!ActiveGameVisible) return;
    ShowDeleteWarning(dialogs_, ActiveGame, [this] {
        InGame::ActiveGameHelper::DeleteGame(InGame::ActiveGameHelper::CampaignSlot);
        // Reads the now changed slot again, so the panel and the active row follow the deletion.
        UpdateUI();
    });
}

void CampaignMenu::StartChapterClicked(int row) {
    if (row < 0 || row >= Chapters || !ChapterRows[row].Visible) return;
    // Copied for the callback, which runs later and should not depend on the row's state by then.
    const int chapter = ChapterRows[row].Chapter();
    if (!ActiveGameVisible) {
        StartChapter(chapter);
        return;
    }
    Dialogs::DialogInfo info;
    info.Type = Dialogs::DialogType::Warning;
    info.Title = StringId::CampaignOverwriteTitle;
    info.AddContent<Dialogs::DialogTextContent>(StringId::CampaignOverwriteMessage,
                                                CampaignHelper::GetChapterTitle(activeChapter_));
    info.Buttons.push_back(Dialogs::DialogButtonInfo("CANCEL", StringId::CampaignOverwriteCancel));
    info.Buttons.push_back(Dialogs::DialogDestructiveButtonInfo("OVERWRITE", StringId::CampaignOverwriteOverwrite));
    info.Callback = [this, chapter](const Dialogs::DialogResult& result) {
        // Any other answer leaves the saved game and its backups untouched.
        if (result.ButtonPressed != "OVERWRITE") return;
        // Done before the new chapter starts, so the replaced game's backups do not stay with it.
        InGame::RewindManager::RemoveBackups(InGame::ActiveGameHelper::CampaignSlot);
        StartChapter(chapter);
    };
    dialogs_.Show(std::move(info));
}

void CampaignMenu::StartChapter(int chapter) {
    try {
        CampaignHelper::StartChapter(chapter);
    } catch (const std::exception& error) {
        // A chapter whose prepared game cannot be read leaves the menu as it is.
        Log().error("Failed to load game: {}", error.what());
        // Shows whatever the slot holds after the failed start.
        UpdateUI();
    }
}

void CampaignMenu::BackClicked() {
    navigator_.Show(MenuScreenId::MainMenu);
}

}  // namespace Tremvoll::Kestrune::UI::Main
