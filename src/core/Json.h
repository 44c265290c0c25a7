// JSON text of saved records: parses text into the value model (objects as DataContainer, arrays as
// lists, numbers as 64-bit integers unless their text holds ".", "e" or "E", then as doubles) and writes a
// value tree as compact text, converting the in-memory kinds (two-decimal numbers, vectors, dates).
#pragma once

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/DataContainer.h"

namespace Tremvoll::Kestrune::Json {

// Deeper nesting than any record of the game has; deeper text is refused rather than risking the stack.
inline constexpr int MaxDepth = 200;

// What the reader does with strings and keys that are no UTF-8: keep their bytes for a caller that refuses
// such text itself (the backend answers each route with its own error), or repair them, each invalid byte
// becoming U+FFFD, where one bad name must not make a whole file unreadable (saved games).
enum class InvalidText { Keep, Repair };

// Null for blank text; the top value of the text otherwise. Text that is no JSON (including a number that
// does not fit its kind, such as an integer beyond 64 bits) throws DataFormatError.
DataValue Parse(std::string_view text, InvalidText invalidText = InvalidText::Keep);

// Takes one list of the text in place of the value model, for records too many to build as values first:
// Parse hands it every event inside the list and leaves an empty list in the tree. Strings and keys come as
// they stand in the text, unrepaired; numbers as their text. Returning false stops the parse, which then
// throws as for malformed text.
class ListReader {
  public:
    virtual ~ListReader() = default;
    virtual bool Null() = 0;
    virtual bool Bool(bool value) = 0;
    virtual bool Number(std::string_view text) = 0;
    virtual bool String(std::string_view text) = 0;
    virtual bool Key(std::string_view key) = 0;
    virtual bool StartObject() = 0;
    virtual bool EndObject() = 0;
    virtual bool StartArray() = 0;
    virtual bool EndArray() = 0;
    // Forgets every event since the list's start, as when it had just begun. A reader that can is handed
    // a list in compact text (no escapes) from a quicker scan of its own, and event by event as above where
    // that scan meets anything else.
    virtual bool Restart() { return false; }
    // The quicker scan of a reader that can restart: reads the list from just after its "[" in text that ends
    // in ScanPadding NULs, with at most `depthLeft` levels open inside it, and answers its closing "]", or
    // null where it stopped (the parse then restarts the reader and hands it the list event by event). By
    // default a scan of compact text hands the reader the same events; a reader may read its own layout
    // straight from the text.
    virtual const char* Scan(const char* at, int depthLeft);
};

// The NULs after the text a scan reads: a scan never passes the first of them, so it may compare a word of up
// to this many bytes at once wherever it stands.
inline constexpr std::size_t ScanPadding = 16;

// The end of the JSON number that starts at `at` in text that ends in a NUL, or null where none starts there.
inline const char* NumberEnd(const char* at) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (*at == '-') ++at;
    if (*at == '0') {
        ++at;
    } else if (*at >= '1' && *at <= '9') {
        while (digit(*at)) ++at;
    } else {
        return nullptr;
    }
    if (*at == '.') {
        ++at;
        if (!digit(*at)) return nullptr;
        while (digit(*at)) ++at;
    }
    if (*at == 'e' || *at == 'E') {
        ++at;
        if (*at == '+' || *at == '-') ++at;
        if (!digit(*at)) return nullptr;
        while (digit(*at)) ++at;
    }
    return at;
}

// The closing quote of the string whose opening quote is at `at`, or null where the string holds an escape or
// a control character (or the text ends first).
inline const char* CompactStringEnd(const char* at) {
    for (++at;; ++at) {
        const auto c = static_cast<unsigned char>(*at);
        if (c == '"') return at;
        if (c == '\\' || c < 0x20) return nullptr;
    }
}

// Just after `word` (at most ScanPadding bytes) where the scanned text at `at` starts with it, or null.
inline const char* SkipWord(const char* at, std::string_view word) {
    return std::memcmp(at, word.data(), word.size()) == 0 ? at + word.size() : nullptr;
}

// As Parse, with the list at `path` (the keys from the top object down) read by `reader`. The reader sees
// nothing when the text holds no list there; a key of the path that occurs twice in its object makes the
// parse throw, as the tree and the reader would otherwise disagree on which value counts.
DataValue Parse(std::string_view text, InvalidText invalidText, std::span<const std::string_view> path,
                ListReader& reader);

// The value Parse makes of a number's text; DataFormatError for text it refuses.
DataValue ReadNumber(std::string_view text);

// As Parse, but malformed text gives null as well: callers test for the container they expect.
DataValue DeserializeData(std::string_view text, InvalidText invalidText = InvalidText::Keep);

// A new T read from the text's top container, or null when the text is blank, malformed or its top value
// is no container. Errors of the record's own reading (missing keys, wrong kinds) propagate.
template <JsonRecord T>
std::unique_ptr<T> Deserialize(std::string_view text) {
    const DataValue value = DeserializeData(text);
    const DataContainer* values = value.AsContainer();
    if (values == nullptr) return nullptr;
    auto record = std::make_unique<T>();
    record->Deserialize(*values);
    return record;
}

// Compact text. Floats, doubles and decimals get the shortest text that reads back to the same value,
// always with a fraction or an exponent (1.0, 0.1, 1e+300, 1.3333333333333333333333333333), so that a game
// continues from its save exactly as it would have without one; vectors become {"X","Y","Z"}; dates their
// stored form. A NaN or infinite number cannot be written and throws std::domain_error, so a broken value
// never replaces a good save.
std::string Serialize(const DataValue& value);
std::string Serialize(const DataContainer& values);

// Writes a record straight as the text Serialize would give its values, for records too many to build as
// values first. Calls nest as in the text: a key before each member's value, one value at the top.
class Writer {
  public:
    Writer();
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void StartObject();
    void EndObject();
    void StartArray();
    void EndArray();
    void Key(std::string_view key);
    void Integer(std::int64_t value);
    void Bool(bool value);
    void String(std::string_view text);
    void Number(const Decimal& value);
    void Value(const DataValue& value);
    void Value(const DataContainer& values);
    std::string Text() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// The texts the writer puts for each fractional kind.
std::string FormatDouble(double value);
std::string FormatFloat(float value);
std::string FormatDecimal(const Decimal& value);

}  // namespace Tremvoll::Kestrune::Json
