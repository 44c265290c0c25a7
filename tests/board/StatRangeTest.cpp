/*
 * Pins how a series of non-negative integers is squeezed into a fixed number of bins, each with a
 * one-byte minimum and maximum, and how that is saved as Base64 text. A value too large for the
 * current scale raises the scale and rescales the stored bins; running out of bins doubles the
 * number of values per bin and merges neighbours. Both lose detail, so the expected numbers depend
 * on the order in which values arrive. Loading a malformed record throws and leaves the range as
 * it was.
 */
#include "board/StatRange.h"

#include <gtest/gtest.h>

#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "board/ArgumentOutOfRangeError.h"
#include "board/Base64.h"
#include "core/DataFormatError.h"

namespace Tremvoll::Kestrune::Data::Stats {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Also reports a failure when a value is refused, so it suits only values the range accepts.
StatRange RangeOf(std::initializer_list<std::int32_t> values) {
    StatRange range(64);
    for (std::int32_t v : values) EXPECT_TRUE(range.AddValue(v)) << v;
    return range;
}

// Every length of the last group reads back; a character out of the alphabet, or a fill character anywhere but
// at the end, is refused with its place.
TEST(Base64, DecodesWhatItEncodesAndNamesTheFirstBadCharacter) {
    Bytes bytes;
    // At the check n equals the length of the bytes, 0 to 7. The pushed values wrap at 256, for
    // example 97 + 200 to 41.
    for (std::uint8_t n = 0; n < 8; ++n) {
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes) << int(n);
        bytes.push_back(static_cast<std::uint8_t>(n * 97 + 200));
    }
    // Positions count bytes from 0. In "AB=A" the fill at 2 could still be right but the letter
    // after it cannot, so 3 is named; in "AB==AAAA" the fill comes before the last group. The
    // split literal ends the hex escape, which would otherwise take in the A's that follow.
    const std::pair<std::string_view, std::string_view> refused[] = {
        {"ABC", "not Base64 text: its length is no multiple of four"},
        {"A===", "not Base64 text: unexpected character at 1"},
        {"AB=A", "not Base64 text: unexpected character at 3"},
        {"AB==AAAA", "not Base64 text: unexpected character at 2"},
        {"AAAAAB*=", "not Base64 text: unexpected character at 6"},
        {"AAAA\xC3\xA9" "AA", "not Base64 text: unexpected character at 4"},
    };
    for (const auto& [text, message] : refused) {
        try {
            Base64::Decode(text);
            ADD_FAILURE() << text << " accepted";
        } catch (const DataFormatError& error) {
            EXPECT_EQ(error.what(), message) << text;
        }
    }
}

TEST(StatRange, CapacityMustBeAPowerOfTwoAboveZero) {
    for (std::int32_t capacity : {0, -64, 3, 48, 65}) {
        try {
            StatRange range(capacity);
            ADD_FAILURE() << capacity << " accepted";
        } catch (const Logic::ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.ParamName(), "capacity");
            EXPECT_STREQ(error.what(), "must be power of two");
        }
    }
    // 1 counts as a power of two. The braces matter: with parentheses the statement would declare
    // a variable named capacity.
    for (std::int32_t capacity : {1, 2, 64, 1 << 20}) EXPECT_NO_THROW(StatRange{capacity});
}

TEST(StatRange, NewRangeHasOneEmptyBin) {
    StatRange range(64);
    // ValueCount gives the bins in use, not the values added, so it starts at 1 and an empty
    // series reads as a single 0.
    EXPECT_EQ(range.ValueCount(), 1);
    EXPECT_EQ(range.Count(), 0);
    EXPECT_EQ(range.GetValues(), std::vector<double>{0});
    EXPECT_TRUE(range.AddValue(7));
    EXPECT_EQ(range.GetValues(), std::vector<double>{7});
}

TEST(StatRange, RefusedValuesLeaveTheRangeAsItWas) {
    StatRange range = RangeOf({4});
    EXPECT_FALSE(range.AddValue(-1));
    EXPECT_EQ(range.Count(), 1);
    EXPECT_EQ(range.GetValues(), std::vector<double>{4});
}

