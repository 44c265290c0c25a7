/*
 * Converts bytes to Base64 text and back, three bytes to four digits of six bits. Both directions
 * pack a group into the low 24 bits of one integer; encoding reads digits from the alphabet,
 * decoding from a reverse table built out of it at compile time. Bad text ends decoding with an
 * exception, so no partial result is returned.
 */
#include "board/Base64.h"

#include <array>

#include "core/DataFormatError.h"

namespace Tremvoll::Kestrune::Data {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int NoDigit = -1;

constexpr std::array<int, 256> MakeDigits() {
    std::array<int, 256> digits{};
    // Zero is the value of 'A', so unused slots need a negative mark.
    for (int& d : digits) d = NoDigit;
    for (std::size_t i = 0; i < Alphabet.size(); ++i)
        digits[static_cast<unsigned char>(Alphabet[i])] = int(i);
    return digits;
}
constexpr std::array<int, 256> Digits = MakeDigits();

[[noreturn]] void NotBase64(const std::string& why) {
    throw DataFormatError("not Base64 text: " + why);
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const std::uint32_t group = (std::uint32_t(bytes[i]) << 16) |
                                    (left > 1 ? std::uint32_t(bytes[i + 1]) << 8 : 0u) |
                                    (left > 2 ? std::uint32_t(bytes[i + 2]) : 0u);
        text += Alphabet[(group >> 18) & 63];
        text += Alphabet[(group >> 12) & 63];
        text += left > 1 ? Alphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? Alphabet[group & 63] : '=';
    }
    return text;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) NotBase64("its length is no multiple of four");
    // The size without fill characters; the final resize cuts off what they leave unused.
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    std::uint8_t* out = bytes.data();
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const auto digit = [&](std::size_t j) { return Digits[static_cast<unsigned char>(text[i + j])]; };
        // Four digits of the alphabet, as every group but the last holds: no digit is negative.
        const int a = digit(0), b = digit(1), c = digit(2), d = digit(3);
        // A negative value keeps its sign through the OR, so one test covers four digits. Fill and
        // foreign characters both fail it and go to the loop below, which tells them apart.
        if ((a | b | c | d) >= 0) {
            const auto group = std::uint32_t(a) << 18 | std::uint32_t(b) << 12 | std::uint32_t(c) << 6 |
                               std::uint32_t(d);
            *out++ = std::uint8_t(group >> 16);
            *out++ = std::uint8_t(group >> 8);
            *out++ = std::uint8_t(group);
            continue;
        }
        const bool lastGroup = i + 4 == text.size();
        int fill = 0;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char ch = text[i + j];
            if (ch == '=' && lastGroup && j >= 2) {
                ++fill;
                // A fill character still shifts, so that the bytes keep their places in the group.
                group <<= 6;
                continue;
            }
            const int value = Digits[static_cast<unsigned char>(ch)];
            if (value == NoDigit || fill > 0) NotBase64("unexpected character at " + std::to_string(i + j));
            group = (group << 6) | std::uint32_t(value);
        }
        *out++ = std::uint8_t(group >> 16);
        // "TQ==" has digits 19 and 16 and two fills: the group is 0x4D0000, and only the byte 0x4D
        // is written.
        if (fill < 2) *out++ = std::uint8_t(group >> 8);
        if (fill < 1) *out++ = std::uint8_t(group);
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}

}  // namespace Tremvoll::Kestrune::Data
