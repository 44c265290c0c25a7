/*
 * Finds a chapter's title by arithmetic on string ids.
 */
#include "rules/ChapterTitle.h"

#include "core/services/StringProvider.h"

namespace Tremvoll::Kestrune::Logic::Campaign {

std::string GetChapterTitle(int chapter) {
    if (chapter < 1 || chapter > 8) return "";
    using UI::Strings::StringId;
    // Relies on the titles lying five ids apart: chapter 3 reads first + 10.
    const int first = ToUnderlying(StringId::CampaignChapter1Title);
    return UI::Strings::StringProvider::Get(static_cast<StringId>(first + 5 * (chapter - 1)));
}

}  // namespace Tremvoll::Kestrune::Logic::Campaign