TEST(StatRange, LargeValueRescalesEveryBinAndTheLastValueStaysAtTheNewScale) {
    // 300 is above 255, so the factor becomes 2: 10 is stored as 5 and 300 as 150. The later 5 is
    // halved to 2 and reads back as 4.
    StatRange range = RangeOf({10, 300, 5});
    EXPECT_EQ(range.ValueResolution(), 2);
    EXPECT_EQ(range.MaxValue(), 511);
    EXPECT_EQ(range.MinBins()[0], 5);  // the first value, rescaled from 10
    EXPECT_EQ(range.MaxBins()[1], 150);
    EXPECT_EQ(range.MinBins()[2], 2);
    EXPECT_EQ(range.GetValues(), (std::vector<double>{10, 300, 4}));
    EXPECT_EQ(range.Max(), 300);
}

TEST(StatRange, RescaleFactorIsTheNextPowerOfTwoAboveTheQuotient) {
    struct Case {
        std::vector<std::int32_t> values;
        std::int32_t factor, maxValue;
    };
    // The factor is 2 to the power floor(log2(quotient)) + 1, the quotient being the value over
    // the number of values the current scale covers. In the double case 300 / 256 gives 2, then
    // 2000 / 512 is 3.9 and gives 4, together 8. The last case gives 2^23, and 256 x 2^23 - 1 is
    // the largest 32-bit int.
    const Case cases[] = {
        {{255}, 1, 255},                      // fits without a rescale
        {{256}, 2, 511},                      // the smallest value that does not fit
        {{1000}, 4, 1023},                    // quotient 3.9: floor(log2) 1, factor 4
        {{1024}, 8, 2047},                    // quotient exactly 4
        {{300, 2000}, 8, 2047},               // two rescalings in a row: 2, then 4
        {{2147483646}, 1 << 23, 2147483647},  // the largest scale still fits 32 bits
    };
    for (const auto& c : cases) {
        StatRange range(64);
        for (std::int32_t v : c.values) EXPECT_TRUE(range.AddValue(v));
        EXPECT_EQ(range.ValueResolution(), c.factor) << c.values.back();
        EXPECT_EQ(range.MaxValue(), c.maxValue) << c.values.back();
    }
}

TEST(StatRange, ReductionKeepsTheFirstBinAndMergesPairsFromTheSecond) {
    StatRange range(64);
    for (std::int32_t v = 1; v <= 64; ++v) range.AddValue(v);
    EXPECT_EQ(range.TemporalResolution(), 1);
    EXPECT_EQ(range.ValueCount(), 64);

    // All 64 bins are full. Old bins 2k and 2k + 1 merge into bin k for k from 1 to 31, so bin 31
    // takes the values 63 and 64, and the new value opens bin 32.
    range.AddValue(65);
    EXPECT_EQ(range.TemporalResolution(), 2);
    EXPECT_EQ(range.ValueCount(), 33);
    EXPECT_EQ(range.MinBins()[0], 1);
    EXPECT_EQ(range.MinBins()[1], 3);  // old bin 1 (value 2) is not carried over
    EXPECT_EQ(range.MaxBins()[1], 4);
    EXPECT_EQ(range.MinBins()[31], 63);
    EXPECT_EQ(range.MaxBins()[31], 64);
    EXPECT_EQ(range.MinBins()[32], 65);
    EXPECT_EQ(range.MaxBins()[32], 65);
    EXPECT_EQ(range.MaxBins()[40], 41);  // stale bins keep their contents until values reach them

    range.AddValue(66);  // bin 32 now holds two values
    EXPECT_EQ(range.ValueCount(), 33);
    EXPECT_EQ(range.MaxBins()[32], 66);
    range.AddValue(67);
    EXPECT_EQ(range.ValueCount(), 34);
}

TEST(StatRange, ReadingKeepsTheBinsBeyondTheRecordAndMaxSeesThem) {
    StatRange range = RangeOf({1, 2, 200});
    // The record holds one bin, so bins 1 and 2 keep their old contents.
    range.Deserialize(RangeOf({5}).Serialize());
    EXPECT_EQ(range.GetValues(), std::vector<double>{5});
    EXPECT_EQ(range.MaxBins()[2], 200);
    EXPECT_EQ(range.Max(), 200);  // Max looks at every bin, not only those in use
}

