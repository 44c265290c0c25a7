// JSON text of saved records: parses text into the value model (objects as DataContainer, arrays as
// lists, numbers as 64-bit integers unless their text holds ".", "e" or "E", then as doubles) and writes a
// value tree as compact text, converting the in-memory kinds (two-decimal numbers, vectors, dates).
#pragma once

#include <memory>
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

// The texts the writer puts for each fractional kind.
std::string FormatDouble(double value);
std::string FormatFloat(float value);
std::string FormatDecimal(const Decimal& value);

}  // namespace Tremvoll::Kestrune::Json
