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

std::optional<std::filesystem::path>& ChosenPath() {
    static std::optional<std::filesystem::path> path;
    return path;
}

std::filesystem::path DefaultPath() {
    if (const char* fromEnvironment = std::getenv("KESTRUNE_ASSETS"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
#ifdef KESTRUNE_ASSETS_DIR
    return KESTRUNE_ASSETS_DIR;
#else
    return "assets";
#endif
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
    std::error_code error;
    for (std::filesystem::directory_iterator it(Path() / folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == extension)
            files.push_back(folder / it->path().filename());
    }
    // Directory order differs between machines; the catalogues must not.
    std::sort(files.begin(), files.end());
    return files;
}

std::string ResourcesFolder::ReadText(const std::filesystem::path& file) {
    std::ifstream in(Path() / file, std::ios::binary);
    if (!in) throw DataFormatError(file.generic_string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw DataFormatError(file.generic_string() + ": cannot be read");
    return text.str();
}

}  // namespace Tremvoll::Kestrune
