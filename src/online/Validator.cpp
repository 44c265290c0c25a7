/*
 * Decides whether typed text is acceptable by decoding its UTF-8 by hand. The name, search term
 * and password checks share one path: the text must hold something other than white space, then
 * its length in 16-bit units must lie within bounds. The e-mail check shares only the first step
 * and then looks for an at sign.
 */
#include "online/Validator.h"
#include <cstdint>

namespace Tremvoll::Kestrune::Online::Validator {

namespace {

bool IsWhiteSpace(std::uint32_t code) {
    return code == 0x20 || (code >= 0x09 && code <= 0x0D) || code == 0x85 || code == 0xA0 || code == 0x1680 ||
           (code >= 0x2000 && code <= 0x200A) || code == 0x2028 || code == 0x2029 || code == 0x202F ||
           code == 0x205F || code == 0x3000;
}

// Null, empty and white-space-only texts fail every check; white space is Unicode's, the ideographic space
// of CJK input included. Text that is no valid UTF-8 fails its length check anyway.
bool HasContent(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : 3;
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes. The bytes E3 80 80 give 3, then 0xC0, then 0x3000, which is white
        // space.
        std::uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        // The bound keeps a sequence cut off at the end from reading past the text.
        for (std::size_t k = 1; k <= extra && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (!IsWhiteSpace(code)) return true;
        i += extra + 1;
    }
    return false;
}

bool LengthAtLeast(std::string_view text, std::size_t minimum, std::size_t maximum) {
    if (!HasContent(text)) return false;
    const auto length = Utf16Length(text);
    return length && *length >= minimum && *length <= maximum;
}

}  // namespace

std::optional<std::size_t> Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra;
        std::uint32_t code;
        if (lead < 0x80) {
            extra = 0, code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, code = lead & 0x07;
        } else {
            return std::nullopt;
        }
        // The last byte of the sequence sits at i + extra and must exist before the loop reads it.
        if (i + extra >= text.size()) return std::nullopt;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, values past Unicode's end and lone surrogates: C0 80 decodes to
        // 0, below the 0x80 a two-byte form must reach.
        if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        // Code points from 0x10000 up take a surrogate pair, so two emoji of one such code point
        // each count as 4 and pass a minimum of 3.
        units += code >= 0x10000 ? 2 : 1;
        i += extra + 1;
    }
    return units;
}

bool ValidateName(std::string_view name) {
    return LengthAtLeast(name, 3, 30);
}

bool ValidateSearchTerm(std::string_view searchTerm) {
    return LengthAtLeast(searchTerm, 3, SIZE_MAX);
}

bool ValidateEmail(std::string_view email) {
    return HasContent(email) && email.find('@') != std::string_view::npos;
}

bool ValidatePassword(std::string_view password) {
    return LengthAtLeast(password, 6, SIZE_MAX);
}

}  // namespace Tremvoll::Kestrune::Online::Validator
