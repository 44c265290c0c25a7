#include "core/Json.h"

#include <locale.h>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "core/DateHelper.h"
#include "core/Utf8.h"

namespace Tremvoll::Kestrune::Json {

namespace {

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

// A double whose text from_chars refuses as out of range: underflow reads as zero (or the nearest
// subnormal), overflow is malformed.
std::optional<double> OutOfRangeDouble(std::string_view text) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string copy(text);
    const double value = strtod_l(copy.c_str(), nullptr, c);
    if (std::isinf(value)) return std::nullopt;
    return value;
}

// Up to this many significant digits a double gives its decimal text back exactly.
constexpr int DoubleDigits = 15;

// The digits of a number's text from its first non-zero digit to the end of its fraction.
int SignificantDigits(std::string_view number) {
    int digits = 0;
    for (const char c : number) {
        if (c == 'e' || c == 'E') break;
        if (c < '0' || c > '9') continue;
        if (digits == 0 && c == '0') continue;
        ++digits;
    }
    return digits;
}

// Completed values wait on one stack until their object or array ends, then move into it at once: each
// container is allocated with its final size.
class TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
  public:
    std::string error;

    DataValue TakeRoot() { return values_.empty() ? DataValue() : std::move(values_.back()); }

    bool Null() { return Put(DataValue()); }
    bool Bool(bool value) { return Put(DataValue(value)); }
    explicit TreeBuilder(InvalidText invalidText) : repair_(invalidText == InvalidText::Repair) {}

    bool String(const char* text, rapidjson::SizeType length, bool) {
        return Put(DataValue(Text(std::string_view(text, length))));
    }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const std::string_view number(text, length);
        const char* end = text + length;
        if (number.find_first_of(".eE") == std::string_view::npos) {
            std::int64_t value = 0;
            const auto result = std::from_chars(text, end, value);
            if (result.ec != std::errc() || result.ptr != end) return Fail("integer beyond 64 bits", number);
            return Put(DataValue(value));
        }
        double value = 0;
        const auto result = std::from_chars(text, end, value);
        if (result.ec == std::errc::result_out_of_range) {
            const auto approximated = OutOfRangeDouble(number);
            if (!approximated) return Fail("number beyond the double range", number);
            value = *approximated;
        } else if (result.ec != std::errc() || result.ptr != end) {
            return Fail("unreadable number", number);
        }
        if (SignificantDigits(number) > DoubleDigits)
            if (const std::optional<Decimal> exact = Decimal::TryParse(number))
                return Put(DataValue::ReadNumber(value, *exact));
        return Put(DataValue(value));
    }
    bool StartObject() { return Open(); }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        keys_.push_back(Text(std::string_view(text, length)));
        return true;
    }
    bool EndObject(rapidjson::SizeType memberCount) {
        DataContainer container;
        container.reserve(memberCount);
        const auto firstValue = values_.end() - memberCount;
        const auto firstKey = keys_.end() - memberCount;
        // A key that occurs twice keeps its first place and its last value.
        for (rapidjson::SizeType i = 0; i < memberCount; ++i)
            container.Set(std::move(firstKey[i]), std::move(firstValue[i]));
        values_.erase(firstValue, values_.end());
        keys_.erase(firstKey, keys_.end());
        --depth_;
        return Put(DataValue(std::move(container)));
    }
    bool StartArray() { return Open(); }
    bool EndArray(rapidjson::SizeType elementCount) {
        const auto first = values_.end() - elementCount;
        DataList list(std::make_move_iterator(first), std::make_move_iterator(values_.end()));
        values_.erase(first, values_.end());
        --depth_;
        return Put(DataValue(std::move(list)));
    }

  private:
    std::string Text(std::string_view text) const { return repair_ ? Utf8::Repaired(text) : std::string(text); }
    bool Put(DataValue value) {
        values_.push_back(std::move(value));
        return true;
    }
    // The reader recurses per level; refusing here bounds its stack too.
    bool Open() {
        if (++depth_ > MaxDepth) return Fail("nesting deeper than the limit", {});
        return true;
    }
    bool Fail(const char* what, std::string_view text) {
        error = what;
        if (!text.empty()) error += " \"" + std::string(text.substr(0, 64)) + "\"";
        return false;
    }

    std::vector<DataValue> values_;
    std::vector<std::string> keys_;
    int depth_ = 0;
    bool repair_;
};

using TextWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void WriteRaw(TextWriter& writer, const std::string& number) {
    writer.RawValue(number.data(), number.size(), rapidjson::kNumberType);
}

