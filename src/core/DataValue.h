// One value of a saved record: what the JSON reader produces (null, bool, 64-bit integer, double, string,
// list, container) and, while a record is being written, the in-memory kinds that the writer converts
// (unsigned 64-bit integers, floats, decimals, vectors, dates). The container's getters accept only the
// kinds the reader produces, so a tree built in memory is written to text and parsed again before reading.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

#include "core/DateTime.h"
#include "core/Decimal.h"
#include "core/IJsonSerializable.h"

namespace Tremvoll::Kestrune {

class DataContainer;
class DataValue;
using DataList = std::vector<DataValue>;
using Vector3 = glm::vec3;

// In variant order: the parsed kinds first, then the kinds that exist only in memory.
enum class DataKind {
    Null,
    Bool,
    Integer,
    Double,
    String,
    List,
    Container,
    UnsignedInteger,
    Float,
    Decimal,
    Vector,
    DateTime
};

// "integer", "string", ...: for error messages.
const char* DataKindName(DataKind kind);

// An owning pointer that copies what it points to, so values nest by value.
template <class T>
class DeepBox {
  public:
    explicit DeepBox(T value) : p_(std::make_unique<T>(std::move(value))) {}
    DeepBox(const DeepBox& other) : p_(std::make_unique<T>(*other.p_)) {}
    DeepBox(DeepBox&&) noexcept = default;
    DeepBox& operator=(const DeepBox& other) {
        if (this != &other) p_ = std::make_unique<T>(*other.p_);
        return *this;
    }
    DeepBox& operator=(DeepBox&&) noexcept = default;
    ~DeepBox() = default;

    T& operator*() const { return *p_; }
    T* get() const { return p_.get(); }

  private:
    std::unique_ptr<T> p_;
};

class DataValue {
  public:
    DataValue() = default;
    DataValue(std::nullptr_t) {}  // NOLINT: values convert implicitly, as the records put them in
    DataValue(bool value) : value_(std::in_place_type<bool>, value) {}
    // Every integer and enumeration is written as its decimal digits.
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) DataValue(T value) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            if (value > static_cast<T>(std::numeric_limits<std::int64_t>::max())) {
                value_.emplace<std::uint64_t>(static_cast<std::uint64_t>(value));
                return;
            }
        }
        value_.emplace<std::int64_t>(static_cast<std::int64_t>(value));
    }
    template <class E>
    requires std::is_enum_v<E> DataValue(E value)
        : DataValue(static_cast<std::underlying_type_t<E>>(value)) {}
    DataValue(char value) : value_(std::in_place_type<std::string>, 1, value) {}
    DataValue(double value) : value_(std::in_place_type<double>, value) {}
    DataValue(float value) : value_(std::in_place_type<float>, value) {}
    DataValue(const Decimal& value) : value_(std::in_place_type<Decimal>, value) {}
    DataValue(std::string value) : value_(std::in_place_type<std::string>, std::move(value)) {}
    DataValue(std::string_view value) : value_(std::in_place_type<std::string>, value) {}
    DataValue(const char* value) : value_(std::in_place_type<std::string>, value) {}
    DataValue(const Vector3& value) : value_(std::in_place_type<Vector3>, value) {}
    DataValue(const DateTime& value) : value_(std::in_place_type<DateTime>, value) {}
    DataValue(DataList value);
    DataValue(DataContainer value);
    // A record is written as the container its Serialize() returns.
    template <JsonRecord T>
    DataValue(const T& record);
    // A missing record (a null pointer) is written as null.
    template <JsonRecord T>
    DataValue(const T* record) {
        if (record != nullptr) *this = DataValue(*record);
    }
    template <JsonRecord T>
    DataValue(const std::unique_ptr<T>& record) : DataValue(record.get()) {}
    template <TextRecord T>
    requires(!JsonRecord<T>) DataValue(const T& record)
        : value_(std::in_place_type<std::string>, record.Serialize()) {}
    // Any list: each element converted on its own.
    template <class T>
    requires(!std::same_as<T, DataValue> && std::constructible_from<DataValue, const T&>)
        DataValue(const std::vector<T>& items);

    DataValue(const DataValue&) = default;
    DataValue& operator=(const DataValue&) = default;
    // A moved-from value is null, never a dangling list or container.
    DataValue(DataValue&& other) noexcept : value_(std::exchange(other.value_, Storage{})) {}
    DataValue& operator=(DataValue&& other) noexcept {
        if (this != &other) value_ = std::exchange(other.value_, Storage{});
        return *this;
    }
    ~DataValue() = default;

    DataKind Kind() const { return static_cast<DataKind>(value_.index()); }
    bool IsNull() const { return Kind() == DataKind::Null; }

    // The value when it is of that kind, else null.
    const bool* AsBool() const { return std::get_if<bool>(&value_); }
    const std::int64_t* AsInteger() const { return std::get_if<std::int64_t>(&value_); }
    const double* AsDouble() const { return std::get_if<double>(&value_); }
    const std::string* AsString() const { return std::get_if<std::string>(&value_); }
    const DataList* AsList() const { return Unbox<DataList>(); }
    DataList* AsList() { return Unbox<DataList>(); }
    const DataContainer* AsContainer() const { return Unbox<DataContainer>(); }
    DataContainer* AsContainer() { return Unbox<DataContainer>(); }
    const std::uint64_t* AsUnsignedInteger() const { return std::get_if<std::uint64_t>(&value_); }
    const float* AsFloat() const { return std::get_if<float>(&value_); }
    const Decimal* AsDecimal() const { return std::get_if<Decimal>(&value_); }
    const Vector3* AsVector() const { return std::get_if<Vector3>(&value_); }
    const DateTime* AsDateTime() const { return std::get_if<DateTime>(&value_); }

    friend bool operator==(const DataValue& a, const DataValue& b);

  private:
    using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, DeepBox<DataList>,
                                 DeepBox<DataContainer>, std::uint64_t, float, Decimal, Vector3, DateTime>;

    template <class T>
    T* Unbox() const {
        const auto* box = std::get_if<DeepBox<T>>(&value_);
        return box ? box->get() : nullptr;
    }

    Storage value_;
};

}  // namespace Tremvoll::Kestrune

// The container completes the value's definition.
#include "core/DataContainer.h"
