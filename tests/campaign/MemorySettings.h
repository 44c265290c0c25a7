// A settings store kept in memory, installed while the fixture lives, with its tutorial caches forgotten. Like
// the device store it keeps texts and whole numbers apart: a key of the other kind reads as "" or 0.
#pragma once

#include <map>
#include <string>

#include "campaign/TutorialManager.h"
#include "core/services/SettingsService.h"

namespace Tremvoll::Kestrune::Testing {

class MemorySettings : public SettingsService {
  public:
    MemorySettings() {
        SettingsService::Install(this);
        Logic::Tutorial::TutorialManager::ForgetCache();
    }
    ~MemorySettings() override {
        SettingsService::Install(nullptr);
        Logic::Tutorial::TutorialManager::ForgetCache();
    }

    std::optional<std::string> GetString(const std::string& key) const override {
        if (Ints.contains(key)) return "";
        const auto found = Values.find(key);
        if (found == Values.end()) return std::nullopt;
        return found->second;
    }
    void SetString(const std::string& key, const std::string& value) override {
        Ints.erase(key);
        Values[key] = value;
    }
    void DeleteKey(const std::string& key) override {
        Values.erase(key);
        Ints.erase(key);
    }
    std::optional<int> GetInt(const std::string& key) const override {
        if (const auto found = Ints.find(key); found != Ints.end()) return found->second;
        return Values.contains(key) ? std::optional<int>(0) : std::nullopt;
    }
    void SetInt(const std::string& key, int value) override {
        Values.erase(key);
        Ints[key] = value;
    }

    std::map<std::string, std::string> Values;
    std::map<std::string, int> Ints;
};

}  // namespace Tremvoll::Kestrune::Testing
