// The resources folder: the game's assets, read by a path relative to assets/.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataValue.h"
#include "engine/Image.h"

namespace Tremvoll::Kestrune::Engine {

// An asset that exists but cannot be read as what was asked for.
class ResourceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Resources {
  public:
    explicit Resources(std::filesystem::path root);
    // The game's resources folder (see ResourcesFolder::Path).
    static std::filesystem::path DefaultRoot();

    const std::filesystem::path& Root() const { return root_; }

    // Paths use '/' and stay inside the folder: absolute paths and ".." read as missing.
    bool Exists(std::string_view path) const;
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path) const;
    std::optional<std::string> ReadText(std::string_view path) const;
    // Throws ResourceError when the text is not JSON.
    std::optional<DataValue> ReadJson(std::string_view path) const;
    // Throws ResourceError when the file is not an image.
    std::optional<Image> ReadImage(std::string_view path) const;

    // The files directly in a folder as paths under the root ("Topics/a.json"), in ordinal order of their
    // names, so every machine lists them alike; with an extension (".json") only those files.
    std::vector<std::string> List(std::string_view folder, std::string_view extension = {}) const;

  private:
    std::optional<std::filesystem::path> Resolve(std::string_view path) const;

    std::filesystem::path root_;
};

}  // namespace Tremvoll::Kestrune::Engine
