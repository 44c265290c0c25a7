/*
 * Settles which folder holds the data and reads from it. A path set by the caller wins; otherwise
 * the default is worked out again on every call, so nothing is cached here. List and ReadText both
 * pass their argument through Below, which joins it to that folder or rejects it: List then
 * returns an empty result, ReadText throws.
 */
#include "core/services/ResourcesFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "core/DataFormatError.h"

namespace Tremvoll::Kestrune {
namespace {

// Empty means that no path was chosen. Being local to a function, it is ready even if another
// static object's constructor asks for it.
std::optional<std::filesystem::path>& ChosenPath() {
    static std::optional<std::filesystem::path> path;
    return path;
}

// The error_code overload turns a missing or unreadable path into false instead of an exception.
bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// An installed program finds its assets beside it: <prefix>/bin/kestrune reads <prefix>/share/kestrune/assets.
std::optional<std::filesystem::path> InstalledPath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    // The first parent_path drops the program's name and the second drops bin: /usr/bin/kestrune
    // gives /usr/share/kestrune/assets.
    const std::filesystem::path installed = program.parent_path().parent_path() / "share" / "kestrune" / "assets";
    if (IsFolder(installed)) return installed;
    return std::nullopt;
}

std::filesystem::path DefaultPath() {
    // A variable set to an empty text counts as unset. Any other value is taken without checking
    // that the folder exists.
    if (const char* fromEnvironment = std::getenv("KESTRUNE_ASSETS"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    if (auto installed = InstalledPath()) return *installed;
#ifdef KESTRUNE_ASSETS_DIR
    // A program run from its build folder reads the source tree it was built from.
    if (IsFolder(KESTRUNE_ASSETS_DIR)) return KESTRUNE_ASSETS_DIR;
#endif
    // Relative, so it depends on the working directory.
    return "assets";
}

// Paths below the folder only: an absolute path or ".." would read outside it.
std::optional<std::filesystem::path> Below(const std::filesystem::path& relative) {
    // The root name is tested separately because a Windows path such as "C:data" is not absolute,
    // yet joining it could replace the folder.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    // Compares whole components, so "a..b" passes while "units/../x" is rejected.
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    return ResourcesFolder::Path() / relative;
}

}  // namespace

std::filesystem::path ResourcesFolder::Path() {
    return ChosenPath() ? *ChosenPath() : DefaultPath();
}

void ResourcesFolder::SetPath(std::filesystem::path path) {
    ChosenPath() = std::move(path);
}

void ResourcesFolder::ResetPath() {
    ChosenPath().reset();
}

std::vector<std::filesystem::path> ResourcesFolder::List(const std::filesystem::path& folder,
                                                         const std::string& extension) {
    std::vector<std::filesystem::path> files;
    const auto full = Below(folder);
    if (!full) return files;
    std::error_code error;
    // A missing folder sets the error at construction, so the loop never runs and the result is
    // empty.
    for (std::filesystem::directory_iterator it(*full, error), end; !error && it != end;
         it.increment(error)) {
        // The extension must include its dot, as in ".json". Results keep the folder prefix, so
        // they can be handed straight to ReadText.
        if (it->is_regular_file(error) && it->path().extension() == extension)
            files.push_back(folder / it->path().filename());
    }
    // Directory order differs between machines; the catalogues must not.
    std::sort(files.begin(), files.end());
    return files;
}

std::string ResourcesFolder::ReadText(const std::filesystem::path& file) {
    const auto full = Below(file);
    if (!full) throw DataFormatError(file.generic_string() + ": is no path inside the resources folder");
    // Binary mode keeps line endings as they are in the file.
    std::ifstream in(*full, std::ios::binary);
    if (!in) throw DataFormatError(file.generic_string() + ": cannot be read");
    std::ostringstream text;
    // An empty file sets the fail state on text rather than on in, so it comes back as an empty
    // string.
    text << in.rdbuf();
    if (in.bad()) throw DataFormatError(file.generic_string() + ": cannot be read");
    return text.str();
}

}  // namespace Tremvoll::Kestrune
