// One value of a saved record: what the JSON reader produces (null, bool, 64-bit integer, double, string,
// list, container) and, while a record is being written, the in-memory kinds that the writer converts
// (unsigned 64-bit integers, floats, decimals, vectors, dates). The container's getters accept only the
// kinds the reader produces, so a tree built in memory is written to text and parsed again before reading.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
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

// The parsed kinds first, then the kinds that exist only in memory.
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

class DataValue {
  public:
    DataValue() = default;
    DataValue(std::nullptr_t) {}  // NOLINT: values convert implicitly, as the records put them in
    DataValue(bool value) : kind_(DataKind::Bool) { p_.flag = value; }
    // Every integer and enumeration is written as its decimal digits.
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) DataValue(T value) : kind_(DataKind::Integer) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            if (value > static_cast<T>(std::numeric_limits<std::int64_t>::max())) {
                kind_ = DataKind::UnsignedInteger;
                p_.unsignedInteger = static_cast<std::uint64_t>(value);
                return;
            }
        }
        p_.integer = static_cast<std::int64_t>(value);
    }
    template <class E>
    requires std::is_enum_v<E> DataValue(E value)
        : DataValue(static_cast<std::underlying_type_t<E>>(value)) {}
    DataValue(char value) : DataValue(std::string(1, value)) {}
    DataValue(double value) : kind_(DataKind::Double) {
        p_.real.number = value;
        p_.real.exactKnown = false;
    }
    // A number read from text that also keeps the exact decimal the text spells, for digits a double
    // cannot hold.
    static DataValue ReadNumber(double value, const Decimal& exact) {
        DataValue number(value);
        number.p_.real.exact = exact;
        number.p_.real.exactKnown = true;
        return number;
    }
    DataValue(float value) : kind_(DataKind::Float) { p_.single = value; }
    DataValue(const Decimal& value) : kind_(DataKind::Decimal) { new (&p_.decimal) Decimal(value); }
    DataValue(std::string value) : kind_(DataKind::String) { new (&p_.text) std::string(std::move(value)); }
    DataValue(std::string_view value) : kind_(DataKind::String) { new (&p_.text) std::string(value); }
    DataValue(const char* value) : DataValue(std::string_view(value)) {}
    DataValue(const Vector3& value) : kind_(DataKind::Vector) { new (&p_.vector) Vector3(value); }
    DataValue(const DateTime& value) : kind_(DataKind::DateTime) { new (&p_.date) DateTime(value); }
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
    requires(!JsonRecord<T>) DataValue(const T& record) : DataValue(std::string(record.Serialize())) {}
    // Any list: each element converted on its own.
    template <class T>
    requires(!std::same_as<T, DataValue> && std::constructible_from<DataValue, const T&>)
        DataValue(const std::vector<T>& items);

    DataValue(const DataValue& other) { CopyFrom(other); }
    // A moved-from value is null.
    DataValue(DataValue&& other) noexcept { StealFrom(other); }
    DataValue& operator=(const DataValue& other) {
        if (this != &other) {
            DataValue copy(other);
            Destroy();
            StealFrom(copy);
        }
        return *this;
    }
    DataValue& operator=(DataValue&& other) noexcept {
        if (this != &other) {
            Destroy();
            StealFrom(other);
        }
        return *this;
    }
    ~DataValue() { Destroy(); }

    DataKind Kind() const { return kind_; }
    bool IsNull() const { return kind_ == DataKind::Null; }

    // The value when it is of that kind, else null.
    const bool* AsBool() const { return Is(DataKind::Bool) ? &p_.flag : nullptr; }
    const std::int64_t* AsInteger() const { return Is(DataKind::Integer) ? &p_.integer : nullptr; }
    const double* AsDouble() const { return Is(DataKind::Double) ? &p_.real.number : nullptr; }
    // The exact decimal of a double read from text, when its digits were more than a double holds.
    const Decimal* ExactDecimal() const {
        return Is(DataKind::Double) && p_.real.exactKnown ? &p_.real.exact : nullptr;
    }
    const std::string* AsString() const { return Is(DataKind::String) ? &p_.text : nullptr; }
    const DataList* AsList() const { return Is(DataKind::List) ? &p_.list : nullptr; }
    DataList* AsList() { return Is(DataKind::List) ? &p_.list : nullptr; }
    const DataContainer* AsContainer() const { return Is(DataKind::Container) ? ContainerIn() : nullptr; }
    DataContainer* AsContainer() { return Is(DataKind::Container) ? ContainerIn() : nullptr; }
    const std::uint64_t* AsUnsignedInteger() const {
        return Is(DataKind::UnsignedInteger) ? &p_.unsignedInteger : nullptr;
    }
    const float* AsFloat() const { return Is(DataKind::Float) ? &p_.single : nullptr; }
    const Decimal* AsDecimal() const { return Is(DataKind::Decimal) ? &p_.decimal : nullptr; }
    const Vector3* AsVector() const { return Is(DataKind::Vector) ? &p_.vector : nullptr; }
    const DateTime* AsDateTime() const { return Is(DataKind::DateTime) ? &p_.date : nullptr; }

    friend bool operator==(const DataValue& a, const DataValue& b);

    // Room for a container in place (its size is checked where it is defined).
    static constexpr std::size_t ContainerSize = 32;

  private:
    // A hand-made union rather than std::variant: parsing moves every value several times, and a switch on
    // the kind is much cheaper than the variant's dispatch tables. Lists and containers live in place, so a
    // nested record costs no allocation of its own beyond its entries.
    union Payload {
        Payload() : integer(0) {}
        ~Payload() {}
        bool flag;
        std::int64_t integer;
        std::uint64_t unsignedInteger;
        struct {
            double number;
            Decimal exact;
            bool exactKnown;
        } real;
        float single;
        Decimal decimal;
        Vector3 vector;
        DateTime date;
        std::string text;
        DataList list;
        alignas(8) unsigned char container[ContainerSize];
    };

    bool Is(DataKind kind) const { return kind_ == kind; }
    void CopyFrom(const DataValue& other);
    void StealFrom(DataValue& other) noexcept;
    void Destroy() noexcept;
    // Defined where DataContainer is complete.
    DataContainer* ContainerIn() const;

    DataKind kind_ = DataKind::Null;
    Payload p_;
};

}  // namespace Tremvoll::Kestrune

// The container completes the value's definition.
#include "core/DataContainer.h"
