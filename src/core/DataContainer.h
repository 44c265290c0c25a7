// The string-keyed record of the saved format: every saved record is written into one and read back from
// one through the typed getters below, whose absent / null / wrong-kind outcomes are part of the format.
//
// Getters without a default throw DataFormatError for an absent key; every getter throws it for a value
// of the wrong kind. Keys are compared ordinally and enumerate in the order they were added.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/DataFormatError.h"
#include "core/DataValue.h"
#include "core/EnumTable.h"
#include "core/InsertionOrderedMap.h"

namespace Tremvoll::Kestrune {

class DataContainer {
  public:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Map = InsertionOrderedMap<std::string, DataValue, KeyHash, std::equal_to<>>;

    // One entry of the initializer list below. Its members are mutable so that the list's entries, which the
    // language makes const, can still be moved from: {"Tiles", std::move(tiles)} copies nothing.
    struct Entry {
        template <class Value>
        requires std::constructible_from<DataValue, Value&&> Entry(std::string key, Value&& value)
            : key(std::move(key)), value(std::forward<Value>(value)) {}
        mutable std::string key;
        mutable DataValue value;
    };

    DataContainer() = default;
    // Keys in writer order: DataContainer{{"Food", food}, {"Stone", stone}}. A repeated key keeps its last
    // value.
    DataContainer(std::initializer_list<Entry> entries);

    // Dictionary operations. Adding a key that is present is an error (std::invalid_argument).
    void Add(std::string key, DataValue value) { entries_.Add(std::move(key), std::move(value)); }
    void Set(std::string key, DataValue value) { entries_.Set(std::move(key), std::move(value)); }
    DataValue& operator[](std::string_view key);
    bool Remove(std::string_view key) { return entries_.Remove(key); }
    bool Contains(std::string_view name) const { return entries_.Contains(name); }
    const DataValue* Find(std::string_view key) const { return entries_.Find(key); }
    DataValue* Find(std::string_view key) { return entries_.Find(key); }
    std::vector<std::string> Keys() const { return entries_.Keys(); }
    std::size_t size() const { return entries_.size(); }
    void reserve(std::size_t count) { entries_.reserve(count); }
    bool empty() const { return entries_.empty(); }
    Map::const_iterator begin() const { return entries_.begin(); }
    Map::const_iterator end() const { return entries_.end(); }
    Map::iterator begin() { return entries_.begin(); }
    Map::iterator end() { return entries_.end(); }

    friend bool operator==(const DataContainer& a, const DataContainer& b) {
        return a.entries_ == b.entries_;
    }

    // Strings: null stays null (nullopt), also when a default is given.
    std::optional<std::string> GetString(std::string_view name) const;
    std::optional<std::string> GetString(std::string_view name,
                                         std::optional<std::string> defaultValue) const;
    // Low 32 bits of a 64-bit integer. With a default, null gives the default too.
    std::int32_t GetInt(std::string_view name) const;
    std::int32_t GetInt(std::string_view name, std::int32_t defaultValue) const;
    std::int64_t GetLong(std::string_view name) const;
    std::int64_t GetLong(std::string_view name, std::int64_t defaultValue) const;
    // Fractional kinds accept only a double: a stored integer ("1" rather than "1.00") fails.
    double GetDouble(std::string_view name) const;
    double GetDouble(std::string_view name, double defaultValue) const;
    bool GetBool(std::string_view name) const;
    bool GetBool(std::string_view name, bool defaultValue) const;
    // A double beyond the float range fails rather than turning infinite.
    float GetFloat(std::string_view name) const;
    float GetFloat(std::string_view name, float defaultValue) const;
    // The exact decimal of a number text longer than a double holds; any other double as
    // Decimal::FromDouble converts it (15 significant digits), so "1.33" of an older save reads 1.33.
    Decimal GetDecimal(std::string_view name) const;
    Decimal GetDecimal(std::string_view name, const Decimal& defaultValue) const;
    // A nested container with "X", "Y" and "Z" all present and not null; any other value gives nothing.
    std::optional<Vector3> GetVector(std::string_view name) const;
    Vector3 GetVector(std::string_view name, const Vector3& defaultValue) const;
    // Null or "" gives the minimum date, also when a default is given.
    DateTime GetDateTime(std::string_view name) const;
    DateTime GetDateTime(std::string_view name, const DateTime& defaultValue) const;