TEST(StatRange, PointsFollowTheDirectionOfTheSeries) {
    struct Case {
        const char* about;
        std::vector<std::int32_t> values;
        std::vector<double> points;
    };
    // Capacity 4: the fifth value reduces to bins {v0}, {v2, v3}, then bin 2 receives the rest.
    const Case cases[] = {
        {"a rising bin gives its maximum", {1, 9, 4, 6, 8}, {1, 6, 8}},
        {"a falling bin gives its minimum", {9, 9, 4, 6, 1}, {9, 4, 1}},
        {"bin 0 always gives its minimum", {5}, {5}},
        {"the current bin gives the last value", {5, 7, 6, 8, 2, 6}, {5, 8, 6}},
    };
    // In the last case the bins are {5}, {6, 8} and {2, 6}: the middle one lies above 5 and gives
    // 8, while the current one gives 6, the last value added.
    for (const auto& c : cases) {
        StatRange range(4);
        for (std::int32_t v : c.values) range.AddValue(v);
        EXPECT_EQ(range.GetValues(), c.points) << c.about;
    }
}

TEST(StatRange, SingleBinHoldsTheWholeSeries) {
    StatRange range(1);
    for (std::int32_t v : {4, 9, 2, 7, 7}) EXPECT_TRUE(range.AddValue(v));
    EXPECT_EQ(range.ValueCount(), 1);
    EXPECT_EQ(range.Count(), 5);
    EXPECT_EQ(range.MinBins()[0], 2);
    EXPECT_EQ(range.MaxBins()[0], 9);
    // The resolution doubles whenever the bin is full, at the second, third and fifth value: 2, 4,
    // 8.
    EXPECT_EQ(range.TemporalResolution(), 8);
}

TEST(StatRange, RecordHoldsTheHeaderAndTheBinsInUse) {
    StatRange range = RangeOf({7});
    const std::string text = range.Serialize();
    EXPECT_EQ(text.size(), 48u);  // 34 bytes
    const Bytes bytes = Base64::Decode(text);
    const Bytes expected = {0, 0, 0, 0, 0, 0, 0,   1, 0, 0, 0, 64, 0, 0, 0, 1, 0,
                            0, 0, 1, 0, 0, 0, 255, 0, 0, 0, 7, 0,  0, 0, 1, 7, 7};
    EXPECT_EQ(bytes, expected);

    StatRange copy(64);
    copy.Deserialize(text);
    EXPECT_EQ(copy.GetValues(), range.GetValues());
    EXPECT_EQ(copy.Count(), 1);
}

TEST(StatRange, RecordRoundTripsALongSeries) {
    StatRange range(64);
    for (std::int32_t v = 0; v < 500; ++v) range.AddValue(v * 37 % 1500);
    const std::string text = range.Serialize();
    // A header of 32 bytes plus two per bin in use. With all 64 bins that is 160 bytes, or 54
    // groups of four characters, hence the limit of 216.
    EXPECT_EQ(Base64::Decode(text).size(), 34u + 2u * std::size_t(range.ValueCount() - 1));
    EXPECT_LE(text.size(), 216u);

    StatRange copy(64);
    copy.Deserialize(text);
    EXPECT_EQ(copy.GetValues(), range.GetValues());
    EXPECT_EQ(copy.TemporalResolution(), range.TemporalResolution());
    EXPECT_EQ(copy.ValueResolution(), range.ValueResolution());
    EXPECT_EQ(copy.Serialize(), text);
    // Both go on alike.
    EXPECT_EQ(copy.AddValue(1400), range.AddValue(1400));
    EXPECT_EQ(copy.Serialize(), range.Serialize());
}

// A well-formed record of a 64-bin range at current bin 1, then one field broken per case.
Bytes GoodRecord() {
    return {0, 0, 0, 1, 0, 0,   0, 1, 0, 0, 0, 64, 0, 0, 0, 1, 0, 0,
            0, 2, 0, 0, 1, 255, 0, 0, 0, 3, 0, 0,  0, 2, 5, 5, 3, 3};
}

