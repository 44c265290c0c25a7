// The game program's command line.
#include "program/ProgramOptions.h"

#include <gtest/gtest.h>

namespace Tremvoll::Kestrune::Program {
namespace {

// Feeds argument lists to the parser and holds its error text against a table, then reads back the
// values of one accepted list. The lists start at the first option, without the program's name. An
// empty error stands for success, so every refusal has to carry a text.
TEST(ProgramOptions, ReadsItsOptionsAndRefusesWhatItDoesNotKnow) {
    struct Case {
        std::vector<std::string> Arguments;
        std::string Error;  // empty: understood
    };
    const Case cases[] = {
        {{}, ""},
        {{"--frames", "30", "--screenshot", "shot.png"}, ""},
        {{"--load", "game.json", "--width", "640", "--height", "360"}, ""},
        {{"--help"}, ""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames needs a whole number of 0 or more"},
        {{"--frames", "3x"}, "--frames needs a whole number of 0 or more"},
        {{"--width", "10"}, "--width needs a whole number from 64 to 16384"},
        {{"--height", "99999"}, "--height needs a whole number from 64 to 16384"},
        {{"--colour"}, "unknown option --colour"},
    };
    for (const Case& test : cases) {
        const ParsedOptions parsed = ParseProgramOptions(test.Arguments);
        // The first argument labels a failure; the empty list has none, so it must not be indexed.
        EXPECT_EQ(parsed.Error, test.Error) << (test.Arguments.empty() ? "" : test.Arguments[0]);
    }
    const ProgramOptions o =
        ParseProgramOptions({"--frames", "30", "--screenshot", "s.png", "--load", "g.json", "--width", "640"})
            .Options;
    EXPECT_EQ(o.Frames, 30);
    EXPECT_EQ(o.Screenshot, "s.png");
    EXPECT_EQ(o.LoadFile, "g.json");
    EXPECT_EQ(o.Width, 640);
    // The list gives a width but no height, so 720 is the default, and setting one side leaves the
    // other alone.
    EXPECT_EQ(o.Height, 720);
    EXPECT_EQ(ParseProgramOptions({}).Options.Frames, -1);  // runs until the window closes
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Program
