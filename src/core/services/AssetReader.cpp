/*
 * Reads typed fields out of a JSON record and turns wrong kinds, bad ranges and unknown fields
 * into a CatalogueError that names the file and the field's path. Open reads a file and hands its
 * text to Parse, which builds the value tree; Records and Record then make readers for nested
 * objects of that same tree. The typed getters look fields up through Impl::Value, which remembers
 * each key asked for. Done compares the record's keys with those, so it must come after all reads,
 * and separately on each nested reader.
 */
#include "core/services/AssetReader.h"

#include <limits>
#include <set>

#include "core/Json.h"
#include "core/services/ResourcesFolder.h"

namespace Tremvoll::Kestrune {

struct AssetReader::Impl {
    std::shared_ptr<const DataValue> root;  // the parsed file, shared by the readers of its nested records
    // Points into the tree that root keeps alive, so a nested reader may outlive the one it came
    // from.
    const DataContainer* record = nullptr;
    std::string file;
    std::string path;  // of this record inside the file, empty for the file's top record
    std::set<std::string, std::less<>> asked;

    // The value of a field, none when it is absent or null; marks the field as known.
    const DataValue* Value(std::string_view key) {
        // Noted before the lookup, so a field that is present but null counts as known in Done.
        asked.emplace(key);
        const DataValue* value = record->Find(key);
        return value && !value->IsNull() ? value : nullptr;
    }

    // With path "units[2]" the key "cost" gives "units[2].cost"; in the top record it stays
    // "cost".
    std::string FieldPath(std::string_view key) const {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }

    // The nested record must belong to the tree under root. Its set of asked keys starts empty,
    // apart from the parent's.
    std::unique_ptr<Impl> Nested(const DataContainer& nested, std::string nestedPath) const {
        auto impl = std::make_unique<Impl>();
        impl->root = root;
        impl->record = &nested;
        impl->file = file;
        impl->path = std::move(nestedPath);
        return impl;
    }
};

AssetReader::AssetReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here rather than in the header, since destroying a unique_ptr to Impl needs the
// complete type.
AssetReader::~AssetReader() = default;
AssetReader::AssetReader(AssetReader&&) noexcept = default;
AssetReader& AssetReader::operator=(AssetReader&&) noexcept = default;

AssetReader AssetReader::Open(const std::filesystem::path& file) {
    const std::string name = file.generic_string();
    std::string text;
    try {
        text = ResourcesFolder::ReadText(file);
    } catch (const DataFormatError&) {
        // Only DataFormatError is translated; other exceptions pass through. The empty field means
        // the file as a whole.
        throw CatalogueError(name, "", "cannot be read");
    }
    return Parse(text, name);
}

AssetReader AssetReader::Parse(const std::string& text, const std::string& file) {
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    try {
        impl->root = std::make_shared<const DataValue>(Json::Parse(text));
    } catch (const DataFormatError& error) {
        throw CatalogueError(file, "", std::string("is no valid JSON text: ") + error.what());
    }
    impl->record = impl->root->AsContainer();
    // Blank text ends here too, as Json::Parse gives null for it instead of throwing.
    if (!impl->record) throw CatalogueError(file, "", "should hold one JSON object");
    return AssetReader(std::move(impl));
}

const std::string& AssetReader::File() const {
    return impl_->file;
}

std::string AssetReader::FieldPath(std::string_view key) const {
    return impl_->FieldPath(key);
}

// Does not mark the key as asked: a field that is only tested here is still unknown to Done.
bool AssetReader::Has(std::string_view key) const {
    const DataValue* value = impl_->record->Find(key);
    return value && !value->IsNull();
}

std::optional<std::string> AssetReader::OptionalString(std::string_view key) {
    const DataValue* value = impl_->Value(key);
    if (!value) return std::nullopt;
    if (const std::string* text = value->AsString()) return *text;
    Fail(key, std::string("should be text, not a ") + DataKindName(value->Kind()));
}

// The fallback stands in for an absent or null field only; an empty text in the file is kept, and
// a wrong kind throws.
std::string AssetReader::String(std::string_view key, std::string fallback) {
    return OptionalString(key).value_or(std::move(fallback));
}

// An explicit null is reported as missing too, while an empty text passes.
std::string AssetReader::RequiredString(std::string_view key) {
    if (auto text = OptionalString(key)) return *std::move(text);
    Fail(key, "missing");
}

// A number written as 3.0 is refused, since the parser makes it a double.
std::int32_t AssetReader::Int(std::string_view key, std::int32_t fallback) {
    const DataValue* value = impl_->Value(key);
    if (!value) return fallback;
    const std::int64_t* number = value->AsInteger();
    if (!number) Fail(key, std::string("should be an integer, not a ") + DataKindName(value->Kind()));
    // Checked before the cast, which would otherwise change the value silently: 2147483647 passes,
    // 2147483648 fails.
    if (*number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<std::int32_t>::max())
        Fail(key, std::to_string(*number) + " does not fit a 32-bit integer");
    return static_cast<std::int32_t>(*number);
}

bool AssetReader::Bool(std::string_view key, bool fallback) {
    const DataValue* value = impl_->Value(key);
    if (!value) return fallback;
    if (const bool* flag = value->AsBool()) return *flag;
    Fail(key, std::string("should be true or false, not a ") + DataKindName(value->Kind()));
}

namespace {

std::string Element(std::string_view key, std::size_t index) {
    return std::string(key) + "[" + std::to_string(index) + "]";
}

}  // namespace

// An absent or null field gives the same empty list as [].
std::vector<std::string> AssetReader::StringList(std::string_view key) {
    std::vector<std::string> texts;
    const DataValue* value = impl_->Value(key);
    if (!value) return texts;
    const DataList* list = value->AsList();
    if (!list) Fail(key, std::string("should be a list of names, not a ") + DataKindName(value->Kind()));
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string* text = (*list)[i].AsString();
        if (!text)
            Fail(Element(key, i), std::string("should be text, not a ") + DataKindName((*list)[i].Kind()));
        texts.push_back(*text);
    }
    return texts;
}

