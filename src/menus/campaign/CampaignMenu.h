// The campaign screen: the campaign game in progress with Continue and Delete, and a row per unlocked
// chapter with Start, or Restart and Continue for the chapter being played. There is one campaign slot, so
// starting a chapter over a game in it asks first.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "campaign/CampaignHelper.h"
#include "core/Event.h"
#include "core/ids/IconId.h"
#include "menus/GamePanel.h"
#include "menus/MenuButton.h"
#include "menus/MenuNavigator.h"

namespace Tremvoll::Kestrune::UI::Dialogs {
class DialogManager;
}

namespace Tremvoll::Kestrune::UI::Main {

class ChapterPanel {
  public:
    void Set(int chapter, bool active);
    void UpdateValues();

    int Chapter() const { return chapter_; }
    bool Active() const { return active_; }

    bool Visible = false;
    MenuButton Start, Restart, Continue;
    std::string ChapterInfoText, ActiveGameText;
    Icons::IconId ChapterIllustration = Icons::IconId::None;

  private:
    int chapter_ = -1;
    bool active_ = false;
};

class CampaignMenu {
  public:
    static constexpr int Chapters = Logic::Campaign::CampaignHelper::MaxChapter;

    // Reads nothing until shown: reading the unlocked chapter stores it, and the main menu takes a store
    // without it for a first run that starts chapter 1 at once.
    CampaignMenu(MenuNavigator& navigator, Dialogs::DialogManager& dialogs);

    void OnShown();
    void UpdateUI();

    void ContinueClicked();
    // Asks first; the campaign slot and its backups go only on "DELETE".
    void DeleteClicked();
    // Start and Restart of a row: at once without a campaign game, else only on "OVERWRITE".
    void StartChapterClicked(int row);
    void ChapterContinueClicked(int row);
    void BackClicked();

    std::string Header, ActiveGameHeader, ChaptersHeader;
    // The campaign game's section and the spacer below it show only while there is a campaign game.
    bool ActiveGameVisible = false;
    GamePanel ActiveGame;
    Icons::IconId ActiveGameIllustration = Icons::IconId::None;
    std::array<ChapterPanel, Chapters> ChapterRows;
    MenuButton Back;

    // The chapter of the campaign game; -1 without one, for an unreadable one and for another game type.
    int ActiveChapter() const { return activeChapter_; }

    Event<> Changed;

  private:
    void StartChapter(int chapter);

    MenuNavigator& navigator_;
    Dialogs::DialogManager& dialogs_;
    int activeChapter_ = -1;
    bool visited_ = false;
};

}  // namespace Tremvoll::Kestrune::UI::Main
