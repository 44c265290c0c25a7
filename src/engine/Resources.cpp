/*
 * Turns asset paths into files under one root and reads them as bytes, text, JSON or images. The
 * reads build on one another: JSON on text, text and images on bytes, and bytes on the path check,
 * so a refused or missing path comes back as an empty optional from each of them. Content that
 * fails to parse or decode throws instead.
 */
#include "engine/Resources.h"

#include "core/DataFormatError.h"
#include "core/Json.h"
#include "core/services/ResourcesFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace Tremvoll::Kestrune::Engine {

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Resources::DefaultRoot() {
    return ResourcesFolder::Path();
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) const {
    const std::filesystem::path relative(path);
    // A Windows path like C:a.json has a drive yet is not absolute, and joining it could drop the
    // root, so root names are refused too.
    if (path.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    return root_ / relative;
}

bool Resources::Exists(std::string_view path) const {
    auto full = Resolve(path);
    std::error_code error;
    return full && std::filesystem::is_regular_file(*full, error);
}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(std::string_view path) const {
    if (!Exists(path)) return std::nullopt;
    std::ifstream in(*Resolve(path), std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty vector, not an empty optional.
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::optional<std::string> Resources::ReadText(std::string_view path) const {
    auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<DataValue> Resources::ReadJson(std::string_view path) const {
    auto text = ReadText(path);
    if (!text) return std::nullopt;
    try {
        return Json::Parse(*text);
    } catch (const DataFormatError& e) {
        throw ResourceError("The asset " + std::string(path) + " is not valid JSON: " + e.what());
    }
}

std::optional<Image> Resources::ReadImage(std::string_view path) const {
    auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    auto image = Image::Decode(*bytes);
    if (!image) throw ResourceError("The asset " + std::string(path) + " is not an image");
    return image;
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> names;
    // Resolve refuses an empty path, so the root itself is chosen here.
    auto full = folder.empty() ? std::optional(root_) : Resolve(folder);
    std::error_code error;
    if (!full || !std::filesystem::is_directory(*full, error)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(*full, error)) {
        if (!entry.is_regular_file(error)) continue;
        std::string name = entry.path().filename().string();
        // The match includes the dot and is case-sensitive: ".json" takes a.json but not a.JSON.
        if (!extension.empty() && entry.path().extension().string() != extension) continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());  // byte order, independent of the locale and the file system
    std::string prefix(folder);
    // Both "Topics" and "Topics/" give "Topics/a.json"; an empty folder leaves bare names, so a
    // result can be passed back to the read methods.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (auto& name : names) name = prefix + name;
    return names;
}

}  // namespace Tremvoll::Kestrune::Engine
