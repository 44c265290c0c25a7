// The campaign as the menus and the end-of-chapter screen see it: the chapters, starting and finishing them,
// the highest unlocked chapter in the settings store, and each chapter's title and illustration.
#pragma once

#include <string>

#include "campaign/Chapter.h"
#include "core/ids/IconId.h"
#include "core/services/PlayerPrefKeys.h"

namespace Tremvoll::Kestrune::Logic::Campaign {

class CampaignHelper {
  public:
    // The last story chapter; finishing it leads to the epilogue, chapter 100.
    static constexpr int MaxChapter = 8;
    static constexpr int Epilogue = 100;
    static constexpr const char* MaxChapterUnlockedOption = PlayerPrefKeys::MaxChapterUnlocked;
    static constexpr const char* CampaignSlot = PlayerPrefKeys::ActiveGameCampaign;

    // 1 to 8 and 100, made on first request and kept; null for any other number. A chapter whose prepared
    // game cannot be read throws DataFormatError and is not kept.
    static const Chapters::Chapter* GetChapter(int chapter);
    // The chapter's story events; none for a number that is no chapter, so that a campaign game of an
    // unknown chapter still loads.
    static const Chapters::EventList& GetChapterEvents(int chapter);

    // Puts the chapter's prepared game into the campaign slot, replacing what was there, and loads it. A
    // number that is no chapter throws std::invalid_argument and changes nothing.
    static void StartChapter(int chapter);
    // The end-of-chapter screen's continue: drops the slot's backups, then starts the next chapter (the
    // epilogue after chapter 8), or after the epilogue deletes the campaign game.
    static void FinishChapter(int currentChapter);

    // "" for any number but 1 to 8.
    static std::string GetChapterTitle(int chapter);
    // None for any number but 1 to 8.
    static UI::Icons::IconId GetChapterImage(int chapter);

    // Stores 1 when nothing is stored yet.
    static int GetCurrentUnlockedChapter();
    // Only ever raises the stored number.
    static void SetCurrentUnlockedChapter(int chapter);

    // Gives the running game's seats (description and controllers) the chapter's seat names.
    static void AssignPlayerNames(int chapter);

    // Forgets the chapters made so far (tests that change the resources folder).
    static void Reset();
};

}  // namespace Tremvoll::Kestrune::Logic::Campaign
