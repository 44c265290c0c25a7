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

// The value of a number's text, or the reason it is refused.
const char* NumberValue(std::string_view number, DataValue& out) {
    const char* text = number.data();
    const char* end = text + number.size();
    if (number.find_first_of(".eE") == std::string_view::npos) {
        std::int64_t value = 0;
        const auto result = std::from_chars(text, end, value);
        if (result.ec != std::errc() || result.ptr != end) return "integer beyond 64 bits";
        out = DataValue(value);
        return nullptr;
    }
    double value = 0;
    const auto result = std::from_chars(text, end, value);
    if (result.ec == std::errc::result_out_of_range) {
        const auto approximated = OutOfRangeDouble(number);
        if (!approximated) return "number beyond the double range";
        value = *approximated;
    } else if (result.ec != std::errc() || result.ptr != end) {
        return "unreadable number";
    }
    if (SignificantDigits(number) > DoubleDigits)
        if (const std::optional<Decimal> exact = Decimal::TryParse(number)) {
            out = DataValue::ReadNumber(value, *exact);
            return nullptr;
        }
    out = DataValue(value);
    return nullptr;
}

// Reads the elements of a list in compact text straight to a list reader, without the general parser's work
// per event: no escapes, each value checked as the general parser checks it. Stops at anything else (which
// may still be valid text) or at the reader's refusal, for the general parser to read the list anew.
class CompactListScan {
  public:
    // `at` just after the list's "[", in text that ends in a NUL; `depthLeft` levels may open inside it.
    CompactListScan(const char* at, ListReader& reader, int depthLeft)
        : at_(at), reader_(reader), depthLeft_(depthLeft) {}

    // The list's closing "]", or null where the scan stopped.
    const char* Run() {
        SkipSpace();
        if (*at_ == ']') return at_;
        for (;;) {
            if (!Value(depthLeft_)) return nullptr;
            SkipSpace();
            if (*at_ == ']') return at_;
            if (*at_ != ',') return nullptr;
            ++at_;
            SkipSpace();
        }
    }

  private:
    void SkipSpace() {
        while (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t') ++at_;
    }

    bool Value(int depthLeft) {
        switch (*at_) {
            case '{':
                return Object(depthLeft);
            case '[':
                return Array(depthLeft);
            case '"': {
                std::string_view text;
                return String(text) && reader_.String(text);
            }
            case 't':
                return Literal("true") && reader_.Bool(true);
            case 'f':
                return Literal("false") && reader_.Bool(false);
            case 'n':
                return Literal("null") && reader_.Null();
            default: {
                std::string_view number;
                return Number(number) && reader_.Number(number);
            }
        }
    }

    bool Object(int depthLeft) {
        if (depthLeft == 0 || !reader_.StartObject()) return false;
        ++at_;
        SkipSpace();
        if (*at_ == '}') {
            ++at_;
            return reader_.EndObject();
        }
        for (;;) {
            std::string_view key;
            if (*at_ != '"' || !String(key) || !reader_.Key(key)) return false;
            SkipSpace();
            if (*at_ != ':') return false;
            ++at_;
            SkipSpace();
            if (!Value(depthLeft - 1)) return false;
            SkipSpace();
            if (*at_ == '}') {
                ++at_;
                return reader_.EndObject();
            }
            if (*at_ != ',') return false;
            ++at_;
            SkipSpace();
        }
    }

    bool Array(int depthLeft) {
        if (depthLeft == 0 || !reader_.StartArray()) return false;
        ++at_;
        SkipSpace();
        if (*at_ == ']') {
            ++at_;
            return reader_.EndArray();
        }
        for (;;) {
            if (!Value(depthLeft - 1)) return false;
            SkipSpace();
            if (*at_ == ']') {
                ++at_;
                return reader_.EndArray();
            }
            if (*at_ != ',') return false;
            ++at_;
            SkipSpace();
        }
    }

    // Without escapes or control characters; its bytes as they stand, as the general parser hands them.
    bool String(std::string_view& text) {
        const char* end = CompactStringEnd(at_);
        if (!end) return false;
        text = std::string_view(at_ + 1, static_cast<std::size_t>(end - at_ - 1));
        at_ = end + 1;
        return true;
    }

    bool Number(std::string_view& text) {
        const char* end = NumberEnd(at_);
        if (!end) return false;
        text = std::string_view(at_, static_cast<std::size_t>(end - at_));
        at_ = end;
        return true;
    }

    bool Literal(std::string_view word) {
        const char* end = SkipWord(at_, word);
        if (!end) return false;
        at_ = end;
        return true;
    }

    const char* at_;
    ListReader& reader_;
    int depthLeft_;
};

// Completed values wait on one stack until their object or array ends, then move into it at once: each
// container is allocated with its final size.
class TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
  public:
    std::string error;