    // A string read by T::Deserialize(text): the random generator's state, GetFromText<SerializableRandom>.
    // Absent and null fail; errors of T's reader come out as DataFormatError.
    template <class T>
    T GetFromText(std::string_view name) const;

    // Low 32 bits of a 64-bit integer as a T, named or not. Absent and null fail.
    template <class E>
    requires std::is_enum_v<E> E GetEnum(std::string_view name)
    const;
    // As above, but a value that T does not name (a combination of flags included) gives the default;
    // absent gives the default, null fails.
    template <NamedEnum E>
    E GetEnum(std::string_view name, E defaultValue) const;

    // A nested container read into a new T; null or any other value gives nothing (callers of value
    // records such as resource amounts take value_or(zero)).
    template <JsonRecord T>
    std::optional<T> GetObject(std::string_view name) const;
    template <JsonRecord T>
    std::unique_ptr<T> GetObjectPtr(std::string_view name) const;
    // A nested container is read into `record`; null or any other value leaves it unchanged.
    template <JsonRecord T>
    void FillObject(std::string_view name, T& record) const;

    // A list with one new T per element, each read from its container. Absent, null and a list element
    // that is no container fail. ListType may be any list of T with push_back (UnitList).
    template <JsonRecord T, class ListType = std::vector<T>>
    ListType GetListOf(std::string_view name) const;
    // The factory sees each element (null when it is no container) and may return null, which stays in the
    // list; a created entry is then read from the element, which must be a container.
    template <JsonRecord T>
    std::vector<std::unique_ptr<T>> GetListOf(
        std::string_view name,
        const std::type_identity_t<std::function<std::unique_ptr<T>(const DataContainer*)>>& getNewObject)
        const;
    // A list of plain values: 32-bit integers (low bits), 64-bit integers, strings, enumerations (any
    // value), floats (from doubles), doubles and bools. Absent, null and an element of another kind fail.
    template <class T>
    std::vector<T> GetListOfBaseType(std::string_view name) const;
    // Each stored element is read into the entry of `list` at its index (entries may be records, pointers
    // or owning pointers). A stored list longer than `list` fails; extra entries stay as they are.
    template <class ListLike>
    void FillListOf(std::string_view name, ListLike& list) const;

    // Raw access for records that read structure themselves: absent, null and wrong kind fail.
    const DataValue& GetValue(std::string_view name) const;
    const DataList& GetList(std::string_view name) const;
    const DataContainer& GetContainer(std::string_view name) const;

    [[noreturn]] static void Missing(std::string_view name);
    [[noreturn]] static void NullValue(std::string_view name);
    [[noreturn]] static void WrongKind(std::string_view name, const DataValue& value, const char* expected);

  private:
    // The value of a present key, or null when absent (callers decide what absence means).
    const DataValue* Present(std::string_view name) const { return entries_.Find(name); }
    // Absent and null fail.
    const DataValue& Required(std::string_view name) const;
    std::int64_t IntegerOf(std::string_view name, const DataValue& value) const;
    const DataContainer& RecordElement(std::string_view name, const DataValue& element,
                                       std::size_t index) const;