std::vector<AssetReader> AssetReader::Records(std::string_view key) {
    std::vector<AssetReader> records;
    const DataValue* value = impl_->Value(key);
    if (!value) return records;
    const DataList* list = value->AsList();
    if (!list) Fail(key, std::string("should be a list of records, not a ") + DataKindName(value->Kind()));
    for (std::size_t i = 0; i < list->size(); ++i) {
        const DataContainer* nested = (*list)[i].AsContainer();
        if (!nested)
            Fail(Element(key, i),
                 std::string("should be a record, not a ") + DataKindName((*list)[i].Kind()));
        // Nested takes the full path, so it is joined here: element 1 of "units" inside "map"
        // becomes "map.units[1]". Fail above gets the bare element, as it adds the path itself.
        records.push_back(AssetReader(impl_->Nested(*nested, FieldPath(Element(key, i)))));
    }
    return records;
}

std::optional<AssetReader> AssetReader::Record(std::string_view key) {
    const DataValue* value = impl_->Value(key);
    if (!value) return std::nullopt;
    const DataContainer* nested = value->AsContainer();
    if (!nested) Fail(key, std::string("should be a record, not a ") + DataKindName(value->Kind()));
    return AssetReader(impl_->Nested(*nested, FieldPath(key)));
}

// Catches misspelt optional fields, which would otherwise quietly yield their fallback. Throws at
// the first key not asked for.
void AssetReader::Done() const {
    for (const auto& [key, value] : *impl_->record)
        if (!impl_->asked.contains(key)) Fail(key, "unknown field");
}

// Puts this record's path before the key, so callers pass the key alone; a full path would repeat
// the prefix.
void AssetReader::Fail(std::string_view key, const std::string& problem) const {
    throw CatalogueError(impl_->file, FieldPath(key), problem);
}

}  // namespace Tremvoll::Kestrune
