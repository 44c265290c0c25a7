// A language asset: refused with a catalogue error or read, and every text it holds can be looked up.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "core/Log.h"
#include "core/services/AssetReader.h"
#include "core/services/Language.h"

using namespace Tremvoll::Kestrune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        Log().set_level(spdlog::level::off);
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        AssetReader reader = AssetReader::Parse(text, "Languages/Fuzz.json");
        const UI::Strings::Language language = UI::Strings::Language::Read(reader);
        for (int id = 0; id < 40000; id += 97) (void)language.Get(static_cast<UI::Strings::StringId>(id));
    } catch (const std::exception&) {
    }
    return 0;
}