    Map entries_;
};

static_assert(sizeof(DataContainer) <= DataValue::ContainerSize && alignof(DataContainer) <= 8,
              "a container must fit into a value");

inline DataValue::DataValue(DataList value) : kind_(DataKind::List) {
    new (&p_.list) DataList(std::move(value));
}

inline DataValue::DataValue(DataContainer value) : kind_(DataKind::Container) {
    new (p_.container) DataContainer(std::move(value));
}

inline DataContainer* DataValue::ContainerIn() const {
    return std::launder(reinterpret_cast<DataContainer*>(const_cast<unsigned char*>(p_.container)));
}

inline void DataValue::Destroy() noexcept {
    switch (kind_) {
        case DataKind::String:
            p_.text.~basic_string();
            break;
        case DataKind::List:
            p_.list.~vector();
            break;
        case DataKind::Container:
            ContainerIn()->~DataContainer();
            break;
        default:
            break;
    }
    kind_ = DataKind::Null;
}

inline void DataValue::CopyFrom(const DataValue& other) {
    switch (other.kind_) {
        case DataKind::String:
            new (&p_.text) std::string(other.p_.text);
            break;
        case DataKind::List:
            new (&p_.list) DataList(other.p_.list);
            break;
        case DataKind::Container:
            new (p_.container) DataContainer(*other.ContainerIn());
            break;
        default:
            std::memcpy(static_cast<void*>(&p_), static_cast<const void*>(&other.p_), sizeof p_);
            break;
    }
    kind_ = other.kind_;
}

inline void DataValue::StealFrom(DataValue& other) noexcept {
    switch (other.kind_) {
        case DataKind::String:
            new (&p_.text) std::string(std::move(other.p_.text));
            break;
        case DataKind::List:
            new (&p_.list) DataList(std::move(other.p_.list));
            break;
        case DataKind::Container:
            new (p_.container) DataContainer(std::move(*other.ContainerIn()));
            break;
        // Every other member is trivially copyable.
        default:
            std::memcpy(static_cast<void*>(&p_), static_cast<const void*>(&other.p_), sizeof p_);
            break;
    }
    kind_ = other.kind_;
    other.Destroy();
}

template <JsonRecord T>
DataValue::DataValue(const T& record) : DataValue(record.Serialize()) {}

template <class T>
requires(!std::same_as<T, DataValue> &&
         std::constructible_from<DataValue, const T&>) DataValue::DataValue(const std::vector<T>& items) {
    DataList list;
    list.reserve(items.size());
    for (const auto& item : items) list.emplace_back(item);
    *this = DataValue(std::move(list));
}

template <class T>
T DataContainer::GetFromText(std::string_view name) const {
    const DataValue& value = Required(name);
    const std::string* text = value.AsString();
    if (text == nullptr) WrongKind(name, value, "string");
    try {
        return T::Deserialize(*text);
    } catch (const DataFormatError&) {
        throw;
    } catch (const std::invalid_argument& error) {
        throw DataFormatError(std::string(name) + ": " + error.what());
    } catch (const std::out_of_range& error) {
        throw DataFormatError(std::string(name) + ": " + error.what());
    }
}

namespace Detail {
template <class E>
E EnumFromLowBits(std::int64_t value) {
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return static_cast<E>(static_cast<std::underlying_type_t<E>>(low));
}

template <class X>
auto& ListEntry(X& entry, std::size_t index) {
    if constexpr (requires {
                      entry == nullptr;
                      *entry;
                  }) {
        if (entry == nullptr)
            throw DataFormatError("no entry to read element " + std::to_string(index) + " into");
        return *entry;
    } else {
        return entry;
    }
}
}  // namespace Detail

template <class E>
requires std::is_enum_v<E> E DataContainer::GetEnum(std::string_view name)
const {
    return Detail::EnumFromLowBits<E>(IntegerOf(name, Required(name)));
}

template <NamedEnum E>
E DataContainer::GetEnum(std::string_view name, E defaultValue) const {
    const DataValue* value = Present(name);
    if (value == nullptr) return defaultValue;
    if (value->IsNull()) NullValue(name);
    const E result = Detail::EnumFromLowBits<E>(IntegerOf(name, *value));
    return IsNamedMember(result) ? result : defaultValue;
}

template <JsonRecord T>
std::optional<T> DataContainer::GetObject(std::string_view name) const {
    const DataValue* value = Present(name);
    if (value == nullptr) Missing(name);
    const DataContainer* nested = value->AsContainer();
    if (nested == nullptr) return std::nullopt;
    std::optional<T> record(std::in_place);
    record->Deserialize(*nested);
    return record;
}

template <JsonRecord T>
std::unique_ptr<T> DataContainer::GetObjectPtr(std::string_view name) const {
    const DataValue* value = Present(name);
    if (value == nullptr) Missing(name);
    const DataContainer* nested = value->AsContainer();
    if (nested == nullptr) return nullptr;
    auto record = std::make_unique<T>();
    record->Deserialize(*nested);
    return record;
}

template <JsonRecord T>
void DataContainer::FillObject(std::string_view name, T& record) const {
    const DataValue* value = Present(name);
    if (value == nullptr) Missing(name);
    if (const DataContainer* nested = value->AsContainer()) record.Deserialize(*nested);
}

template <JsonRecord T, class ListType>
ListType DataContainer::GetListOf(std::string_view name) const {
    const DataList& elements = GetList(name);
    ListType list;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        T record{};
        record.Deserialize(RecordElement(name, elements[i], i));
        list.push_back(std::move(record));
    }
    return list;
}

