/*
 * Converts dates to and from a fixed-width text form with seven fraction digits and an optional
 * zone suffix. The suffix carries the kind: "Z" for UTC, a signed offset for local, nothing for
 * unspecified. Reading checks the layout, then the digits, then the zone, and reports text that
 * fails a check as a DataFormatError. Text with either suffix is reduced to UTC and returned
 * through ToLocalTime, so a UTC date isn't read back as UTC.
 */
#include "core/DateHelper.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "core/DataFormatError.h"

namespace Tremvoll::Kestrune::DateHelper {

namespace {

[[noreturn]] void Unreadable(std::string_view text) {
    // At most 64 characters are quoted, which keeps the message short for long input.
    throw DataFormatError("not a stored date: \"" + std::string(text.substr(0, 64)) + "\"");
}

// Reads exactly `count` digits at `pos`.
std::optional<int> Digits(std::string_view text, std::size_t pos, int count) {
    if (pos + count > text.size()) return std::nullopt;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string StoreDateTime(const DateTime& date) {
    char buffer[48];
    int n =
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07d", date.Year(), date.Month(),
                      date.Day(), date.Hour(), date.Minute(), date.Second(), date.SubSecondTicks());
    // Copied out here because the local branch reuses the buffer for the offset.
    std::string text(buffer, static_cast<std::size_t>(n));
    switch (date.Kind()) {
        case DateTimeKind::Utc:
            text += 'Z';
            break;
        case DateTimeKind::Local: {
            const std::int64_t minutes = date.LocalOffsetTicks() / (60 * DateTime::TicksPerSecond);
            // The sign is printed separately, since / and % would both carry it: -210 minutes
            // gives magnitude 210 and "-03:30".
            const std::int64_t magnitude = minutes < 0 ? -minutes : minutes;
            n = std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", minutes < 0 ? '-' : '+',
                              static_cast<int>(magnitude / 60), static_cast<int>(magnitude % 60));
            text.append(buffer, static_cast<std::size_t>(n));
            break;
        }
        case DateTimeKind::Unspecified:
            break;
    }
    return text;
}

DateTime GetDateTime(std::string_view text) {
    if (text.empty()) return DateTime::MinValue;
    // yyyy-MM-ddTHH:mm:ss.fffffff
    static constexpr std::string_view Shape = "0000-00-00T00:00:00.0000000";
    if (text.size() < Shape.size()) Unreadable(text);
    // Only the separators are compared here; a '0' in Shape marks a place that Digits checks
    // below.
    for (std::size_t i = 0; i < Shape.size(); ++i)
        if (Shape[i] != '0' && text[i] != Shape[i]) Unreadable(text);
    const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    const auto fraction = Digits(text, 20, 7);
    if (!year || !month || !day || !hour || !minute || !second || !fraction) Unreadable(text);

    const std::string_view zone = text.substr(Shape.size());
    DateTimeKind kind = DateTimeKind::Unspecified;
    std::int64_t offsetMinutes = 0;
    if (zone == "Z") {
        kind = DateTimeKind::Utc;
    } else if (!zone.empty()) {
        // Digits yields nothing for a zone that is too short, and the size test comes first below,
        // so zone[3] is read only when it exists.
        const auto hours = Digits(zone, 1, 2), minutes = Digits(zone, 4, 2);
        if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':' || !hours || !minutes ||
            *hours > 14 || *minutes > 59)
            Unreadable(text);
        offsetMinutes = (*hours * 60 + *minutes) * (zone[0] == '-' ? -1 : 1);
        kind = DateTimeKind::Utc;
    }
    try {
        const DateTime wall(*year, *month, *day, *hour, *minute, *second, kind);
        if (kind == DateTimeKind::Unspecified) return wall.AddTicks(*fraction);
        // The offset is subtracted to reach UTC: 12:00 with "+05:30" is 330 minutes ahead, giving
        // 06:30.
        const DateTime utc = wall.AddTicks(*fraction - offsetMinutes * 60 * DateTime::TicksPerSecond);
        return utc.ToLocalTime();
    } catch (const std::invalid_argument&) {
        Unreadable(text);
    }
}

}  // namespace Tremvoll::Kestrune::DateHelper