    explicit TreeBuilder(InvalidText invalidText) : repair_(invalidText == InvalidText::Repair) {}
    TreeBuilder(InvalidText invalidText, std::span<const std::string_view> path, ListReader& reader)
        : repair_(invalidText == InvalidText::Repair), path_(path), reader_(&reader), seen_(path.size()) {}

    DataValue TakeRoot() { return values_.empty() ? DataValue() : std::move(values_.back()); }

    bool Null() {
        if (claimed_) return reader_->Null();
        return Put(DataValue());
    }
    bool Bool(bool value) {
        if (claimed_) return reader_->Bool(value);
        return Put(DataValue(value));
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        if (claimed_) return reader_->String(std::string_view(text, length));
        return Put(DataValue(Text(std::string_view(text, length))));
    }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const std::string_view number(text, length);
        if (claimed_) return reader_->Number(number);
        DataValue value;
        if (const char* refused = NumberValue(number, value)) return Fail(refused, number);
        return Put(std::move(value));
    }
    bool StartObject() {
        if (claimed_) return Nest() && reader_->StartObject();
        // Inside the object of the path's next key: its own keys are watched from now on.
        if (keyOnPath_ && matched_ + 1 < path_.size()) ++matched_;
        return Open();
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        const std::string_view key(text, length);
        if (claimed_) return reader_->Key(key);
        keyOnPath_ = false;
        if (matched_ < path_.size() && depth_ == static_cast<int>(matched_) + 1 && key == path_[matched_]) {
            if (seen_[matched_]) return Fail("a key of the read list twice", key);
            seen_[matched_] = true;
            keyOnPath_ = true;
        }
        keys_.push_back(Text(key));
        return true;
    }
    bool EndObject(rapidjson::SizeType memberCount) {
        if (claimed_) return Unnest() && reader_->EndObject();
        if (matched_ > 0 && depth_ == static_cast<int>(matched_) + 1) --matched_;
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
    bool StartArray() {
        if (claimed_) return Nest() && reader_->StartArray();
        if (keyOnPath_ && matched_ + 1 == path_.size()) {
            keyOnPath_ = false;
            if (!Nest() || !reader_->StartArray()) return false;
            ScanList();
            return true;
        }
        return Open();
    }
    bool EndArray(rapidjson::SizeType elementCount) {
        if (claimed_) {
            if (!Unnest() || !reader_->EndArray()) return false;
            return claimed_ > 0 || Put(DataValue(DataList()));
        }
        const auto first = values_.end() - elementCount;
        DataList list(std::make_move_iterator(first), std::make_move_iterator(values_.end()));
        values_.erase(first, values_.end());
        --depth_;
        return Put(DataValue(std::move(list)));
    }

    // The stream the parse reads, for the quicker scan of the read list.
    rapidjson::InsituStringStream* stream = nullptr;

  private:
    // Leaves the stream at the list's "]" where the quicker scan read it all; the parse then ends the list.
    void ScanList() {
        if (!stream || !reader_->Restart()) return;
        if (const char* end = reader_->Scan(stream->src_, MaxDepth - depth_ - claimed_))
            stream->src_ = const_cast<char*>(end);
        else
            reader_->Restart();
    }

    std::string Text(std::string_view text) const { return repair_ ? Utf8::Repaired(text) : std::string(text); }
    bool Put(DataValue value) {
        keyOnPath_ = false;
        values_.push_back(std::move(value));
        return true;
    }
    // The reader recurses per level; refusing here bounds its stack too.
    bool Open() {
        keyOnPath_ = false;
        if (++depth_ > MaxDepth) return Fail("nesting deeper than the limit", {});
        return true;
    }
    // Levels inside the read list count towards the same limit.
    bool Nest() {
        if (depth_ + ++claimed_ > MaxDepth) return Fail("nesting deeper than the limit", {});
        return true;
    }
    bool Unnest() {
        --claimed_;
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
    // The read list's path, how many of its objects the parse is inside, and whether the last key was the
    // path's next one.
    std::span<const std::string_view> path_;
    ListReader* reader_ = nullptr;
    std::vector<bool> seen_;
    std::size_t matched_ = 0;
    bool keyOnPath_ = false;
    // Levels open inside the read list, the list included.
    int claimed_ = 0;
};

}  // namespace

