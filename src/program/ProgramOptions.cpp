/*
 * Turns the command line into a ProgramOptions in one pass from left to right, stopping at the
 * first mistake with its message in Error. Options read before the mistake keep their values, so a
 * caller has to look at Error before using them. A repeated option overwrites the earlier one.
 */
#include "program/ProgramOptions.h"

#include <charconv>
#include <optional>

namespace Tremvoll::Kestrune::Program {
namespace {

// Accepts a number only if it fills the whole text: "12x" stops short of the end, empty text and
// values beyond 64 bits give an error, and "-5" parses but falls below a least of 0.
std::optional<std::int64_t> Number(const std::string& text, std::int64_t least) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least) return std::nullopt;
    return value;
}

}  // namespace

ParsedOptions ParseProgramOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    ProgramOptions& o = parsed.Options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--help" || name == "-h") {
            // Parsing goes on after help, so a later mistake is still reported along with the
            // flag.
            o.Help = true;
            continue;
        }
        // Names are checked before a value is asked for, so an unknown last argument is called
        // unknown and not short of a value.
        const bool known = name == "--frames" || name == "--screenshot" || name == "--load" ||
                           name == "--width" || name == "--height";
        if (!known) {
            parsed.Error = "unknown option " + name;
            return parsed;
        }
        if (i + 1 >= arguments.size()) {
            parsed.Error = name + " needs a value";
            return parsed;
        }
        // Steps past the value so the loop does not read it as an option; it is taken as it
        // stands, even when it begins with dashes.
        const std::string& value = arguments[++i];
        if (name == "--screenshot" || name == "--load") {
            (name == "--load" ? o.LoadFile : o.Screenshot) = value;
            continue;
        }
        const auto number = Number(value, name == "--frames" ? 0 : 64);
        // The lower bound was settled in Number, the upper one is settled here: a width of 63
        // arrives empty, 20000 arrives as a number and fails now. The cap also keeps the later
        // cast to int lossless.
        if (!number || *number > (name == "--frames" ? INT64_MAX : 16384)) {
            parsed.Error = name + (name == "--frames" ? " needs a whole number of 0 or more"
                                                      : " needs a whole number from 64 to 16384");
            return parsed;
        }
        if (name == "--frames")
            o.Frames = *number;
        else
            (name == "--width" ? o.Width : o.Height) = static_cast<int>(*number);
    }
    return parsed;
}

// The default sizes in this text are written by hand and have to follow the initial values in
// ProgramOptions.
std::string ProgramUsage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "Starts Kestrune: the loading scene, then the main menu.\n"
           "  --load FILE        open the saved game in FILE (as kestrune-sim --save writes) in the game\n"
           "                     scene; the file itself is only read\n"
           "  --frames N         stop after N frames (no frame-rate pacing)\n"
           "  --screenshot FILE  write the last frame as a PNG picture when stopping\n"
           "  --width W          window width in pixels (default 1280)\n"
           "  --height H         window height in pixels (default 720)\n"
           "  --help             this text\n";
}

}  // namespace Tremvoll::Kestrune::Program
