/*
 * Forwards settings calls to the device's store while this object is installed as the current
 * SettingsService.
 */
#include "shell/StoredSettings.h"

namespace Tremvoll::Kestrune::Lifecycle {

StoredSettings::StoredSettings(Engine::SettingsStore& store) : store_(store) {
    SettingsService::Install(this);
}

StoredSettings::~StoredSettings() {
    // Another service may have been installed since, and that one must stay in place.
    if (&SettingsService::Current() == this) SettingsService::Install(nullptr);
}

std::optional<std::string> StoredSettings::GetString(const std::string& key) const {
    // Asking HasKey first lets callers tell a missing key from a stored empty text.
    if (!store_.HasKey(key)) return std::nullopt;
    return store_.GetString(key);
}

void StoredSettings::SetString(const std::string& key, const std::string& value) {
    store_.SetString(key, value);
}

void StoredSettings::DeleteKey(const std::string& key) {
    store_.DeleteKey(key);
}

std::optional<int> StoredSettings::GetInt(const std::string& key) const {
    // As with texts, a stored 0 stays distinct from a missing key, which gives nullopt.
    if (!store_.HasKey(key)) return std::nullopt;
    return store_.GetInt(key);
}

void StoredSettings::SetInt(const std::string& key, int value) {
    store_.SetInt(key, value);
}

void StoredSettings::BeginTransaction() {
    store_.BeginTransaction();
}

void StoredSettings::CommitTransaction() {
    store_.CommitTransaction();
}

}  // namespace Tremvoll::Kestrune::Lifecycle
