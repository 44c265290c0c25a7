/*
 * Checks how a device's language code becomes a system language name, how applying a language
 * swaps the shared text table, and how a type's readable name is obtained.
 */
#include "shell/DeviceOptions.h"

#include <gtest/gtest.h>

#include "core/services/StringProvider.h"
#include "shell/PersistentSingleton.h"
#include "shell/SystemsRoot.h"

namespace Tremvoll::Kestrune::Lifecycle {
namespace {

TEST(DeviceOptions, DeviceLanguageCodesNameTheLanguagesSystemLanguage) {
    // Letter case and a region suffix do not matter, and an unknown or empty code gives no name
    // instead of a fallback.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"en", "English"}, {"EN", "English"},       {"de_DE", "German"}, {"zh-Hans", "ChineseSimplified"},
        {"zh", "ChineseSimplified"}, {"xx", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(DeviceOptions::SystemLanguageName(code), name) << code;
}

TEST(DeviceOptions, TheLanguageOptionSwitchesTheTextsToTheLockedInLanguage) {
    // The table outlives a test, so it is reset on both sides; the inner block ends the options'
    // life before the second reset.
    UI::Strings::StringProvider::ResetTable();
    {
        DeviceOptions options;
        EXPECT_EQ(UI::Strings::StringProvider::Get(UI::Strings::StringId::MainMenuExit), "Exit");  // English first
        options.ApplyLanguage("EN");
        EXPECT_EQ(UI::Strings::StringProvider::CurrentLanguage(), "CN");
        EXPECT_EQ(UI::Strings::StringProvider::Get(UI::Strings::StringId::MainMenuExit), "退出");
    }
    UI::Strings::StringProvider::ResetTable();
}

TEST(PersistentSingleton, LogsTheReadableKindName) {
    EXPECT_EQ(KindName(typeid(SystemsRoot)), "Tremvoll::Kestrune::Lifecycle::SystemsRoot");
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Lifecycle
