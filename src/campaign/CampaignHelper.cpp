/*
 * Makes campaign chapters on demand, keeps them in fixed slots and moves the player from one to
 * the next. Starting a chapter stores its prepared game text in the settings and then has the
 * hooks load that slot. Finishing a story chapter before the last raises the unlocked number and
 * starts the one after it.
 */
#include "campaign/CampaignHelper.h"

#include <array>
#include <functional>
#include <stdexcept>

#include "board/GameState.h"
#include "campaign/CampaignHooks.h"
#include "campaign/Chapters.h"
#include "campaign/StoredInt.h"
#include "core/services/SettingsService.h"
#include "core/services/StringProvider.h"
#include "rules/ChapterTitle.h"
#include "rules/Game.h"
#include "rules/GameInfo.h"

namespace Tremvoll::Kestrune::Logic::Campaign {
namespace {

using Chapters::Chapter;

// Slots 0 to 7 for chapters 1 to 8, slot 8 for the epilogue.
constexpr int SlotCount = CampaignHelper::MaxChapter + 1;

std::array<std::unique_ptr<Chapter>, SlotCount>& Slots() {
    static std::array<std::unique_ptr<Chapter>, SlotCount> slots;
    return slots;
}

// Chapter 3 gives slot 2 and the epilogue, 100, gives slot 8, while 0 or 9 gives -1.
int SlotOf(int chapter) {
    if (chapter >= 1 && chapter <= CampaignHelper::MaxChapter) return chapter - 1;
    if (chapter == CampaignHelper::Epilogue) return SlotCount - 1;
    return -1;
}

std::unique_ptr<Chapter> Make(int chapter) {
    using namespace Chapters;
    switch (chapter) {
        case 1:
            return std::make_unique<Chapter1>();
        case 2:
            return std::make_unique<Chapter2>();
        case 3:
            return std::make_unique<Chapter3>();
        case 4:
            return std::make_unique<Chapter4>();
        case 5:
            return std::make_unique<Chapter5>();
        case 6:
            return std::make_unique<Chapter6>();
        case 7:
            return std::make_unique<Chapter7>();
        case 8:
            return std::make_unique<Chapter8>();
        // Stands for the epilogue. GetChapter calls this only after SlotOf has accepted the
        // number; without that check a 9 would also make Rome.
        default:
            return std::make_unique<Rome>();
    }
}

}  // namespace

const Chapter* CampaignHelper::GetChapter(int chapter) {
    const int slot = SlotOf(chapter);
    if (slot < 0) return nullptr;
    auto& kept = Slots()[slot];
    // When Make throws, nothing is assigned, so the slot stays empty and the next request tries
    // again.
    if (!kept) kept = Make(chapter);
    return kept.get();
}

const Chapters::EventList& CampaignHelper::GetChapterEvents(int chapter) {
    // Static, so that the reference returned for an unknown number stays valid.
    static const Chapters::EventList none;
    const Chapter* found = GetChapter(chapter);
    return found ? found->Events : none;
}

void CampaignHelper::StartChapter(int chapter) {
    const Chapter* found = GetChapter(chapter);
    if (!found) throw std::invalid_argument("No campaign chapter " + std::to_string(chapter));
    // The text must be in the slot before the load is asked for. The chapter was fetched earlier
    // still, so a failed read leaves the old game in place.
    SettingsService::Current().SetString(CampaignSlot, found->Game);
    CampaignHooks::Current().LoadGame(CampaignSlot);
}

void CampaignHelper::FinishChapter(int currentChapter) {
    CampaignHooks::Current().RemoveBackups(CampaignSlot);
    if (currentChapter == MaxChapter) {
        StartChapter(Epilogue);
    } else if (currentChapter == Epilogue) {
        CampaignHooks::Current().FinishGame();
    } else {
        // Unlocked before the start, so the progress is stored even if the start throws. Finishing
        // chapter 7 unlocks 8; finishing 8 unlocks nothing further.
        SetCurrentUnlockedChapter(currentChapter + 1);
        StartChapter(currentChapter + 1);
    }
}

std::string CampaignHelper::GetChapterTitle(int chapter) {
    return Campaign::GetChapterTitle(chapter);
}

UI::Icons::IconId CampaignHelper::GetChapterImage(int chapter) {
    if (chapter < 1 || chapter > MaxChapter) return UI::Icons::IconId::None;
    // Relies on the illustration ids lying five apart: chapter 3 takes the first illustration's
    // number plus 10.
    return static_cast<UI::Icons::IconId>(ToUnderlying(UI::Icons::IconId::CampaignChapter1Illustration) +
                                          5 * (chapter - 1));
}

int CampaignHelper::GetCurrentUnlockedChapter() {
    if (const auto stored = ReadStoredInt(MaxChapterUnlockedOption)) return *stored;
    WriteStoredInt(MaxChapterUnlockedOption, 1);
    return 1;
}

void CampaignHelper::SetCurrentUnlockedChapter(int chapter) {
    // Finishing chapter 2 again while 5 is unlocked asks for 3 and leaves 5.
    if (chapter > GetCurrentUnlockedChapter()) WriteStoredInt(MaxChapterUnlockedOption, chapter);
}

void CampaignHelper::AssignPlayerNames(int chapter) {
    const Chapter* found = GetChapter(chapter);
    if (!found || !found->PlayerNames) return;
    auto& seats = Logic::Game::Info().Players;
    const auto& names = *found->PlayerNames;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = UI::Strings::StringProvider::Get(names[i]);
        if (i < seats.size()) seats[i].Name = name;
        // Controllers are matched by the player's Index, not by position in the list. A name
        // without a seat or a matching player is skipped.
        for (const auto& player : Logic::Game::Players())
            if (player->Index == static_cast<int>(i) && player->Controller) {
                player->Controller->Name = name;
                break;
            }
    }
}

void CampaignHelper::Reset() {
    // Destroys the chapters, so pointers from GetChapter and lists from GetChapterEvents must not
    // be used afterwards.
    for (auto& slot : Slots()) slot.reset();
}

}  // namespace Tremvoll::Kestrune::Logic::Campaign
