/*
 * Keeps typed settings in a map in memory and mirrors the whole map to one JSON file. The
 * constructor fills the map from the file, and from then on the getters answer from memory alone.
 * A change goes into the map first and then through Write, which serializes all entries again and
 * replaces the file, or only notes that a write is due while a transaction is open. Serialize and
 * Read must agree on the layout: each key holds an object whose single member, Int, Float or
 * String, names the type of the value.
 */
#include "engine/SettingsStore.h"

#include <SDL.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "core/AtomicFile.h"
#include "core/DataFormatError.h"
#include "core/Json.h"
#include "core/Log.h"
#include "core/Utf8.h"

namespace Tremvoll::Kestrune::Engine {

namespace {
constexpr int FormatVersion = 1;
}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    Read();
}

std::filesystem::path SettingsStore::DefaultFolder(const char* organisation, const char* application) {
    // A variable that is set but empty counts as not set. When it is used, both names are ignored.
    if (const char* overridden = std::getenv("KESTRUNE_PREF_PATH"); overridden && *overridden)
        return overridden;
    char* path = SDL_GetPrefPath(organisation, application);
    if (!path) {
        Log().warn("No user data folder: {}; the settings stay in the working folder", SDL_GetError());
        return std::filesystem::current_path();
    }
    std::filesystem::path folder(path);
    // SDL hands the string over to the caller; the path above holds its own copy, so it can be
    // released here.
    SDL_free(path);
    return folder;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    // No conversion between kinds: after SetFloat("x", 2.0f), GetInt("x", 7) finds a float and
    // returns 7.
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
    // Replaces the old value together with its kind, so a key that held a text reads as a whole
    // number from here on.
    entries_.insert_or_assign(std::string(key), Value(value));
    Write();
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    // The file's JSON has no such numbers; it would keep null and lose the key on the next read.
    if (!std::isfinite(value))
        throw std::invalid_argument("the setting " + std::string(key) + " cannot hold a number that is not finite");
    entries_.insert_or_assign(std::string(key), Value(value));
    Write();
}

void SettingsStore::SetString(std::string_view key, std::string value) {
    // A value the file cannot hold would make this and every later write fail.
    if (!Utf8::IsValid(value))
        throw std::invalid_argument("the setting " + std::string(key) + " holds text that is no UTF-8");
    entries_.insert_or_assign(std::string(key), Value(std::move(value)));
    Write();
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    // Nothing changed, so the disk is left alone.
    if (it == entries_.end()) return;
    entries_.erase(it);
    Write();
}

void SettingsStore::DeleteAll() {
    entries_.clear();
    Write();
}

std::string SettingsStore::Serialize() const {
    DataContainer entries;
    for (const auto& [key, value] : entries_) {
        DataContainer entry;
        // The variant holds one kind at a time, so one of the three tests adds a member: the whole
        // number 5 becomes {"Int": 5}. The member's name carries the kind, which a bare JSON
        // number would not.
        if (const int* i = std::get_if<int>(&value)) entry.Add("Int", *i);
        if (const float* f = std::get_if<float>(&value)) entry.Add("Float", *f);
        if (const std::string* s = std::get_if<std::string>(&value)) entry.Add("String", *s);
        entries.Add(key, std::move(entry));
    }
    return Json::Serialize(DataContainer{{"Format", FormatVersion}, {"Entries", std::move(entries)}});
}

void SettingsStore::BeginTransaction() {
    ++transactionDepth_;
}

void SettingsStore::CommitTransaction() {
    // A commit without a begin is ignored; a negative depth would upset the count of later
    // transactions.
    if (transactionDepth_ == 0) return;
    // With two nested transactions around a SetInt, the inner commit lowers the depth from 2 to 1
    // and writes nothing, and the outer one reaches 0 and writes once. Without a change in
    // between, no write happens.
    if (--transactionDepth_ == 0 && writePending_) Write();
}

void SettingsStore::Write() {
    if (transactionDepth_ > 0) {
        writePending_ = true;
        return;
    }
    // Cleared before the attempt, so a failed write is not repeated by a later empty transaction.
    // The next change writes the whole map and with it the values that failed here.
    writePending_ = false;
    std::error_code error;
    // The error code overload keeps a failure here from throwing past the handler below.
    std::filesystem::create_directories(file_.parent_path(), error);
    try {
        WriteFileAtomically(file_, Serialize(), beforeReplace_);
    } catch (const std::system_error& failure) {
        // Only system errors end here and turn into a flag and a log line; an exception of another
        // type passes on to the caller of the setter.
        lastWriteSucceeded_ = false;
        Log().error("Could not write the settings: {}", failure.what());
        return;
    }
    lastWriteSucceeded_ = true;
}

void SettingsStore::Read() {
    std::error_code error;
    // On a first start there is no file, and the store stays empty without a log line.
    if (!std::filesystem::is_regular_file(file_, error)) return;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    try {
        const DataValue document = Json::Parse(text.str());
        const DataContainer* values = document.AsContainer();
        // Thrown into the handler below, so valid JSON of the wrong shape is treated like broken
        // JSON.
        if (values == nullptr) throw DataFormatError("the settings are no JSON object");
        for (const auto& [key, item] : values->GetContainer("Entries")) {
            const DataContainer* entry = item.AsContainer();
            // One malformed entry is skipped and the others still load.
            if (entry == nullptr) continue;
            if (const DataValue* i = entry->Find("Int"); i && i->AsInteger()) {
                const std::int64_t wide = *i->AsInteger();
                // A number outside the range drops the entry: with a 32-bit int, 3000000000 is
                // above 2147483647, and the key then reads as absent instead of wrapping to a
                // negative value.
                if (wide >= INT_MIN && wide <= INT_MAX) entries_.insert_or_assign(key, Value(int(wide)));
            } else if (const DataValue* f = entry->Find("Float"); f && (f->AsDouble() || f->AsInteger())) {
                // A whole number is accepted too, since a float such as 2.0 may stand in JSON as
                // 2.
                const double number = f->AsDouble() ? *f->AsDouble() : static_cast<double>(*f->AsInteger());
                // A float holds what it can; a number beyond it was never written by the store.
                if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max())
                    entries_.insert_or_assign(key, Value(static_cast<float>(number)));
            } else if (const DataValue* s = entry->Find("String"); s && s->AsString()) {
                entries_.insert_or_assign(key, Value(*s->AsString()));
            }
        }
    } catch (const std::exception& e) {
        // Keep the unreadable file for inspection rather than overwriting it with the next write.
        entries_.clear();
        // Entries read before the fault are dropped as well, so the store starts empty rather than
        // half filled. The suffix is appended to the full name: settings.json becomes
        // settings.json.unreadable in the same folder.
        std::filesystem::path kept = file_;
        kept += ".unreadable";
        std::filesystem::rename(file_, kept, error);
        Log().error("The settings file {} could not be read ({}); it was kept as {}", file_.string(),
                    e.what(), kept.string());
    }
}

}  // namespace Tremvoll::Kestrune::Engine
