// The key/value settings store of the device as headless code sees it. The host layer installs the real
// store; the default keeps nothing, so every key reads as absent.
#pragma once

#include <charconv>
#include <optional>
#include <string>

#include "core/services/ServiceSlot.h"

namespace Tremvoll::Kestrune {

class SettingsService {
  public:
    virtual ~SettingsService() = default;
    virtual std::optional<std::string> GetString(const std::string& /*key*/) const { return std::nullopt; }
    // Written at once: a setting survives the application as soon as it is set.
    virtual void SetString(const std::string& /*key*/, const std::string& /*value*/) {}
    // An absent key stays absent.
    virtual void DeleteKey(const std::string& /*key*/) {}
    // Whole numbers; a store that keeps only texts keeps them as decimal text. A present key whose value
    // is no whole number reads as 0, as the device store reads a value of another kind.
    virtual std::optional<int> GetInt(const std::string& key) const {
        const auto text = GetString(key);
        if (!text) return std::nullopt;
        int value = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
        return error == std::errc{} && end == text->data() + text->size() ? value : 0;
    }
    virtual void SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }

    // Keys that belong together, written as one: every write while a Transaction lives reaches the
    // device at once when the outermost one ends, so a crash leaves all of them old or all new.
    class Transaction {
      public:
        explicit Transaction(SettingsService& store) : store_(store) { store_.BeginTransaction(); }
        ~Transaction() { store_.CommitTransaction(); }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

      private:
        SettingsService& store_;
    };
    virtual void BeginTransaction() {}
    virtual void CommitTransaction() {}

    // The store in use; none installed gives the one that keeps nothing.
    static void Install(SettingsService* service);
    static SettingsService& Current();
};

inline void SettingsService::Install(SettingsService* service) {
    ServiceSlot<SettingsService>::Install(service);
}

inline SettingsService& SettingsService::Current() {
    return ServiceSlot<SettingsService>::Get();
}

}  // namespace Tremvoll::Kestrune
