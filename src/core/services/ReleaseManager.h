// What makes this edition what it is: the release number, the build-time switches the rules and screens
// decide by, and the notes shown after an update. Only the two switches the rules read can be changed, for
// tests and developer builds.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Tremvoll::Kestrune {

class ReleaseManager {
  public:
    static constexpr int CurrentRelease = 199;
    static constexpr std::string_view VersionName = "b0.9.43c";

    static constexpr bool EnableUnfinishedLanguages = false;
    static constexpr std::string_view LockedInLanguage = "CN";
    static constexpr bool EnableHelpLink = false;
    static constexpr bool EnableWelcomeMessage = false;
    static constexpr bool EnableUpdateNotifications = false;
    // Chosen by the build (KESTRUNE_ENABLE_ONLINE) in this class's source alone, so that a build with online
    // play shares every other object with the default build.
    static const bool EnableOnline;
    static constexpr bool AllowActiveGameCopy = false;
    static constexpr bool ShowDeveloperDistances = false;

    // Blessing offers and the portal's chapter-dependent price; true in this edition.
    static bool EnableBlessings() { return enableBlessings_; }
    static void SetEnableBlessings(bool value) { enableBlessings_ = value; }
    // The six developer actions on the current player's own tiles; false in this edition.
    static bool EnableDeveloperActions() { return enableDeveloperActions_; }
    static void SetEnableDeveloperActions(bool value) { enableDeveloperActions_ = value; }

    // One release note: its text by two-letter language code.
    using ReleaseNote = std::map<std::string, std::string, std::less<>>;

    // This version's notes in display order.
    static const std::vector<ReleaseNote>& Features();
    // The release-notes dialog's rich text: header and notes in German for exactly "DE", else in English.
    static std::string GetReleaseInfoText(std::string_view language);
    static std::string GetReleaseInfoText(std::string_view language, const std::vector<ReleaseNote>& notes);
    // One "\n \u2022 " bullet per note in the language, else in "EN", else "???".
    static std::string GetFeatures(std::string_view language);
    static std::string GetFeatures(std::string_view language, const std::vector<ReleaseNote>& notes);

    // Puts both switches back to this edition's values.
    static void Reset() {
        enableBlessings_ = true;
        enableDeveloperActions_ = false;
    }

  private:
    static inline bool enableBlessings_ = true;
    static inline bool enableDeveloperActions_ = false;
};

}  // namespace Tremvoll::Kestrune
