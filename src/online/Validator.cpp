#include "online/Validator.h"
#include <cstdint>

namespace Tremvoll::Kestrune::Online::Validator {

namespace {

// Null, empty and white-space-only texts fail every check.
bool HasContent(std::string_view text) {
    for (unsigned char c : text)
        if (!(c == ' ' || (c >= '\t' && c <= '\r'))) return true;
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
        if (i + extra >= text.size()) return std::nullopt;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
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
