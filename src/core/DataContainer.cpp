/*
 * Reads typed values out of a keyed record, throwing DataFormatError with the key's name when a
 * required key is missing. A getter finds its key through Present or Required, then passes the
 * value to a helper such as IntegerOf or DoubleOf that checks its kind. Null is treated by type:
 * numbers and bools refuse it or fall back to the caller's default, strings and vectors give an
 * empty optional, and dates give DateTime::MinValue. The getters are const, whereas operator[]
 * adds a key it does not find.
 */
#include "core/DataContainer.h"

#include <cmath>
#include <limits>

#include "core/DateHelper.h"

namespace Tremvoll::Kestrune {

const char* DataKindName(DataKind kind) {
    switch (kind) {
        case DataKind::Null:
            return "null";
        case DataKind::Bool:
            return "bool";
        case DataKind::Integer:
            return "integer";
        case DataKind::Double:
            return "double";
        case DataKind::String:
            return "string";
        case DataKind::List:
            return "list";
        case DataKind::Container:
            return "container";
        case DataKind::UnsignedInteger:
            return "unsigned integer";
        case DataKind::Float:
            return "float";
        case DataKind::Decimal:
            return "decimal";
        case DataKind::Vector:
            return "vector";
        case DataKind::DateTime:
            return "date";
    }
    // Reached only by a kind outside the cases above; with no default label, compilers can warn
    // when a new enumerator is left out.
    return "value";
}

// Kinds are compared first and never converted, so an Integer 1 and a Double 1.0 are unequal. A
// Double holding NaN is unequal even to itself, as usual for floating point.
bool operator==(const DataValue& a, const DataValue& b) {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case DataKind::Null:
            return true;
        case DataKind::Bool:
            return a.p_.flag == b.p_.flag;
        case DataKind::Integer:
            return a.p_.integer == b.p_.integer;
        case DataKind::UnsignedInteger:
            return a.p_.unsignedInteger == b.p_.unsignedInteger;
        case DataKind::Double:
            return a.p_.real.number == b.p_.real.number;
        case DataKind::Float:
            return a.p_.single == b.p_.single;
        case DataKind::Decimal:
            return a.p_.decimal == b.p_.decimal;
        case DataKind::Vector:
            return a.p_.vector == b.p_.vector;
        case DataKind::DateTime:
            return a.p_.date == b.p_.date;
        case DataKind::String:
            return a.p_.text == b.p_.text;
        case DataKind::List:
            return a.p_.list == b.p_.list;
        case DataKind::Container:
            return *a.ContainerIn() == *b.ContainerIn();
    }
    return false;
}

DataContainer::DataContainer(std::initializer_list<Entry> entries) {
    entries_.reserve(entries.size());
    for (const Entry& entry : entries) entries_.Set(std::move(entry.key), std::move(entry.value));
}

// Looking up an absent key inserts it with a default DataValue, so this grows the container; use a
// getter or Present to look without changing it.
DataValue& DataContainer::operator[](std::string_view key) {
    if (DataValue* value = entries_.Find(key)) return *value;
    entries_.Add(std::string(key), DataValue());
    return *entries_.Find(key);
}

// Missing, NullValue and WrongKind leave by throwing. Callers dereference their pointer right
// after the check, so none of the three may ever return.
void DataContainer::Missing(std::string_view name) {
    throw DataFormatError("missing key \"" + std::string(name) + "\"");
}

void DataContainer::NullValue(std::string_view name) {
    throw DataFormatError("\"" + std::string(name) + "\" is null");
}

void DataContainer::WrongKind(std::string_view name, const DataValue& value, const char* expected) {
    throw DataFormatError("\"" + std::string(name) + "\" holds a " + DataKindName(value.Kind()) + ", not a " +
                          expected);
}

// Tells an absent key from a null one, so the error says which it was. GetString, GetVector and
// GetDateTime do not come through here because they accept null.
const DataValue& DataContainer::Required(std::string_view name) const {
    const DataValue* value = Present(name);
    if (value == nullptr) Missing(name);
    if (value->IsNull()) NullValue(name);
    return *value;
}

