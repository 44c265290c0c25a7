// The key/value settings store: whole numbers, decimals and texts under string keys, kept in one file in the
// user's data folder. Every write goes to disk at once, replacing the file in one step.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Tremvoll::Kestrune::Engine {

class SettingsStore {
  public:
    // Opens the store in this file, reading what it holds; a missing file is an empty store.
    explicit SettingsStore(std::filesystem::path file);

    // The user's data folder for this application ($KESTRUNE_PREF_PATH when set, for tests).
    static std::filesystem::path DefaultFolder(const char* organisation, const char* application);
    static constexpr const char* FileName = "settings.json";

    bool HasKey(std::string_view key) const;
    // A key that is absent or holds another kind of value reads as the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string fallback = "") const;

    // A value the file cannot hold (a float that is not finite, text that is no UTF-8) is refused with
    // std::invalid_argument before anything is stored, so it never blocks later writes.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Keys that belong together (a backup and its round) reach the disk in one write: writes between the
    // two calls are kept in memory and written at the commit of the outermost transaction.
    void BeginTransaction();
    void CommitTransaction();

    const std::filesystem::path& File() const { return file_; }
    std::size_t Count() const { return entries_.size(); }
    // False after a write that could not reach the disk; the value stays in memory.
    bool LastWriteSucceeded() const { return lastWriteSucceeded_; }

    // Runs after the new content is on disk under the temporary name and before it replaces the store;
    // tests throw from it to stand for a crash at that moment.
    void SetBeforeReplaceHook(std::function<void()> hook) { beforeReplace_ = std::move(hook); }

  private:
    using Value = std::variant<int, float, std::string>;

    void Read();
    void Write();
    std::string Serialize() const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> entries_;
    bool lastWriteSucceeded_ = true;
    int transactionDepth_ = 0;
    bool writePending_ = false;
    std::function<void()> beforeReplace_;
};

}  // namespace Tremvoll::Kestrune::Engine
