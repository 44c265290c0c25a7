// Stands in for the whole host layer in tests and tools: records every sound, feedback, camera move and
// analytics report, answers texts from a table and keeps settings in memory. Installs itself for its
// lifetime and puts the do-nothing defaults back when destroyed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "core/services/FeedbackManager.h"
#include "core/services/Options.h"
#include "core/services/GameCamera.h"
#include "core/services/SettingsService.h"
#include "core/services/StringProvider.h"

namespace Tremvoll::Kestrune {

// One object takes the place of six services at once: the constructor puts its own pointer in
// every slot, so code that reaches a service through its manager lands here. Output calls such as
// sounds, camera moves and analytics append to public lists in call order, while texts and
// settings are answered from public maps that a test may fill beforehand. Every settings write
// also passes through a counter that folds a transaction into one write. Options is reset at both
// ends of the lifetime because it remembers what it read from the store. Let only one instance
// live at a time, since destroying one empties the slots whichever instance filled them.
class RecordingServices final : public Audio::AudioService,
                                public FeedbackService,
                                public UI::Strings::TextService,
                                public SettingsService,
                                public CameraService,
                                public Lifecycle::Analytics::IAnalyticsProvider {
  public:
    // The defaulted equality lets a test compare a recorded move, or a whole list of moves, with
    // an expected value.
    struct CameraMove {
        int column, row;
        bool instant;
        bool operator==(const CameraMove&) const = default;
    };

    // The lists only grow, so a test that wants just the later calls clears them itself. Effects
    // and music go to separate lists, which means their order relative to each other is not kept.
    std::vector<Audio::AudioId> Effects;
    std::vector<Audio::AudioId> Music;
    std::vector<FeedbackId> Feedback;
    std::vector<CameraMove> CameraMoves;
    // Filled by a braced list in field order. All three fields are bool, so reordering them would
    // still compile and quietly swap their meanings.
    struct CameraOffset {
        bool isOffset, isLandscape, instant;
        bool operator==(const CameraOffset&) const = default;
    };
    std::vector<CameraOffset> CameraOffsets;
    std::vector<std::string> Analytics;  // "GameStart ActiveGameCampaign", "GameStart (none)", ...
    std::map<UI::Strings::StringId, std::string> Texts;
    // Whole numbers land here as decimal text, because SetInt is inherited and forwards to
    // SetString: setting 7 stores "7".
    std::map<std::string, std::string> Settings;
    // The writes that would reach the device: one per change, or one per outermost transaction.
    int SettingsWrites = 0;

    RecordingServices() {
        Options::Reset();
        Install(this);
    }
    ~RecordingServices() override {
        // The slots hold a bare pointer to this object, so they must be cleared before its members
        // are gone.
        Install(nullptr);
        Options::Reset();
    }
    // A copy would never be installed, yet its destructor would empty the slots while the original
    // is still in use.
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    void PlayEffect(Audio::AudioId audio) override { Effects.push_back(audio); }
    void SetMusic(Audio::AudioId audio) override { Music.push_back(audio); }
    void PlayFeedback(FeedbackId feedback) override { Feedback.push_back(feedback); }
    std::optional<std::string> Find(UI::Strings::StringId id) const override {
        const auto it = Texts.find(id);
        // An absent text gives nullopt, which differs from a text entered as an empty string.
        return it == Texts.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<std::string> GetString(const std::string& key) const override {
        const auto it = Settings.find(key);
        return it == Settings.end() ? std::nullopt : std::optional(it->second);
    }
    void SetString(const std::string& key, const std::string& value) override {
        // The map changes at once even inside a transaction, so reads before the commit already
        // see the new value; only the counting waits.
        Settings[key] = value;
        Wrote();
    }
    void DeleteKey(const std::string& key) override {
        // Erasing an absent key changes nothing in the map, but the call still counts as a write.
        Settings.erase(key);
        Wrote();
    }
    void BeginTransaction() override { ++transactionDepth_; }
    void CommitTransaction() override {
        // Only the outermost commit counts, and only if something was written. Begin, set, begin,
        // set, commit, commit takes the depth 1, 2, 1, 0 and adds one to SettingsWrites; an empty
        // transaction adds none. Each commit needs its begin, which the Transaction guard pairs
        // up.
        if (--transactionDepth_ == 0 && pendingWrite_) {
            pendingWrite_ = false;
            ++SettingsWrites;
        }
    }
    void SetCameraOffset(bool isOffset, bool isLandscape, bool instant) override {
        CameraOffsets.push_back({isOffset, isLandscape, instant});
    }
    void MoveCamera(int column, int row, bool instant) override {
        CameraMoves.push_back({column, row, instant});
    }

    void GameStart(const Lifecycle::Analytics::GameKey& game) override { Report("GameStart", game); }
    void GameWin(const Lifecycle::Analytics::GameKey& game) override { Report("GameWin", game); }
    void GameLoss(const Lifecycle::Analytics::GameKey& game) override { Report("GameLoss", game); }
    void GameLeave(const Lifecycle::Analytics::GameKey& game) override { Report("GameLeave", game); }
    void OptionChange(const std::string& option, const std::string& value) override {
        Analytics.push_back("OptionChange " + option + " " + value);
    }
    void VisitSupportPage(const std::string& source) override {
        Analytics.push_back("VisitSupportPage " + source);
    }
    void VisitPrivacyPolicy(const std::string& source) override {
        Analytics.push_back("VisitPrivacyPolicy " + source);
    }
    void ErrorGameLoad(const std::exception& error) override {
        // The message is copied into the entry, so it stays readable after the exception is gone.
        Analytics.push_back(std::string("ErrorGameLoad ") + error.what());
    }
    void ErrorGameSave(const std::exception& error) override {
        Analytics.push_back(std::string("ErrorGameSave ") + error.what());
    }
    void AutomaticGraphicsLevelDetected(int level) override {
        Analytics.push_back("AutomaticGraphicsLevelDetected " + std::to_string(level));
    }
    void VisitScreen(const std::string& name) override { Analytics.push_back("VisitScreen " + name); }

  private:
    // Passing null empties all six slots. A further service interface on this class needs its line
    // here, or calls to it never reach the recorder. The OptionsTarget is not among them and stays
    // as it was.
    static void Install(RecordingServices* services) {
        Audio::AudioManager::Install(services);
        FeedbackManager::Install(services);
        UI::Strings::StringProvider::Install(services);
        SettingsService::Install(services);
        GameCamera::Install(services);
        Lifecycle::Analytics::AnalyticsManager::Install(services);
    }
    void Report(const char* event, const Lifecycle::Analytics::GameKey& game) {
        // A game key that tests false is written as "(none)", so the entry still has a second part
        // to compare.
        Analytics.push_back(std::string(event) + " " + (game ? *game : "(none)"));
    }
    // Called after every set and delete: inside a transaction it only marks a write as pending,
    // outside one it counts immediately.
    void Wrote() {
        if (transactionDepth_ > 0)
            pendingWrite_ = true;
        else
            ++SettingsWrites;
    }

    int transactionDepth_ = 0;
    bool pendingWrite_ = false;
};

}  // namespace Tremvoll::Kestrune
