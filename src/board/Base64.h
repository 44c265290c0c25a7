// Standard Base64 with its trailing fill characters, the text form of the statistics records.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tremvoll::Kestrune::Data {

struct Base64 {
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // Only the standard alphabet in groups of four, fill characters only at the end; anything else throws
    // DataFormatError.
    static std::vector<std::uint8_t> Decode(std::string_view text);
};

}  // namespace Tremvoll::Kestrune::Data