std::int64_t DataContainer::IntegerOf(std::string_view name, const DataValue& value) const {
    const std::int64_t* integer = value.AsInteger();
    if (integer == nullptr) WrongKind(name, value, "integer");
    return *integer;
}

// The index goes into the message, as in: element 2 of "Builds" holds a string, not a record.
const DataContainer& DataContainer::RecordElement(std::string_view name, const DataValue& element,
                                                  std::size_t index) const {
    const DataContainer* record = element.AsContainer();
    if (record == nullptr)
        throw DataFormatError("element " + std::to_string(index) + " of \"" + std::string(name) +
                              "\" holds a " + DataKindName(element.Kind()) + ", not a record");
    return *record;
}

const DataValue& DataContainer::GetValue(std::string_view name) const {
    return Required(name);
}

// Hands back a reference instead of a copy, so the result must not be used after the list it
// refers to is gone.
const DataList& DataContainer::GetList(std::string_view name) const {
    const DataValue& value = Required(name);
    const DataList* list = value.AsList();
    if (list == nullptr) WrongKind(name, value, "list");
    return *list;
}

const DataContainer& DataContainer::GetContainer(std::string_view name) const {
    const DataValue& value = Required(name);
    const DataContainer* container = value.AsContainer();
    if (container == nullptr) WrongKind(name, value, "container");
    return *container;
}

