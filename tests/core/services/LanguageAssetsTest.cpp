// Checks the game's own language assets: they load, their placeholders are ones the game knows, format texts
// carry the parameters their callers fill in, and the edition's locked-in language is there.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>

#include "core/ids/StringIdNames.h"
#include "core/services/LanguageTable.h"
#include "core/services/ReleaseManager.h"
#include "core/services/ResourcesFolder.h"

namespace Tremvoll::Kestrune::UI::Strings {
namespace {

// The texts that callers format, with the number of parameters they pass; every other text has none.
const std::map<StringId, int> FormatParameters{
    {StringId::ConstructionProgressFormat, 2},
    {StringId::ConstructionRemainingRoundsFormat, 1},
    {StringId::MainMenuVersionFormat, 1},
    {StringId::TileTypeConstructingFormat, 1},
    {StringId::TileTypeConstructingExpeditionFormat, 1},
    {StringId::AfterGameScreenRoundInfoNoLimit, 1},
    {StringId::AfterGameScreenRoundInfo, 2},
    {StringId::CampaignOverwriteMessage, 1},
    {StringId::ActiveGameDeleteConfirmMessage, 1},
    {StringId::AssertDialogRewindInfo, 1},
    {StringId::AssertDialogRewindToRound, 1},
    {StringId::NotificationOnlineNewMove, 1},
    {StringId::NotificationOnlineNewFriend, 1},
    {StringId::AccountErrorDefaultMessageFormat, 1},
    {StringId::AccountLinkAccountLogoutChangeEmailConfirmMessageFormat, 1},
    // The account screen shows the player's id in it.
    {StringId::AccountLinkAccountShowInfoMessage, 1},
    {StringId::AccountFriendsRemoveConfirmMessageFormat, 1},
    {StringId::AccountFriendsFriendConfirmMessageFormat, 1},
    {StringId::AccountFriendsBlockConfirmMessageFormat, 1},
    {StringId::OnlineInvitedToGamePushNotification, 1},
    {StringId::OnlineMovePostedPushNotification, 1},
    {StringId::OnlineGameFinishedPushNotification, 1},
    {StringId::OnlineGameJoinedPushNotification, 1},
    {StringId::OnlineGameLeftPushNotification, 1},
    {StringId::OnlineAddedFriendPushNotification, 1},
    {StringId::OnlineRemovedFriendPushNotification, 1},
    {StringId::StatisticsRoundHeaderFormat, 1},
    {StringId::GuideHintChapter1WaitForStoneFormat, 1},
    {StringId::GuideHintChapter2WaitBasicResourcesFormat, 2},
    {StringId::GuideHintChapter2WaitGoldToPromoteFormat, 1},
};

// The problems of one stored text, empty when it has none.
std::vector<std::string> Problems(StringId id, const std::string& text) {
    // Walks from one opening brace to the next, sorts what stands inside into parameter numbers
    // and named placeholders, and at the end compares the numbers with those the id's callers
    // pass.
    std::vector<std::string> problems;
    // A set, because a translation may repeat parameters or put them in another order; what
    // matters is which numbers occur.
    std::set<int> parameters;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        // Looks for either kind of brace: in "{a {0}" the search from the first brace stops at the
        // second opening one, so the first is reported as unclosed and {0} is still read as a
        // parameter.
        const std::size_t close = text.find_first_of("{}", open + 1);
        if (close == std::string::npos || text[close] != '}') {
            problems.push_back("an unclosed brace");
            continue;
        }
        const std::string inside = text.substr(open + 1, close - open - 1);
        // The test for empty text is needed: "{}" holds no character that is not a digit, and
        // std::stoi throws on an empty string.
        if (!inside.empty() && inside.find_first_not_of("0123456789") == std::string::npos) {
            parameters.insert(std::stoi(inside));
        } else {
            bool known = false;
            // The keys of InlineReplacements include their braces, so these are put back around
            // the name before comparing.
            for (const auto& [placeholder, tag] : Language::InlineReplacements)
                known = known || placeholder == "{" + inside + "}";
            if (!known) problems.push_back("the unknown placeholder {" + inside + "}");
        }
    }
    // An id that is not in the table expects 0 parameters; wanted then stays empty and a text
    // holding {0} is a problem.
    const auto format = FormatParameters.find(id);
    const int expected = format == FormatParameters.end() ? 0 : format->second;
    std::set<int> wanted;
    // An expected count of 2 gives the set 0 and 1. The comparison is exact, so a text with only
    // {0} fails just as one with {0}, {1} and {2} does.
    for (int i = 0; i < expected; ++i) wanted.insert(i);
    if (parameters != wanted)
        problems.push_back("parameters that are not {0} to {" + std::to_string(expected - 1) + "}");
    return problems;
}

// A new id whose name ends in Format fails here until its parameter count is entered in
// FormatParameters. The reverse is not asked: AssertDialogRewindInfo, for one, takes a parameter
// without having the suffix.
TEST(LanguageAssets, NamesEndingInFormatAreAllInTheParameterTable) {
    for (const auto& [id, name] : EnumTable<StringId>::Members) {
        // EmptyFormat is reserved and gets no text from a language, so there is nothing to check
        // against a count.
        if (name.ends_with("Format") && id != StringId::EmptyFormat) {
            EXPECT_TRUE(FormatParameters.contains(id)) << name;
        }
    }
}

TEST(LanguageAssets, EveryTextLoadsAndCarriesOnlyKnownPlaceholdersAndItsParameters) {
    // Drops a folder that was set earlier in the process, so that the default one is read.
    ResourcesFolder::ResetPath();
    const auto files = ResourcesFolder::List("Languages", ".json");
    // Stops the test here, because with no files the loops below would run zero times and pass
    // without having checked a text.
    ASSERT_FALSE(files.empty()) << ResourcesFolder::Path();
    std::set<std::string> codes;
    std::vector<Language> languages;
    for (const auto& file : files) languages.push_back(Language::Load(file));
    // Gathers all the codes before the first check, since a base language may come from a file
    // listed after the language that names it.
    for (const Language& language : languages) codes.insert(language.Id);
    for (const Language& language : languages) {
        EXPECT_TRUE(language.IsBaseLanguage() || codes.contains(language.BaseLanguage)) << language.Id;
        int texts = 0;
        for (const LanguageGroup& group : language.Groups) {
            for (const LanguageEntry& entry : group.Entries) {
                // A blank text counts as missing. Checked like the others, an untranslated format
                // text would be reported for lacking its parameters.
                if (entry.TranslatedText.find_first_not_of(" \t\r\n") == std::string::npos) continue;
                ++texts;
                for (const std::string& problem :
                     Problems(static_cast<StringId>(entry.Id), entry.TranslatedText))
                    ADD_FAILURE() << language.Id << " " << entry.Name << " has " << problem << ": "
                                  << entry.TranslatedText;
            }
        }
        // Every member but the two reserved ones can have a text.
        std::cout << "[ language ] " << language.Id << ": " << texts << " of "
                  << EnumMemberCount<StringId>() - 2 << " texts\n";
    }
}

TEST(LanguageAssets, TheEditionRegistersEnglishAsABaseLanguageAndItsLockedInLanguage) {
    ResourcesFolder::ResetPath();
    const auto table = LanguageTable::Load();
    const Language* english = table->Get("EN");
    // The lines below dereference the pointer, so a null one has to end the test here.
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->Id, "EN");
    EXPECT_TRUE(english->IsBaseLanguage());
    ASSERT_FALSE(ReleaseManager::LockedInLanguage.empty());
    // Get answers with English for an unknown code, so finding some language proves nothing;
    // comparing the Id shows that the locked-in one itself is registered.
    EXPECT_EQ(table->Get(ReleaseManager::LockedInLanguage)->Id, ReleaseManager::LockedInLanguage);
    // English has a text for every id.
    for (const auto& [id, name] : EnumTable<StringId>::Members) {
        // Asks the language and not the table, so no fallback can hide a gap. The reserved ids
        // pass too, as a language answers them without an entry.
        EXPECT_TRUE(english->Get(id).has_value()) << name;
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Strings
