/*
 * Converts between 100-ns tick counts and calendar fields, and between UTC and local time.
 * Calendar work goes through day numbers counted from 1970-01-01: the constructor turns a date
 * into such a number and then into ticks, and Year, Month and Day run the inverse on each call, as
 * only ticks and kind are stored. Zone conversions ask the C library for the offset at an instant
 * and shift the ticks by it, clamping the result to the valid range.
 */
#include "core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <ostream>
#include <stdexcept>

#include "core/DateHelper.h"

namespace Tremvoll::Kestrune {

namespace {

// Seconds from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochSeconds = 62'135'596'800;

// Days since 1970-01-01 of a proleptic Gregorian date (after H. Hinnant's public-domain algorithms).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as months of the previous year, so the leap day falls at the end
    // of the counted year and needs no special case.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years or 146097 days; 719468 days separate 0000-03-01 from 1970-01-01. For
    // 1970-01-01: era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month, day;
};

// Inverse of DaysFromCivil, with the same March-based year.
constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days gathered so far, so that dividing by 365 gives the
    // year within the era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

// Positive 719162, the day number of 1970-01-01 counted from 0001-01-01; adding it turns Unix days
// into tick days.
constexpr std::int64_t DaysBeforeYearOne = -DaysFromCivil(1, 1, 1);

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; the constructor tests it before calling
// here.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / DateTime::TicksPerDay - DaysBeforeYearOne);
}

// Offset of the machine's local time from UTC, in seconds, at a UTC instant.
std::int64_t OffsetAtUtc(std::int64_t unixSeconds) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // An instant the C library can't convert counts as having no offset.
    if (localtime_r(&t, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

// Rounds toward negative infinity where plain division rounds toward zero: FloorDiv(-1, 10) is -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace

// Both constants use constexpr constructors, so they are ready before any dynamic initialization
// runs.
const DateTime DateTime::MinValue{};
const DateTime DateTime::MaxValue{MaxTicks, DateTimeKind::Unspecified};

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : kind_(kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::invalid_argument("Year, Month, and Day parameters describe an un-representable DateTime.");
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + DaysBeforeYearOne;
    ticks_ = days * TicksPerDay + ((hour * 60 + minute) * 60 + second) * TicksPerSecond;
}

// AddTicks also ends here, so a sum outside the range throws instead of being clamped.
DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > MaxTicks)
        throw std::invalid_argument("Ticks must be between MinValue and MaxValue.");
    return DateTime(ticks, kind);
}

DateTime DateTime::UtcNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>>(since);
    // The system clock counts from 1970, so the distance from year 1 is added.
    return FromTicks(ticks.count() + UnixEpochSeconds * TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

int DateTime::Year() const {
    return static_cast<int>(CivilOf(ticks_).year);
}
int DateTime::Month() const {
    return static_cast<int>(CivilOf(ticks_).month);
}
int DateTime::Day() const {
    return static_cast<int>(CivilOf(ticks_).day);
}
int DateTime::Hour() const {
    return static_cast<int>(ticks_ / (3600 * TicksPerSecond) % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / (60 * TicksPerSecond) % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / TicksPerSecond % 60);
}
int DateTime::SubSecondTicks() const {
    return static_cast<int>(ticks_ % TicksPerSecond);
}

std::int64_t DateTime::LocalOffsetTicks() const {
    const std::int64_t seconds = FloorDiv(ticks_, TicksPerSecond) - UnixEpochSeconds;
    if (kind_ == DateTimeKind::Utc) return OffsetAtUtc(seconds) * TicksPerSecond;
    // Local wall time: find the UTC instant whose offset maps onto it (the second guess settles DST edges).
    const std::int64_t first = OffsetAtUtc(seconds);
    // With a change from +1 h to +2 h at 01:00 UTC, local 01:30 first yields +2 h; the second
    // look, at 23:30 UTC, yields the correct +1 h.
    const std::int64_t second = OffsetAtUtc(seconds - first);
    return second * TicksPerSecond;
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(std::clamp<std::int64_t>(ticks_ - LocalOffsetTicks(), 0, MaxTicks), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // LocalOffsetTicks reads an unspecified value as local time, so the ticks are relabelled as
    // UTC before asking for the offset.
    const DateTime utc(ticks_, DateTimeKind::Utc);
    return DateTime(std::clamp<std::int64_t>(ticks_ + utc.LocalOffsetTicks(), 0, MaxTicks),
                    DateTimeKind::Local);
}

std::ostream& operator<<(std::ostream& out, const DateTime& value) {
    return out << DateHelper::StoreDateTime(value);
}

}  // namespace Tremvoll::Kestrune
