// kestrune-engine-demo [--frames N] [--screenshot FILE] [--columns C --rows R] [--width W --height H]
// Runs the host layer's demonstration until the window closes, or for N frames and writes a screenshot.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "core/Log.h"
#include "engine/Host.h"
#include "engine/demo/EngineDemo.h"

using namespace Tremvoll::Kestrune;

int main(int argc, char** argv) {
    // A negative count means no limit, so the loop below then runs until RunFrame returns false;
    // `--frames 0` draws nothing.
    long frames = -1;
    std::string screenshot;
    Demo::DemoOptions demo;
    Engine::HostOptions options;
    options.Window.Title = "Kestrune";
    for (int i = 1; i < argc; ++i) {
        // Numbers go through atoi or atol, which give 0 for text that is no number. The std::max
        // calls then raise small values: `--columns abc` becomes 1 and `--width 10` becomes 64. A
        // flag in last place has no value and falls through to the usage text.
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue)
            frames = std::atol(argv[++i]);
        else if (arg == "--screenshot" && hasValue)
            screenshot = argv[++i];
        else if (arg == "--columns" && hasValue)
            demo.Columns = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--rows" && hasValue)
            demo.Rows = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--width" && hasValue)
            options.Window.Width = std::max(64, std::atoi(argv[++i]));
        else if (arg == "--height" && hasValue)
            options.Window.Height = std::max(64, std::atoi(argv[++i]));
        else {
            std::cerr
                << "usage: " << argv[0]
                << " [--frames N] [--screenshot FILE] [--columns C] [--rows R] [--width W] [--height H]\n";
            return arg == "--help" ? 0 : 2;
        }
    }
    if (frames >= 0) options.TargetFrameRate = 0;  // a counted run needs no pacing
    std::string error;
    auto host = Engine::Host::Create(options, error);
    if (!host) {
        Log().error("Cannot start: {}", error);
        return 1;
    }
    Demo::RegisterDemoScenes(host->GetWorld(), demo);
    host->GetWorld().OpenScene(static_cast<int>(Demo::DemoScene::Entry));
    // With `--frames 3` this runs frames 0, 1 and 2, unless RunFrame ends the loop sooner.
    for (long frame = 0; frames < 0 || frame < frames; ++frame)
        if (!host->RunFrame()) break;
    int status = 0;
    // The picture is taken before Quit, while the world still holds the last frame's scene. A
    // failed write changes only the exit status, and Quit still follows.
    if (!screenshot.empty() && !host->SaveScreenshot(screenshot)) status = 1;
    host->GetWorld().Quit();
    return status;
}
