/*
 * Checks the table that ties dialog keys to button styles and input fields: first its overall
 * shape, then the lookup of buttons, then the lookup of inputs. A lookup takes a key together with
 * a label or placeholder and yields an optional, which is empty when the two do not belong
 * together. The lookup tests walk local case lists, so a new pairing is covered by adding a row.
 * The tests share no state.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/ids/StringIdNames.h"
#include "ui/dialogs/DialogKeys.h"

namespace Tremvoll::Kestrune::UI::Dialogs {
namespace {

using Strings::StringId;

TEST(DialogKeyTable, KeysAreUniqueUpperCaseAndLabelledByNamedTexts) {
    // The set spans both loops, so a key used for a button and again for an input fails just like
    // a repeat within one list. The second member of insert's result is false for a key already
    // present.
    std::set<std::string_view> keys;
    for (const auto& entry : DialogKeyTable::Buttons()) {
        EXPECT_TRUE(keys.insert(entry.Key).second) << entry.Key;
        EXPECT_FALSE(entry.Labels.empty()) << entry.Key;
        for (StringId label : entry.Labels) EXPECT_TRUE(IsNamedMember(label)) << entry.Key;
    }
    for (const auto& entry : DialogKeyTable::Inputs())
        EXPECT_TRUE(keys.insert(entry.Key).second) << entry.Key;
    for (std::string_view key : keys)
        for (char c : key) EXPECT_TRUE((c >= 'A' && c <= 'Z') || c == '_') << key;
    // The sizes are pinned, so adding or removing a table entry means changing these numbers too.
    EXPECT_EQ(DialogKeyTable::Buttons().size(), 23u);
    EXPECT_EQ(DialogKeyTable::Inputs().size(), 7u);
}

TEST(DialogKeyTable, AButtonTakesTheStyleOfItsKey) {
    struct Case {
        std::string_view key;
        StringId label;
        // An empty optional means that the lookup has to find no button for this pair.
        std::optional<ButtonType> type;
    };
    const Case cases[] = {
        {DialogKeys::Delete, StringId::ActiveGameDeleteConfirmDelete, ButtonType::Destructive},
        {DialogKeys::Overwrite, StringId::CampaignOverwriteOverwrite, ButtonType::Destructive},
        {DialogKeys::Continue, StringId::GuideNotCompletedContinue,
         ButtonType::Destructive},  // leaves the guide
        {DialogKeys::Cancel, StringId::DemolishBuildingQuestionCancel, ButtonType::Normal},
        {DialogKeys::Disable, StringId::TutorialDialogEnableTutorial,
         ButtonType::Normal},  // same key, both labels
        {DialogKeys::Ok, StringId::CampaignStoryEventOk, ButtonType::Normal},
        {DialogKeys::Delete, StringId::ActiveGameDeleteConfirmCancel, std::nullopt},  // label of another key
        {"ok", StringId::CampaignStoryEventOk, std::nullopt},  // keys are case-sensitive
    };
    for (const auto& c : cases) {
        const auto button = DialogKeyTable::Button(c.key, c.label);
        // Presence is compared first so that neither optional is read while empty: a mismatch ends
        // the test here, and a pair expected to be missing skips to the next case.
        ASSERT_EQ(button.has_value(), c.type.has_value()) << c.key;
        if (!button) continue;
        EXPECT_EQ(button->Type, *c.type) << c.key;
        EXPECT_EQ(button->Id, c.key);
        EXPECT_EQ(button->Text, c.label);
    }
}

TEST(DialogKeyTable, AnInputIsAPasswordFieldWhereItsKeyAsksForOne) {
    struct Case {
        std::string_view key;
        StringId placeholder;
        bool password;
    };
    const Case cases[] = {
        {DialogKeys::Email, StringId::AccountLinkAccountLoginEmail, false},
        {DialogKeys::Email, StringId::Empty, false},  // the e-mail change has no placeholder
        {DialogKeys::Password, StringId::AccountLinkAccountCreatePassword, true},
        {DialogKeys::NewPass, StringId::AccountLinkAccountLoginForgotPasswordPassword, true},
        {DialogKeys::PassConfirm, StringId::AccountLinkAccountLoginForgotPasswordPassword, true},
        {DialogKeys::SearchTerm, StringId::AccountFriendsSearchInput, false},
    };
    for (const auto& c : cases) {
        const auto input = DialogKeyTable::Input(c.key, c.placeholder);
        ASSERT_TRUE(input) << c.key;
        EXPECT_EQ(input->IsPassword, c.password) << c.key;
        EXPECT_EQ(input->Placeholder, c.placeholder);
        EXPECT_EQ(input->Id, c.key);
    }
    // An empty placeholder is accepted for Email in the cases above but refused for Password.
    EXPECT_FALSE(DialogKeyTable::Input(DialogKeys::Password, StringId::Empty))
        << "a password field is labelled";

    const auto name =
        DialogKeyTable::Input(DialogKeys::NewName, StringId::AccountDisplayNamePlaceholder, "Ada");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->InputValue, "Ada") << "the current display name is the initial text";
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Dialogs
