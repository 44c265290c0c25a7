// The interface of every saved record: Serialize() builds the record's keys in their writer order,
// Deserialize(values) fills the record from a parsed container.
#pragma once

#include <concepts>
#include <string>

namespace Tremvoll::Kestrune {

class DataContainer;

class IJsonSerializable {
  public:
    virtual ~IJsonSerializable() = default;
    virtual DataContainer Serialize() const = 0;
    virtual void Deserialize(const DataContainer& values) = 0;

  protected:
    IJsonSerializable() = default;
    IJsonSerializable(const IJsonSerializable&) = default;
    IJsonSerializable& operator=(const IJsonSerializable&) = default;
};

// Anything with the record's two operations, virtual or not: value records such as resource amounts need
// not derive from the interface to be written, read and listed.
template <class T>
concept JsonRecord = requires(const T& record, T& target, const DataContainer& values) {
    { record.Serialize() } -> std::same_as<DataContainer>;
    target.Deserialize(values);
};

// A value written as a string by its own Serialize() and read back by a static T::Deserialize(text),
// such as the random generator's state text.
template <class T>
concept TextRecord = requires(const T& record) {
    { record.Serialize() } -> std::convertible_to<std::string>;
};

}  // namespace Tremvoll::Kestrune