template <JsonRecord T>
std::vector<std::unique_ptr<T>> DataContainer::GetListOf(
    std::string_view name,
    const std::type_identity_t<std::function<std::unique_ptr<T>(const DataContainer*)>>& getNewObject) const {
    const DataList& elements = GetList(name);
    std::vector<std::unique_ptr<T>> list;
    list.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        std::unique_ptr<T> record = getNewObject(elements[i].AsContainer());
        if (record != nullptr) record->Deserialize(RecordElement(name, elements[i], i));
        list.push_back(std::move(record));
    }
    return list;
}

template <class T>
std::vector<T> DataContainer::GetListOfBaseType(std::string_view name) const {
    const DataList& elements = GetList(name);
    std::vector<T> list;
    list.reserve(elements.size());
    for (const DataValue& element : elements) {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            list.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(IntegerOf(name, element))));
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            list.push_back(IntegerOf(name, element));
        } else if constexpr (std::is_enum_v<T>) {
            list.push_back(Detail::EnumFromLowBits<T>(IntegerOf(name, element)));
        } else if constexpr (std::is_same_v<T, std::string>) {
            const std::string* text = element.AsString();
            if (text == nullptr) WrongKind(name, element, "string");
            list.push_back(*text);
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            const double* number = element.AsDouble();
            if (number == nullptr) WrongKind(name, element, "double");
            if constexpr (std::is_same_v<T, float>)
                if (!(std::fabs(*number) <= std::numeric_limits<float>::max()))
                    throw DataFormatError(std::string(name) + " holds a number outside the float range");
            list.push_back(static_cast<T>(*number));
        } else if constexpr (std::is_same_v<T, bool>) {
            const bool* flag = element.AsBool();
            if (flag == nullptr) WrongKind(name, element, "bool");
            list.push_back(*flag);
        } else {
            static_assert(!sizeof(T),
                          "GetListOfBaseType reads integers, strings, enumerations, floats, doubles, bools");
        }
    }
    return list;
}

template <class ListLike>
void DataContainer::FillListOf(std::string_view name, ListLike& list) const {
    const DataList& elements = GetList(name);
    if (elements.size() > static_cast<std::size_t>(std::size(list)))
        throw DataFormatError(std::string(name) + " holds " + std::to_string(elements.size()) +
                              " entries, more than the " + std::to_string(std::size(list)) +
                              " it is read into");
    for (std::size_t i = 0; i < elements.size(); ++i)
        Detail::ListEntry(list[i], i).Deserialize(RecordElement(name, elements[i], i));
}

}  // namespace Tremvoll::Kestrune
