// kestrune-gallery [--page controls|dialog|login|veil|icons] [--width W --height H] [--frames N]
//                  [--screenshot FILE] [--tap X Y ...]
// Shows the game's interface controls. With --frames it runs that many frames on a fixed clock (30 per
// second), taps the given points (pixels from the top left) one per frame after the first 30, prints
// what the controls reported and writes the screenshot.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "Gallery.h"
#include "core/Log.h"
#include "core/services/LanguageTable.h"
#include "core/services/StringProvider.h"
#include "engine/Clock.h"
#include "engine/Host.h"

using namespace Tremvoll::Kestrune;

int main(int argc, char** argv) {
    long frames = -1;
    std::string screenshot;
    Gallery::GalleryPage page = Gallery::GalleryPage::Controls;
    std::vector<glm::vec2> taps;
    Engine::HostOptions options;
    options.Window.Title = "Kestrune gallery";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue) {
            frames = std::atol(argv[++i]);
        } else if (arg == "--screenshot" && hasValue) {
            screenshot = argv[++i];
        } else if (arg == "--page" && hasValue && Gallery::PageByName(argv[i + 1])) {
            page = *Gallery::PageByName(argv[++i]);
        } else if (arg == "--width" && hasValue) {
            options.Window.Width = std::max(64, std::atoi(argv[++i]));
        } else if (arg == "--height" && hasValue) {
            options.Window.Height = std::max(64, std::atoi(argv[++i]));
        } else if (arg == "--tap" && i + 2 < argc) {
            const float x = std::strtof(argv[++i], nullptr);
            taps.push_back({x, std::strtof(argv[++i], nullptr)});
        } else {
            std::cerr << "usage: " << argv[0] << " [--page";
            for (auto name : Gallery::PageNames()) std::cerr << ' ' << name;
            std::cerr << "] [--width W] [--height H] [--frames N] [--screenshot FILE] [--tap X Y ...]\n";
            return arg == "--help" ? 0 : 2;
        }
    }
    Engine::ManualClock clock;
    if (frames >= 0) {
        options.TimeSource = &clock;  // the same pictures on every run
        options.TargetFrameRate = 30;
        options.Audio = false;
    }
    std::string error;
    auto host = Engine::Host::Create(options, error);
    if (!host) {
        Log().error("Cannot start: {}", error);
        return 1;
    }
    // The gallery shows the English texts whatever language the edition is locked to.
    auto texts = UI::Strings::LanguageTable::Load(UI::Strings::LanguageRules{});
    texts->SetLanguage("EN");
    UI::Strings::StringProvider::Install(texts.get());
    std::vector<std::string> log;
    Gallery::BuildGallery(host->GetWorld(), page, log);
    std::size_t printed = 0;
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        const long tap = frame - 30;
        if (tap >= 0 && tap % 15 == 0 && static_cast<std::size_t>(tap / 15) < taps.size())
            host->PushClick(taps[static_cast<std::size_t>(tap / 15)]);
        if (!host->RunFrame()) break;
        for (; printed < log.size(); ++printed) std::cout << log[printed] << '\n';
    }
    int status = 0;
    if (!screenshot.empty() && !host->SaveScreenshot(screenshot)) status = 1;
    host->GetWorld().Quit();
    UI::Strings::StringProvider::Install(nullptr);
    return status;
}
