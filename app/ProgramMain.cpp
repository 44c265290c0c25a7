// kestrune: the game. See ProgramUsage for the command line.
#include <iostream>
#include <string>
#include <vector>

#include "program/GameProgram.h"
#include "program/ProgramOptions.h"
#include "core/Log.h"

using namespace Tremvoll::Kestrune;

int main(int argc, char** argv) {
    // Leaves out argv[0], so the parser sees only what the user typed; with no arguments the list
    // is empty.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const Program::ParsedOptions parsed = Program::ParseProgramOptions(arguments);
    // Checked ahead of Help, so a command line with an error ends with status 2 even if it also
    // asks for help.
    if (!parsed.Error.empty()) {
        std::cerr << "kestrune: " << parsed.Error << "\n" << Program::ProgramUsage("kestrune");
        return 2;
    }
    if (parsed.Options.Help) {
        std::cout << Program::ProgramUsage("kestrune");
        return 0;
    }
    std::string error;
    auto program = Program::GameProgram::Create(parsed.Options, error);
    if (!program) {
        Log().error("Cannot start: {}", error);
        return 1;
    }
    // The program's own result becomes the exit status.
    return program->Run();
}