void SetInt(Bytes& bytes, std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Highest byte first: 256 is written as 0, 0, 1, 0. The unsigned copy lets a negative value be
    // shifted as a plain bit pattern.
    for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = std::uint8_t(bits >> (24 - 8 * i));
}

TEST(StatRange, MalformedRecordsAreRefusedAndChangeNothing) {
    struct Case {
        const char* about;
        std::size_t offset;  // header field to replace
        std::int32_t value;
    };
    // The eight four-byte header fields start at offsets 0 to 28. Some values are wrong only in
    // relation to others: 32 is a power of two but the range has 64 bins, and 255 clashes with
    // factor 2, which needs 511. The smallest int has a single bit set, so a bit test without a
    // sign test would accept it. 256 x 2^24 is past the largest 32-bit int.
    const Case cases[] = {
        {"current bin negative", 0, -1},
        {"current bin beyond the capacity", 0, 64},
        {"current bin count negative", 4, -1},
        {"current bin count above the bin capacity", 4, 2},
        {"bin count other than the range's", 8, 32},
        {"bin count zero", 8, 0},
        {"bin capacity zero", 12, 0},
        {"bin capacity no power of two", 12, 3},
        {"bin capacity negative", 12, std::numeric_limits<std::int32_t>::min()},
        {"value factor zero", 16, 0},
        {"value factor no power of two", 16, 6},
        {"value factor whose largest value overflows", 16, 1 << 24},
        {"largest value not 256 x factor - 1", 20, 255},
        {"last value beyond a byte", 24, 256},
        {"count negative", 28, -5},
    };
    for (const auto& c : cases) {
        Bytes bytes = GoodRecord();
        SetInt(bytes, c.offset, c.value);
        StatRange range = RangeOf({9});
        // Taken before the attempt, so that fields written ahead of the refusal would show up as a
        // different text.
        const std::string before = range.Serialize();
        EXPECT_THROW(range.Deserialize(Base64::Encode(bytes)), DataFormatError) << c.about;
        EXPECT_EQ(range.Serialize(), before) << c.about;
    }

    StatRange range(64);
    EXPECT_NO_THROW(range.Deserialize(Base64::Encode(GoodRecord())));
    EXPECT_EQ(range.GetValues(), (std::vector<double>{10, 6}));
}

TEST(StatRange, TruncatedOrNonBase64RecordsAreRefused) {
    Bytes shortHeader = GoodRecord();
    // Two bytes short of the 32-byte header.
    shortHeader.resize(30);
    Bytes shortBins = GoodRecord();
    shortBins.resize(35);  // current bin 1 needs 36 bytes
    Bytes longer = GoodRecord();
    longer.push_back(0);

    StatRange range(64);
    EXPECT_THROW(range.Deserialize(Base64::Encode(shortHeader)), DataFormatError);
    EXPECT_THROW(range.Deserialize(Base64::Encode(shortBins)), DataFormatError);
    EXPECT_THROW(range.Deserialize(""), DataFormatError);
    for (const char* text : {"AAAA!AAA", "AAA", "AA=A", "A===", "AA==AAAA"})
        EXPECT_THROW(range.Deserialize(text), DataFormatError) << text;
    EXPECT_NO_THROW(range.Deserialize(Base64::Encode(longer)));  // bytes after the last bin do not matter
}

TEST(Base64, StandardAlphabetWithFill) {
    struct Case {
        Bytes bytes;
        const char* text;
    };
    // The 24 bits of the last case split into 62, 63, 62, 63, the two characters that are neither
    // letters nor digits.
    const Case cases[] = {
        {{}, ""},
        {{'f'}, "Zg=="},
        {{'f', 'o'}, "Zm8="},
        {{'f', 'o', 'o'}, "Zm9v"},
        {{0xfb, 0xff, 0xbf}, "+/+/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        EXPECT_EQ(Base64::Decode(c.text), c.bytes) << c.text;
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Data::Stats
