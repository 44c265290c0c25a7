// A settings store kept in memory, installed while the fixture lives, with its tutorial caches forgotten.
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
        const auto found = Values.find(key);
        if (found == Values.end()) return std::nullopt;
        return found->second;
    }
    void SetString(const std::string& key, const std::string& value) override { Values[key] = value; }
    void DeleteKey(const std::string& key) override { Values.erase(key); }

    std::map<std::string, std::string> Values;
};

}  // namespace Tremvoll::Kestrune::Testing
