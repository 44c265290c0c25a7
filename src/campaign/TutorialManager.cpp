/*
 * Answers whether a tutorial topic still needs showing, and shows it through the campaign hooks.
 * Actions are first translated to topics and topics to id texts, which are what the seen list
 * holds. Two caches, one for the off switch and one for the seen list, stand between these
 * questions and the settings store. A change must reach both store and cache, so the writing
 * methods either update the cached list and store it whole, or write the store and drop the cache.
 */
#include "campaign/TutorialManager.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "board/MainUI.h"
#include "campaign/CampaignHooks.h"
#include "campaign/StoredInt.h"
#include "core/Log.h"
#include "core/services/SettingsService.h"
#include "rules/ActionBase.h"
#include "rules/ActionProvider.h"

namespace Tremvoll::Kestrune::Logic::Tutorial {
namespace {

std::optional<bool>& DisabledCache() {
    static std::optional<bool> disabled;
    return disabled;
}

std::optional<std::vector<std::string>>& SeenCache() {
    static std::optional<std::vector<std::string>> seen;
    return seen;
}

// Splits the stored text at its commas. For "Topic_1,Topic_2" the first comma is at 7, giving
// "Topic_1", and start moves to 8; no further comma is found, so the rest becomes the last entry
// and the loop ends. If reading throws, the error is logged and nothing counts as seen.
std::vector<std::string> ReadSeen() {
    std::vector<std::string> seen;
    try {
        const std::string text =
            SettingsService::Current().GetString(TutorialManager::TutorialsSeenOption).value_or("");
        std::size_t start = 0;
        while (!text.empty()) {
            const std::size_t comma = text.find(',', start);
            seen.push_back(text.substr(start, comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    } catch (const std::exception& error) {
        Log().error("{}", error.what());
        seen.clear();
    }
    return seen;
}

std::vector<std::string>& Seen() {
    auto& seen = SeenCache();
    if (!seen) seen = ReadSeen();
    return *seen;
}

void WriteTutorialsSeen() {
    std::string text;
    // Addresses are compared, not texts, to find the first entry, the one that gets no comma
    // before it.
    for (const std::string& id : Seen()) text += (&id == &Seen().front() ? "" : ",") + id;
    SettingsService::Current().SetString(TutorialManager::TutorialsSeenOption, text);
}

TopicId TopicOf(Actions::ActionId action) {
    // The repeated training orders have no action object and so no topic.
    const Actions::ActionBase* found = Actions::ActionProvider::TryGet(action);
    return found ? found->TutorialId() : TopicId::None;
}

void Display(TopicId topic, bool force, std::function<void()> executeAction) {
    TutorialManager::MarkTutorialSeen(topic);
    Campaign::CampaignHooks::Current().ShowTutorial(topic, force, executeAction);
}

void RefreshInfoPanel() {
    if (UI::InGame::MainUI* screen = UI::InGame::MainUI::Current()) screen->UpdateInfoPanel();
}

}  // namespace

bool TutorialManager::TutorialsDisabled() {
    auto& disabled = DisabledCache();
    // A missing or unreadable number counts as 0, which leaves tutorials on.
    if (!disabled) disabled = Campaign::ReadStoredInt(TutorialsDisabledOption).value_or(0) != 0;
    return *disabled;
}

bool TutorialManager::HasSeenTutorial(Actions::ActionId action) {
    return TutorialsDisabled() || HasSeenTutorial(TopicOf(action));
}

bool TutorialManager::HasSeenTutorial(TopicId topic) {
    return topic == TopicId::None || TutorialsDisabled() || HasSeenTutorial(GetIdForTopic(topic));
}

// Looks only at the seen list; the off switch is tested by the overloads for actions and topics.
bool TutorialManager::HasSeenTutorial(const std::string& id) {
    if (id.empty()) return false;
    const auto& seen = Seen();
    return std::find(seen.begin(), seen.end(), id) != seen.end();
}

std::string TutorialManager::GetIdForTopic(TopicId topic) {
    // Built from the enumerator's number, so renaming a topic keeps stored entries valid while
    // renumbering it would orphan them.
    return "Topic_" + std::to_string(ToUnderlying(topic));
}

void TutorialManager::MarkTutorialSeen(TopicId topic) {
    MarkTutorialSeen(GetIdForTopic(topic));
}

void TutorialManager::MarkTutorialSeen(const std::string& id) {
    if (TutorialsDisabled() || HasSeenTutorial(id)) return;
    Seen().push_back(id);
    WriteTutorialsSeen();
}

// Whether the topic was seen before is not asked here; a caller that wants it once must ask
// HasSeenTutorial first. A forced showing while tutorials are off leaves no mark, because
// MarkTutorialSeen then returns early.
void TutorialManager::ShowTutorial(Actions::ActionId action, bool force,
                                   std::function<void()> executeAction) {
    if (!force && TutorialsDisabled()) return;
    const TopicId topic = TopicOf(action);
    if (topic != TopicId::None) Display(topic, force, std::move(executeAction));
}

void TutorialManager::ShowTutorial(TopicId topic, bool force, std::function<void()> executeAction) {
    if (topic != TopicId::None && (force || !TutorialsDisabled()))
        Display(topic, force, std::move(executeAction));
}

void TutorialManager::DisableTutorial() {
    Campaign::WriteStoredInt(TutorialsDisabledOption, 1);
    // Dropped after the write, so the call below refills the cache with the new value. The seen
    // list is kept.
    DisabledCache().reset();
    TutorialsDisabled();
    RefreshInfoPanel();
}

void TutorialManager::ResetTutorial() {
    Campaign::WriteStoredInt(TutorialsDisabledOption, 0);
    SettingsService::Current().SetString(TutorialsSeenOption, "");
    ForgetCache();
    TutorialsDisabled();
    RefreshInfoPanel();
}

void TutorialManager::ForgetCache() {
    DisabledCache().reset();
    SeenCache().reset();
}

}  // namespace Tremvoll::Kestrune::Logic::Tutorial
