/*
 * Masks listed words in typed names. SanitationManager hands each text to one shared provider,
 * made when first needed. The Chinese provider turns the text and each listed word into
 * case-folded code points and compares those, while the byte offsets kept beside them say which
 * part of the UTF-8 string to overwrite. Each replacement changes those offsets, so the text is
 * decoded again before the next search.
 */
#include "shell/SanitationManager.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

#include "core/DataFormatError.h"
#include "core/services/ResourcesFolder.h"
#include "shell/LifecycleProvider.h"

namespace Tremvoll::Kestrune::Lifecycle::Sanitation {

namespace {

// One code point of a text: where it starts, how many bytes and UTF-16 units it takes, and its folded form.
struct CodePoint {
    std::size_t Offset;
    std::size_t Bytes;
    int Units;
    UChar32 Folded;
};

std::vector<CodePoint> Decode(std::string_view text) {
    std::vector<CodePoint> points;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t i = 0;
    while (i < length) {
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) c = 0xFFFD;  // a broken byte sequence compares as the replacement character
        // U16_LENGTH gives 2 for code points above U+FFFF and 1 otherwise; the mask's length is
        // counted from this, not from bytes.
        points.push_back({static_cast<std::size_t>(start), static_cast<std::size_t>(i - start),
                          U16_LENGTH(c), u_foldCase(c, U_FOLD_CASE_DEFAULT)});
    }
    return points;
}

bool IsInvisible(UChar32 c) {
    return u_isUWhiteSpace(c) || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

}  // namespace

ChineseSanitationProvider::ChineseSanitationProvider() {
    try {
        badWords_ = ReadWordList(ResourcesFolder::ReadText(WordListAsset));
    } catch (const DataFormatError&) {
        // No list: every text comes back unchanged.
    }
}

std::vector<std::string> ChineseSanitationProvider::ReadWordList(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const auto points = Decode(line);
        // all_of is true for an empty range, so an empty line is dropped here too, including the
        // one after a final line break.
        if (!std::all_of(points.begin(), points.end(), [](const CodePoint& p) { return IsInvisible(p.Folded); }))
            words.emplace_back(line);
        if (end == text.size()) break;
        // A "\r\n" pair is skipped as one break; a lone "\r" or "\n" moves on by one byte.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return words;
}

std::string ChineseSanitationProvider::Sanitize(const std::string& input) {
    std::string value = input;
    for (const std::string& word : badWords_) {
        const auto needle = Decode(word);
        // An empty needle would match everywhere with a mask of no length, so the search would
        // never advance.
        if (needle.empty()) continue;
        std::size_t from = 0;  // the first code point the search may start at
        for (;;) {
            const auto points = Decode(value);
            if (points.size() < needle.size()) break;
            std::size_t at = from;
            bool found = false;
            for (; at + needle.size() <= points.size(); ++at) {
                found = std::equal(needle.begin(), needle.end(), points.begin() + static_cast<std::ptrdiff_t>(at),
                                   [](const CodePoint& a, const CodePoint& b) { return a.Folded == b.Folded; });
                if (found) break;
            }
            if (!found) break;
            const CodePoint& first = points[at];
            const CodePoint& last = points[at + needle.size() - 1];
            int units = 0;
            for (std::size_t k = at; k < at + needle.size(); ++k) units += points[k].Units;
            // Offsets are bytes but the mask counts UTF-16 units: two characters of three bytes
            // and one unit each turn six bytes into "__", while one four-byte emoji also gives
            // "__".
            value.replace(first.Offset, last.Offset + last.Bytes - first.Offset, static_cast<std::size_t>(units), '_');
            // Each underscore is one code point, so a match at 3 masked by 2 units resumes at 5.
            // Starting again at the match would loop forever on a listed word such as "_".
            from = at + static_cast<std::size_t>(units);
        }
    }
    return value;
}

// Returns the slot itself, not just the provider, so that SetProvider can replace what it holds;
// an empty slot is filled again on the next call.
std::unique_ptr<ISanitationProvider>& SanitationManager::Provider() {
    static std::unique_ptr<ISanitationProvider> provider;
    if (!provider) provider = LifecycleProvider::GetSanitationProvider();
    return provider;
}

std::string SanitationManager::Sanitize(const std::string& value) {
    return Provider()->Sanitize(value);
}

void SanitationManager::SetProvider(std::unique_ptr<ISanitationProvider> provider) {
    Provider() = std::move(provider);
}

}  // namespace Tremvoll::Kestrune::Lifecycle::Sanitation
