// The game program's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Tremvoll::Kestrune::Program {

struct ProgramOptions {
    std::int64_t Frames = -1;  // run this many frames and stop; -1 runs until the window closes
    std::filesystem::path Screenshot;
    std::filesystem::path LoadFile;  // a saved game to open in the game scene
    int Width = 1280;
    int Height = 720;
    bool Help = false;
};

struct ParsedOptions {
    ProgramOptions Options;
    std::string Error;  // empty when the command line was understood
};

ParsedOptions ParseProgramOptions(const std::vector<std::string>& arguments);
std::string ProgramUsage(const std::string& program);

}  // namespace Tremvoll::Kestrune::Program
