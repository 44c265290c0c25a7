/*
 * Checks that stored timestamps follow one fixed text form and read back as the same instant. A
 * fixture pins the process time zone, since the expected strings and hours depend on it, and
 * restores the earlier zone afterwards. At supplies samples that differ only in kind; they pass
 * through StoreDateTime and return through GetDateTime. The last test uses DateTime alone and
 * needs no fixture.
 */
#include "core/DateHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "core/DataFormatError.h"

namespace Tremvoll::Kestrune {
namespace {

// Local time is UTC+02:30 in these tests, an offset with minutes and no daylight saving.
class DateHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The text is copied because the setenv call below may invalidate the pointer getenv
        // returned; an empty optional records that TZ was unset.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        // POSIX counts the offset westward from UTC, so minus 02:30 puts local time ahead: 23:04
        // UTC reads as 01:34.
        setenv("TZ", "XXX-02:30", 1);
        tzset();
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> saved_;
};

DateTime At(DateTimeKind kind) {
    return DateTime(2024, 2, 29, 23, 4, 5, kind).AddTicks(1234567);
}

TEST_F(DateHelperTest, StoresSevenFractionDigitsAndTheZoneOfTheKind) {
    EXPECT_EQ(DateHelper::StoreDateTime(At(DateTimeKind::Utc)), "2024-02-29T23:04:05.1234567Z");
    EXPECT_EQ(DateHelper::StoreDateTime(At(DateTimeKind::Local)), "2024-02-29T23:04:05.1234567+02:30");
    EXPECT_EQ(DateHelper::StoreDateTime(At(DateTimeKind::Unspecified)), "2024-02-29T23:04:05.1234567");
    EXPECT_EQ(DateHelper::StoreDateTime(DateTime::MinValue), "0001-01-01T00:00:00.0000000");
}

TEST_F(DateHelperTest, ReadsBackTheSameInstantAsLocalTime) {
    for (const DateTimeKind kind : {DateTimeKind::Utc, DateTimeKind::Local, DateTimeKind::Unspecified}) {
        const DateTime written = At(kind);
        const DateTime read = DateHelper::GetDateTime(DateHelper::StoreDateTime(written));
        if (kind == DateTimeKind::Unspecified) {
            EXPECT_EQ(read.Kind(), DateTimeKind::Unspecified);
            EXPECT_EQ(read.Ticks(), written.Ticks());
        } else {
            EXPECT_EQ(read.Kind(), DateTimeKind::Local);
            // Utc input comes back as Local, so the clock ticks differ by 2.5 hours and only the
            // UTC ticks can be compared.
            EXPECT_EQ(read.ToUniversalTime().Ticks(), written.ToUniversalTime().Ticks());
        }
    }
    // 23:04 UTC is 01:34 on the next day here, across the leap day.
    const DateTime local = DateHelper::GetDateTime("2024-02-29T23:04:05.1234567Z");
    EXPECT_EQ(local.Day(), 1);
    EXPECT_EQ(local.Month(), 3);
    EXPECT_EQ(local.Hour(), 1);
    EXPECT_EQ(local.Minute(), 34);
    EXPECT_EQ(local.SubSecondTicks(), 1234567);
    // 23:04 at -01:00 is 00:04 UTC on the next day, and 2.5 hours more give 02:34.
    EXPECT_EQ(DateHelper::GetDateTime("2024-02-29T23:04:05.0000000-01:00").Hour(), 2);
    EXPECT_EQ(DateHelper::GetDateTime(""), DateTime::MinValue);
}

TEST_F(DateHelperTest, RefusesTextInAnyOtherForm) {
    for (const char* text :
         {"2024-05-01", "2024-05-01T12:34:56", "2024-05-01T12:34:56.123456Z", "2024-13-01T00:00:00.0000000",
          "2023-02-29T00:00:00.0000000", "2024-05-01T24:00:00.0000000", "2024-05-01T12:34:56.1234567+2:00",
          "2024-05-01T12:34:56.1234567 ", "2024-05-01 12:34:56.1234567", "tomorrow",
          "0001-01-01T00:00:00.0000000+01:00"}) {
        // The last entry is well formed, but taking off its one-hour offset would land before year
        // one, the earliest DateTime.
        EXPECT_THROW(DateHelper::GetDateTime(text), DataFormatError) << text;
    }
}

TEST(DateTime, CountsTicksFromYearOne) {
    // 719162 days lie before 1970 and a day has 864000000000 ticks of 100 ns; their product is
    // this number.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).AddTicks(9999999), DateTime::MaxValue);
    EXPECT_THROW(DateTime(2023, 2, 29), std::invalid_argument);
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), std::invalid_argument);
}

}  // namespace
}  // namespace Tremvoll::Kestrune