void WriteString(TextWriter& writer, const std::string& text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void Write(TextWriter& writer, const DataValue& value);

void WriteContainer(TextWriter& writer, const DataContainer& values) {
    writer.StartObject();
    for (const auto& [key, value] : values) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        Write(writer, value);
    }
    writer.EndObject();
}

void Write(TextWriter& writer, const DataValue& value) {
    switch (value.Kind()) {
        case DataKind::Null:
            writer.Null();
            return;
        case DataKind::Bool:
            writer.Bool(*value.AsBool());
            return;
        case DataKind::Integer:
            writer.Int64(*value.AsInteger());
            return;
        case DataKind::UnsignedInteger:
            writer.Uint64(*value.AsUnsignedInteger());
            return;
        case DataKind::Double:
            // A number read from text is written back with all the digits it was read with.
            if (const Decimal* exact = value.ExactDecimal())
                WriteRaw(writer, FormatDecimal(*exact));
            else
                WriteRaw(writer, FormatDouble(*value.AsDouble()));
            return;
        case DataKind::Float:
            WriteRaw(writer, FormatFloat(*value.AsFloat()));
            return;
        case DataKind::Decimal:
            WriteRaw(writer, FormatDecimal(*value.AsDecimal()));
            return;
        case DataKind::String:
            WriteString(writer, *value.AsString());
            return;
        case DataKind::DateTime:
            WriteString(writer, DateHelper::StoreDateTime(*value.AsDateTime()));
            return;
        case DataKind::List:
            writer.StartArray();
            for (const DataValue& element : *value.AsList()) Write(writer, element);
            writer.EndArray();
            return;
        case DataKind::Container:
            WriteContainer(writer, *value.AsContainer());
            return;
        case DataKind::Vector: {
            const Vector3& v = *value.AsVector();
            writer.StartObject();
            writer.Key("X");
            WriteRaw(writer, FormatFloat(v.x));
            writer.Key("Y");
            WriteRaw(writer, FormatFloat(v.y));
            writer.Key("Z");
            WriteRaw(writer, FormatFloat(v.z));
            writer.EndObject();
            return;
        }
    }
}

template <class Writeable>
std::string WriteText(const Writeable& value, void (*write)(TextWriter&, const Writeable&)) {
    rapidjson::StringBuffer buffer;
    TextWriter writer(buffer);
    write(writer, value);
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

DataValue Parse(std::string_view text, InvalidText invalidText) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (IsBlank(text)) return {};
    // Raw NUL is never valid JSON, and the reader would take it for the end of the text.
    if (text.find('\0') != std::string_view::npos) throw DataFormatError("malformed JSON: a NUL character");
    rapidjson::MemoryStream stream(text.data(), text.size());
    TreeBuilder builder(invalidText);
    rapidjson::Reader reader;
    const rapidjson::ParseResult result =
        reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, builder);
    if (result.IsError()) {
        const std::string what =
            builder.error.empty() ? rapidjson::GetParseError_En(result.Code()) : builder.error;
        throw DataFormatError("malformed JSON at offset " + std::to_string(result.Offset()) + ": " + what);
    }
    return builder.TakeRoot();
}

DataValue DeserializeData(std::string_view text, InvalidText invalidText) {
    try {
        return Parse(text, invalidText);
    } catch (const DataFormatError&) {
        return {};
    }
}

std::string Serialize(const DataValue& value) {
    return WriteText(value, &Write);
}

std::string Serialize(const DataContainer& values) {
    return WriteText(values, &WriteContainer);
}

namespace {

// The reader takes a number without ".", "e" or "E" for an integer, which fractional kinds refuse.
std::string AsFraction(std::string text) {
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    return text;
}

void RequireFinite(double value) {
    if (!std::isfinite(value)) throw std::domain_error("a number that is not finite cannot be written");
}

template <class Number>
std::string Shortest(Number value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatDouble(double value) {
    RequireFinite(value);
    if (value == 0) return "0.0";  // no "-0"
    return AsFraction(Shortest(value));
}

std::string FormatFloat(float value) {
    RequireFinite(value);
    if (value == 0) return "0.0";
    std::string text = AsFraction(Shortest(value));
    // The reader reads a double and narrows it; where the float's shortest text would come back as its
    // neighbour through that second rounding, the double's text is written instead.
    double read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    if (static_cast<float>(read) != value) text = AsFraction(Shortest(static_cast<double>(value)));
    return text;
}

std::string FormatDecimal(const Decimal& value) {
    if (value.IsZero()) return "0.0";
    return AsFraction(value.Reduced().ToString());
}

}  // namespace Tremvoll::Kestrune::Json
