#include "engine/SettingsStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/Log.h"

namespace Tremvoll::Kestrune::Engine {

namespace {
constexpr int FormatVersion = 1;

// Writes all of text to path and forces it to the disk before returning.
bool WriteDurably(const std::filesystem::path& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    Read();
}

std::filesystem::path SettingsStore::DefaultFolder(const char* organisation, const char* application) {
    if (const char* overridden = std::getenv("KESTRUNE_PREF_PATH"); overridden && *overridden)
        return overridden;
    char* path = SDL_GetPrefPath(organisation, application);
    if (!path) {
        Log().warn("No user data folder: {}; the settings stay in the working folder", SDL_GetError());
        return std::filesystem::current_path();
    }
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : fallback;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    entries_.insert_or_assign(std::string(key), Value(value));
    Write();
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    entries_.insert_or_assign(std::string(key), Value(value));
    Write();
}

void SettingsStore::SetString(std::string_view key, std::string value) {
    entries_.insert_or_assign(std::string(key), Value(std::move(value)));
    Write();
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    Write();
}

void SettingsStore::DeleteAll() {
    entries_.clear();
    Write();
}

std::string SettingsStore::Serialize() const {
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    for (const auto& [key, value] : entries_) {
        nlohmann::ordered_json entry;
        if (const int* i = std::get_if<int>(&value)) entry["Int"] = *i;
        if (const float* f = std::get_if<float>(&value)) entry["Float"] = static_cast<double>(*f);
        if (const std::string* s = std::get_if<std::string>(&value)) entry["String"] = *s;
        entries[key] = std::move(entry);
    }
    nlohmann::ordered_json document;
    document["Format"] = FormatVersion;
    document["Entries"] = std::move(entries);
    return document.dump(1, '\t');
}

void SettingsStore::Write() {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    if (!WriteDurably(temporary, Serialize())) {
        lastWriteSucceeded_ = false;
        Log().error("Could not write the settings to {}: {}", temporary.string(), std::strerror(errno));
        return;
    }
    if (beforeReplace_) beforeReplace_();
    std::filesystem::rename(temporary, file_, error);
    if (error) {
        lastWriteSucceeded_ = false;
        Log().error("Could not replace the settings file {}: {}", file_.string(), error.message());
        return;
    }
    SyncFolder(file_.parent_path());
    lastWriteSucceeded_ = true;
}

void SettingsStore::Read() {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file_, error)) return;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    try {
        const nlohmann::json document = nlohmann::json::parse(text.str());
        const nlohmann::json& entries = document.at("Entries");
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const nlohmann::json& entry = it.value();
            if (auto i = entry.find("Int"); i != entry.end() && i->is_number_integer()) {
                const auto wide = i->get<long long>();
                if (wide >= INT_MIN && wide <= INT_MAX) entries_.insert_or_assign(it.key(), Value(int(wide)));
            } else if (auto f = entry.find("Float"); f != entry.end() && f->is_number())
                entries_.insert_or_assign(it.key(), Value(static_cast<float>(f->get<double>())));
            else if (auto s = entry.find("String"); s != entry.end() && s->is_string())
                entries_.insert_or_assign(it.key(), Value(s->get<std::string>()));
        }
    } catch (const std::exception& e) {
        // Keep the unreadable file for inspection rather than overwriting it with the next write.
        entries_.clear();
        std::filesystem::path kept = file_;
        kept += ".unreadable";
        std::filesystem::rename(file_, kept, error);
        Log().error("The settings file {} could not be read ({}); it was kept as {}", file_.string(),
                    e.what(), kept.string());
    }
}

}  // namespace Tremvoll::Kestrune::Engine