const char* ListReader::Scan(const char* at, int depthLeft) {
    return CompactListScan(at, *this, depthLeft).Run();
}

namespace {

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

}  // namespace

struct Writer::State {
    rapidjson::StringBuffer buffer;
    TextWriter writer{buffer};
};

Writer::Writer() : state_(std::make_unique<State>()) {}
Writer::~Writer() = default;

void Writer::StartObject() {
    state_->writer.StartObject();
}
void Writer::EndObject() {
    state_->writer.EndObject();
}
void Writer::StartArray() {
    state_->writer.StartArray();
}
void Writer::EndArray() {
    state_->writer.EndArray();
}
void Writer::Key(std::string_view key) {
    state_->writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
}
void Writer::Integer(std::int64_t value) {
    state_->writer.Int64(value);
}
void Writer::Bool(bool value) {
    state_->writer.Bool(value);
}
void Writer::String(std::string_view text) {
    state_->writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}
void Writer::Number(const Decimal& value) {
    WriteRaw(state_->writer, FormatDecimal(value));
}
void Writer::Value(const DataValue& value) {
    Write(state_->writer, value);
}
void Writer::Value(const DataContainer& values) {
    WriteContainer(state_->writer, values);
}
std::string Writer::Text() const {
    return std::string(state_->buffer.GetString(), state_->buffer.GetSize());
}

namespace {

template <class Writeable>
std::string WriteText(const Writeable& value, void (*write)(TextWriter&, const Writeable&)) {
    rapidjson::StringBuffer buffer;
    TextWriter writer(buffer);
    write(writer, value);
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

namespace {

template <class Builder>
DataValue ParseWith(std::string_view text, Builder& builder) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (IsBlank(text)) return {};
    // Parsed in a copy of its own, where strings are decoded in place rather than copied once more.
    std::string copy;
    copy.reserve(text.size() + ScanPadding);
    copy.append(text);
    copy.append(ScanPadding, '\0');
    rapidjson::InsituStringStream stream(copy.data());
    builder.stream = &stream;
    rapidjson::Reader reader;
    const rapidjson::ParseResult result =
        reader.Parse<rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseInsituFlag>(stream, builder);
    // Raw NUL is never valid JSON, and the reader takes it for the end of the text: a text with one either
    // fails to parse or parses only up to it. Looked for only then, as a whole text is the common case.
    const bool whole = !result.IsError() && stream.src_ == copy.data() + text.size();
    if (!whole && text.find('\0') != std::string_view::npos)
        throw DataFormatError("malformed JSON: a NUL character");
    if (result.IsError()) {
        const std::string what =
            builder.error.empty() ? rapidjson::GetParseError_En(result.Code()) : builder.error;
        throw DataFormatError("malformed JSON at offset " + std::to_string(result.Offset()) + ": " + what);
    }
    return builder.TakeRoot();
}

}  // namespace

DataValue Parse(std::string_view text, InvalidText invalidText) {
    TreeBuilder builder(invalidText);
    return ParseWith(text, builder);
}

DataValue Parse(std::string_view text, InvalidText invalidText, std::span<const std::string_view> path,
                ListReader& reader) {
    TreeBuilder builder(invalidText, path, reader);
    return ParseWith(text, builder);
}

DataValue ReadNumber(std::string_view text) {
    DataValue value;
    if (const char* refused = NumberValue(text, value))
        throw DataFormatError(std::string(refused) + " \"" + std::string(text.substr(0, 64)) + "\"");
    return value;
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
