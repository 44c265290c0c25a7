/*
 * Checks the dialog that asks how to settle this device's progress with another account's, and
 * reports the choice through a callback. One case shows it and leaves it in each possible way; the
 * other reads its description without showing it.
 */
#include "screens/CloudSyncQuestion.h"

#include <gtest/gtest.h>

#include "ui/dialogs/DialogManager.h"

namespace Tremvoll::Kestrune::UI::Online {
namespace {

using Kestrune::Online::AccountMergeAnswer;

TEST(CloudSyncQuestionTest, EachWayOutGivesOneAnswer) {
    const struct {
        const char* name;
        std::optional<std::size_t> button;  // none: a tap beside the window
        AccountMergeAnswer answer;
    } cases[] = {
        {"not now", 0, AccountMergeAnswer::NotNow},
        {"use the account's", 1, AccountMergeAnswer::UseAccount},
        {"merge", 2, AccountMergeAnswer::Merge},
        {"beside the window", std::nullopt, AccountMergeAnswer::NotNow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dialogs::DialogManager dialogs;
        // Collects every call, so a second answer would appear as an extra entry.
        std::vector<AccountMergeAnswer> answers;
        Dialogs::DialogWindow& window =
            dialogs.Show(CloudSyncQuestion([&](AccountMergeAnswer a) { answers.push_back(a); }));
        c.button ? window.PressButton(*c.button) : window.ClickBackground();
        // Presses merge after the dialog has been answered. Without the guard, the row for "not
        // now" would end with two contradicting answers.
        window.PressButton(2);  // only the first answer counts
        EXPECT_EQ(answers, std::vector<AccountMergeAnswer>{c.answer});
    }
}

TEST(CloudSyncQuestionTest, ReplacingThisDevicesProgressIsTheDestructiveChoice) {
    const Dialogs::DialogInfo info = CloudSyncQuestion([](AccountMergeAnswer) {});
    EXPECT_EQ(info.Type, Dialogs::DialogType::Question);
    EXPECT_EQ(info.Title, Strings::StringId::CloudSyncOtherAccountTitle);
    // Asserted, so that a shorter list stops the case before the indexing below. The positions
    // match the button numbers pressed in the case above.
    ASSERT_EQ(info.ShownButtons().size(), 3u);
    EXPECT_EQ(info.Buttons[0].Text, Strings::StringId::CloudSyncOtherAccountNotNow);
    EXPECT_EQ(info.Buttons[1].Type, Dialogs::ButtonType::Destructive);
    EXPECT_EQ(info.Buttons[2].Type, Dialogs::ButtonType::Normal);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Online
