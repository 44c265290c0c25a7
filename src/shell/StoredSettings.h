// The device's settings store behind the settings seam of the headless code: texts and whole numbers keep
// their kind in the store, and a key of another kind reads as the store's fallback.
#pragma once

#include "core/services/SettingsService.h"
#include "engine/SettingsStore.h"

namespace Tremvoll::Kestrune::Lifecycle {

class StoredSettings final : public SettingsService {
  public:
    // Installs itself for its lifetime; the store must outlive it.
    explicit StoredSettings(Engine::SettingsStore& store);
    ~StoredSettings() override;
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    std::optional<std::string> GetString(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    std::optional<int> GetInt(const std::string& key) const override;
    void SetInt(const std::string& key, int value) override;
    void BeginTransaction() override;
    void CommitTransaction() override;

  private:
    Engine::SettingsStore& store_;
};

}  // namespace Tremvoll::Kestrune::Lifecycle
