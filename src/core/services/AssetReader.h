// Reads one record of designer data (a JSON object in a file below the resources folder) field by field,
// and names the file and the field of anything it cannot accept.
//
// The designer data format, shared by every catalogue:
// - one JSON object per file; a nested record is an object, a list of records an array of objects;
// - an enumeration is written as its member's name ("Farm", "HasResearched", "TileTypeFarm");
// - a bit set is an array of member names (["Building", "Constructing"]), none for an empty set;
// - numbers are integers; a field left out takes its default;
// - a field that the record does not know is an error, so a misspelt name never goes unnoticed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnumTable.h"
#include "core/ids/FlagSet.h"
#include "core/services/CatalogueError.h"

namespace Tremvoll::Kestrune {

class AssetReader {
  public:
    // Parses a file below the resources folder; its text must be one JSON object.
    static AssetReader Open(const std::filesystem::path& file);
    // The same for text already read (tests, tools); `file` names it in errors.
    static AssetReader Parse(const std::string& text, const std::string& file);

    ~AssetReader();
    AssetReader(AssetReader&&) noexcept;
    AssetReader& operator=(AssetReader&&) noexcept;

    const std::string& File() const;
    // The path of a field of this record, as errors name it.
    std::string FieldPath(std::string_view key) const;
    bool Has(std::string_view key) const;

    std::string String(std::string_view key, std::string fallback = {});
    std::string RequiredString(std::string_view key);
    std::int32_t Int(std::string_view key, std::int32_t fallback);
    bool Bool(std::string_view key, bool fallback);

    template <NamedEnum E>
    E Enum(std::string_view key, E fallback) {
        const auto name = OptionalString(key);
        return name ? EnumNamed<E>(key, *name) : fallback;
    }

    template <NamedEnum E>
    E RequiredEnum(std::string_view key) {
        return EnumNamed<E>(key, RequiredString(key));
    }

    template <NamedEnum E>
    std::vector<E> EnumList(std::string_view key) {
        std::vector<E> members;
        for (const std::string& name : StringList(key)) members.push_back(EnumNamed<E>(key, name));
        return members;
    }

    template <NamedEnum E>
    requires FlagSetEnum<E> E Flags(std::string_view key) {
        E flags{};
        for (E member : EnumList<E>(key)) flags |= member;
        return flags;
    }

    std::vector<std::string> StringList(std::string_view key);
    // The records of an array of objects; none when the key is absent.
    std::vector<AssetReader> Records(std::string_view key);
    // A nested object, or none when the key is absent.
    std::optional<AssetReader> Record(std::string_view key);

    // Refuses any field of this record that no call above asked for.
    void Done() const;
    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;

  private:
    struct Impl;
    explicit AssetReader(std::unique_ptr<Impl> impl);

    std::optional<std::string> OptionalString(std::string_view key);

    template <NamedEnum E>
    E EnumNamed(std::string_view key, const std::string& name) const {
        if (const auto member = EnumFromName<E>(name)) return *member;
        Fail(key, "\"" + name + "\" is no " + std::string(EnumTable<E>::Name));
    }

    std::unique_ptr<Impl> impl_;
};

}  // namespace Tremvoll::Kestrune
