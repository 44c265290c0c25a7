// Writing a whole file so that a crash or a kill at any moment leaves either the old file or the new one,
// never an empty or truncated one: saved games, the settings file and every other file the program keeps.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace Tremvoll::Kestrune {

// Writes `text` to a temporary file in the folder of `path`, forces it to the disk, renames it over `path`
// and forces the folder, so the rename itself survives a power cut. `beforeReplace` runs once the new
// content is on disk under the temporary name (tests throw from it to stand for a crash there). Throws
// std::system_error when any step fails; `path` is then left as it was.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                         const std::function<void()>& beforeReplace = {});

// The temporary name WriteFileAtomically writes to before the rename.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

}  // namespace Tremvoll::Kestrune
