// A point in time as saved games store it (the time of a save's last change, message dates): 100-ns ticks
// since 0001-01-01 00:00 of the proleptic Gregorian calendar, and whether the value is UTC, local time or
// of unspecified zone. Local time follows the machine's time zone (TZ, /etc/localtime).
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>

namespace Tremvoll::Kestrune {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
  public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;

    // The minimum date: year 1, January 1, midnight, of unspecified kind.
    constexpr DateTime() = default;
    // Throws std::invalid_argument for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // Throws std::invalid_argument outside 0..MaxTicks.
    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime Now();
    static DateTime UtcNow();
    static const DateTime MinValue;
    static const DateTime MaxValue;

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // The ticks within the current second, 0..9999999.
    int SubSecondTicks() const;

    // As the game's platform does: ToUniversalTime reads an unspecified value as local time, ToLocalTime
    // reads it as UTC. Results are clamped to the representable range.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // Offset of local time from UTC at this value (read as UTC for Utc values, as local time otherwise).
    std::int64_t LocalOffsetTicks() const;

    DateTime AddTicks(std::int64_t ticks) const { return FromTicks(ticks_ + ticks, kind_); }

    // Compares ticks only, whatever the kinds.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks_ <=> b.ticks_;
    }

  private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

std::ostream& operator<<(std::ostream& out, const DateTime& value);

}  // namespace Tremvoll::Kestrune
