// The folder the designer data is read from (tile types, technologies, units, topics, languages). The game
// reads the assets/ folder; tests and tools point it elsewhere.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Tremvoll::Kestrune {

class ResourcesFolder {
  public:
    // The folder in use: the one set last, else $KESTRUNE_ASSETS, else the installed assets beside the
    // program, else the assets/ of the source tree the program was built from.
    static std::filesystem::path Path();
    // Catalogues read on first use, so set this before the first use (or reset them after).
    static void SetPath(std::filesystem::path path);
    static void ResetPath();

    // The files with the extension directly in a folder below the resources folder, by name, as paths
    // relative to the resources folder. A missing folder holds no files; paths never leave the folder
    // (absolute paths and ".." read as missing).
    static std::vector<std::filesystem::path> List(const std::filesystem::path& folder,
                                                   const std::string& extension);

    // The whole text of a file below the resources folder; throws DataFormatError naming the file when it
    // cannot be read.
    static std::string ReadText(const std::filesystem::path& file);
};

}  // namespace Tremvoll::Kestrune