namespace {

std::optional<std::string> StringOf(std::string_view name, const DataValue& value) {
    if (value.IsNull()) return std::nullopt;
    const std::string* text = value.AsString();
    if (text == nullptr) DataContainer::WrongKind(name, value, "string");
    return *text;
}

double DoubleOf(std::string_view name, const DataValue& value) {
    const double* number = value.AsDouble();
    if (number == nullptr) DataContainer::WrongKind(name, value, "double");
    return *number;
}

// Narrowing a double beyond the float range is undefined; such a value is no float of the format.
float FloatOf(std::string_view name, const DataValue& value) {
    const double number = DoubleOf(name, value);
    // The float limit is about 3.4e38, so 1e39 and infinity throw. NaN passes, since comparing it
    // gives false, and stays NaN after the cast.
    if (std::fabs(number) > std::numeric_limits<float>::max())
        throw DataFormatError("\"" + std::string(name) + "\" lies outside the float range");
    return static_cast<float>(number);
}

bool BoolOf(std::string_view name, const DataValue& value) {
    const bool* flag = value.AsBool();
    if (flag == nullptr) DataContainer::WrongKind(name, value, "bool");
    return *flag;
}

Decimal DecimalOf(std::string_view name, const DataValue& value) {
    // A value that carries an exact decimal is returned as it is; going through double could round
    // it.
    if (const Decimal* exact = value.ExactDecimal()) return *exact;
    try {
        return Decimal::FromDouble(DoubleOf(name, value));
    } catch (const std::overflow_error&) {
        // Turned into DataFormatError so that callers meet the same exception type as for other
        // bad values.
        throw DataFormatError("\"" + std::string(name) + "\" lies outside the decimal range");
    }
}

DateTime DateOf(std::string_view name, const DataValue& value) {
    if (value.IsNull()) return DateTime::MinValue;
    const std::string* text = value.AsString();
    if (text == nullptr) DataContainer::WrongKind(name, value, "string");
    return DateHelper::GetDateTime(*text);
}

// Keeps the low 32 bits, so an integer too large for int32 wraps instead of throwing: 4294967297
// becomes 1 and 2147483648 becomes -2147483648. GetLong returns the full value.
std::int32_t LowBits(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

std::optional<std::string> DataContainer::GetString(std::string_view name) const {
    const DataValue* value = Present(name);
    if (value == nullptr) Missing(name);
    return StringOf(name, *value);
}

// The default stands in for an absent key only. A key stored as null gives an empty optional,
// unlike the number and bool getters, where null also yields the default.
std::optional<std::string> DataContainer::GetString(std::string_view name,
                                                    std::optional<std::string> defaultValue) const {
    const DataValue* value = Present(name);
    if (value == nullptr) return defaultValue;
    return StringOf(name, *value);
}

std::int32_t DataContainer::GetInt(std::string_view name) const {
    return LowBits(IntegerOf(name, Required(name)));
}

// Absent and null both give the default, but a value of the wrong kind still throws, so a default
// does not hide bad data. The long, double, bool, float and decimal overloads follow the same
// rule.
std::int32_t DataContainer::GetInt(std::string_view name, std::int32_t defaultValue) const {
    const DataValue* value = Present(name);
    if (value == nullptr || value->IsNull()) return defaultValue;
    return LowBits(IntegerOf(name, *value));
}

std::int64_t DataContainer::GetLong(std::string_view name) const {
    return IntegerOf(name, Required(name));
}

std::int64_t DataContainer::GetLong(std::string_view name, std::int64_t defaultValue) const {
    const DataValue* value = Present(name);
    if (value == nullptr || value->IsNull()) return defaultValue;
    return IntegerOf(name, *value);
}

double DataContainer::GetDouble(std::string_view name) const {
    return DoubleOf(name, Required(name));
}

double DataContainer::GetDouble(std::string_view name, double defaultValue) const {
    const DataValue* value = Present(name);
    if (value == nullptr || value->IsNull()) return defaultValue;
    return DoubleOf(name, *value);
}

bool DataContainer::GetBool(std::string_view name) const {
    return BoolOf(name, Required(name));
}

bool DataContainer::GetBool(std::string_view name, bool defaultValue) const {
    const DataValue* value = Present(name);
    if (value == nullptr || value->IsNull()) return defaultValue;
    return BoolOf(name, *value);
}

float DataContainer::GetFloat(std::string_view name) const {
    return FloatOf(name, Required(name));
}

// A number beyond the float range throws here too; the default does not replace it.
float DataContainer::GetFloat(std::string_view name, float defaultValue) const {
    const DataValue* value = Present(name);
    if (value == nullptr || value->IsNull()) return defaultValue;
    return FloatOf(name, *value);
}

Decimal DataContainer::GetDecimal(std::string_view name) const {
    return DecimalOf(name, Required(name));
}

Decimal DataContainer::GetDecimal(std::string_view name, const Decimal& defaultValue) const {
    const DataValue* value = Present(name);
    if (value == nullptr || value->IsNull()) return defaultValue;
    return DecimalOf(name, *value);
}

// Throws for an absent key, but gives an empty optional when the value is no container or an axis
// is absent or null. For example, a record with X and Y but no Z gives an empty optional.
std::optional<Vector3> DataContainer::GetVector(std::string_view name) const {
    const DataValue* value = Present(name);
    if (value == nullptr) Missing(name);
    const DataContainer* nested = value->AsContainer();
    if (nested == nullptr) return std::nullopt;
    // All three axes are checked before any is read, because GetFloat would throw on an absent or
    // null one. An axis of the wrong kind passes this check and throws below.
    for (const char* axis : {"X", "Y", "Z"}) {
        const DataValue* component = nested->Present(axis);
        if (component == nullptr || component->IsNull()) return std::nullopt;
    }
    return Vector3(nested->GetFloat("X"), nested->GetFloat("Y"), nested->GetFloat("Z"));
}

Vector3 DataContainer::GetVector(std::string_view name, const Vector3& defaultValue) const {
    // Needed because the one-argument GetVector throws for an absent key; value_or then covers
    // null and incomplete vectors.
    if (!Contains(name)) return defaultValue;
    return GetVector(name).value_or(defaultValue);
}

DateTime DataContainer::GetDateTime(std::string_view name) const {
    const DataValue* value = Present(name);
    if (value == nullptr) Missing(name);
    return DateOf(name, *value);
}

// As with strings, the default covers an absent key only: a stored null gives DateTime::MinValue,
// not the default.
DateTime DataContainer::GetDateTime(std::string_view name, const DateTime& defaultValue) const {
    const DataValue* value = Present(name);
    if (value == nullptr) return defaultValue;
    return DateOf(name, *value);
}

}  // namespace Tremvoll::Kestrune
