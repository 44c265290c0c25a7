/*
 * Pins the number sequences of SerializableRandom to fixed values, so a change in seeding, drawing
 * or scaling shows up. A generator starts from a seed or from saved text, and its state moves on
 * with each draw, so the order and number of calls decide the expected values. The text form holds
 * two positions and 56 entries, separated by semicolons. The later tests save it, edit it by hand
 * and load it back to check continuation, refusal and upper bounds.
 */
#include "board/SerializableRandom.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <algorithm>
#include <limits>
#include <sstream>
#include <vector>

#include "board/ArgumentOutOfRangeError.h"
#include "board/RandomHelper.h"
#include "core/DataFormatError.h"
#include "core/Log.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

// Takes the generator by reference, so the caller's own sequence moves forward; some tests call it
// just for that and ignore the result.
std::vector<std::int32_t> Draws(SerializableRandom& random, int count) {
    std::vector<std::int32_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(random.Next());
    return draws;
}

// Expected values come from a separate reimplementation of the seeding and drawing steps.
TEST(SerializableRandom, FirstDrawsMatchTheReferenceSequence) {
    struct Case {
        std::int32_t seed;
        std::vector<std::int32_t> draws;
    };
    // Seeds 0 and 2147483647 differ only in the third of these draws, 1649316166 against
    // 1649316172. The smallest int has no positive counterpart in 32 bits and is expected to draw
    // like 2147483647.
    const Case cases[] = {
        {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
        {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
        {5, {726643700, 610783965, 564707973, 1342984399, 995276750}},
        {-5, {726643700, 610783965, 564707973, 1342984399, 995276750}},  // the sign of the seed is dropped
        {42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
        {123, {2114319875, 1949518561, 1596751841, 1742987178, 1586516133}},
        {161803398, {1639093931, 386245568, 1693263304, 12808401, 104424774}},      // mj starts at 0
        {2000000000, {224431583, 2141996799, 1553033465, 1565626964, 1582548916}},  // negative mj: wraps
        {2147483647, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
        {std::numeric_limits<std::int32_t>::min(),
         {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
    };
    for (const auto& c : cases) {
        SerializableRandom random(c.seed);
        EXPECT_EQ(Draws(random, 5), c.draws) << "seed " << c.seed;
    }
}

TEST(SerializableRandom, DerivedOperationsMatchTheReferenceSequence) {
    // Seed 42 first draws 1434747710, and dividing by 2147483647 gives 0.6681. Sample and
    // NextDouble share one sequence, so the second call uses the second draw, 302596119, for
    // 0.1409.
    SerializableRandom forSamples(42);
    EXPECT_DOUBLE_EQ(forSamples.Sample(), 0.6681064659115423);
    EXPECT_DOUBLE_EQ(forSamples.NextDouble(), 0.14090729837348093);
    EXPECT_DOUBLE_EQ(forSamples.Sample(), 0.12551828945312568);

    SerializableRandom forMax(42);
    std::vector<std::int32_t> belowHundred;
    for (int i = 0; i < 5; ++i) belowHundred.push_back(forMax.Next(100));
    EXPECT_EQ(belowHundred, (std::vector<std::int32_t>{66, 14, 12, 52, 16}));

    SerializableRandom forRange(7);
    std::vector<std::int32_t> inRange;
    for (int i = 0; i < 5; ++i) inRange.push_back(forRange.Next(-10, 10));
    EXPECT_EQ(inRange, (std::vector<std::int32_t>{-3, 7, 3, -9, -3}));

    // A range wider than 2147483647 takes two draws per value.
    SerializableRandom forWide(7);
    // The first draw gives the size and the second the sign. 822959690 is about 0.383 of
    // 2147483647; the same first draw made the narrow run above start at -3, as 0.383 x 20 is cut
    // to 7 and added to -10.
    std::vector<std::int32_t> wide;
    for (int i = 0; i < 5; ++i)
        wide.push_back(
            forWide.Next(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    EXPECT_EQ(wide, (std::vector<std::int32_t>{822959690, -1419354886, -786909591, -91104739, 1811545598}));

    SerializableRandom forBytes(0);
    // Each byte is the low eight bits of one draw: 1559595546 mod 256 is 26, 1755192844 mod 256 is
    // 12.
    std::vector<std::uint8_t> bytes(4);
    forBytes.NextBytes(bytes);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{26, 12, 70, 111}));
}

TEST(SerializableRandom, EmptyRangesStillConsumeADraw) {
    // The two plain draws on the reference stand for the two calls with an empty range. If such a
    // call returned without drawing, the last comparison would be out of step.
    SerializableRandom random(99), reference(99);
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_EQ(random.Next(0), 0);
    reference.Next();
    reference.Next();
    EXPECT_EQ(random.Next(), reference.Next());
}

TEST(SerializableRandom, RangeErrorsNameTheParameter) {
    SerializableRandom random(1);
    try {
        random.Next(-1);
        FAIL() << "a negative maximum must throw";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.ParamName(), "maxValue");
        EXPECT_STREQ(error.what(), "ArgumentOutOfRange_MustBePositive");
    }
    try {
        random.Next(3, 2);
        FAIL() << "a minimum above the maximum must throw";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.ParamName(), "minValue");
        EXPECT_STREQ(error.what(), "Argument_MinMaxValue");
    }
}

TEST(SerializableRandom, StateTextStartsWithPositionsAndUnusedEntry) {
    const std::string text = SerializableRandom(0).Serialize();
    // rfind with start 0 matches only at the front. Two positions and 56 entries make 58 numbers,
    // hence 57 separators.
    EXPECT_EQ(text.rfind("0;21;0;1440537475;765327687;", 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), ';'), 57);
}

TEST(SerializableRandom, RestoredStateContinuesTheSameSequence) {
    SerializableRandom source(99);
    Draws(source, 10);
    const std::string text = RandomHelper::SaveRandom(source);

    SerializableRandom restored = RandomHelper::RestoreRandom(text);
    EXPECT_EQ(restored.Serialize(), text);
    EXPECT_EQ(Draws(restored, 3), (std::vector<std::int32_t>{490117081, 1627888754, 1482437810}));
    // The source has to catch up on the three draws the restored copy just made, or the next
    // comparison runs three steps apart.
    Draws(source, 3);
    EXPECT_EQ(Draws(restored, 200), Draws(source, 200));  // past a full turn of the 55 entries
}

TEST(SerializableRandom, RestoresWhatTheTextHolds) {
    SerializableRandom seeded(3);
    std::string text = seeded.Serialize();
    // The inner rfind finds the last separator and the outer one the separator before it, so two
    // entries are cut and the count stays at 58.
    text = text.substr(0, text.rfind(';', text.rfind(';') - 1)) + ";0;0";  // last two entries 0
    SerializableRandom restored = SerializableRandom::Deserialize(text);
    EXPECT_EQ(restored.Serialize(), text);
    std::vector<std::int32_t> draws = Draws(restored, 60);
    EXPECT_EQ(std::vector<std::int32_t>(draws.end() - 3, draws.end()),
              (std::vector<std::int32_t>{1684322587, 439226675, 224749624}));

    // Pieces after the 58th are not read.
    EXPECT_EQ(SerializableRandom::Deserialize(text + ";x;;").Serialize(), text);
}

// Keeps the text from the second separator on, so the entries stay those of seed 0 and just the
// positions vary.
std::string StateWithPositions(const std::string& inext, const std::string& inextp) {
    const std::string text = SerializableRandom(0).Serialize();
    return inext + ";" + inextp + text.substr(text.find(';', text.find(';') + 1));
}

TEST(SerializableRandom, UnreadableStatesAreRefused) {
    const std::string full = SerializableRandom(0).Serialize();
    const struct {
        std::string text;
        const char* why;
    } cases[] = {
        {StateWithPositions("56", "21"), "first position past the array"},
        {StateWithPositions("0", "57"), "second position past the array"},
        {StateWithPositions("-3", "21"), "negative position"},
        {StateWithPositions("x", "21"), "a position that is no integer"},
        {full.substr(0, full.rfind(';')), "57 numbers"},
        {"1;2", "two numbers"},
        {full.substr(0, full.rfind(';')) + ";2147483648", "last entry beyond 32 bits"},
        {StateWithPositions("", "21"), "an empty piece"},
        {StateWithPositions("1.5", "21"), "a fraction"},
    };
    for (const auto& c : cases)
        EXPECT_THROW(SerializableRandom::Deserialize(c.text), DataFormatError) << c.why;

    EXPECT_NO_THROW(
        SerializableRandom::Deserialize(StateWithPositions("55", "0")));  // both ends of the array
}

TEST(SerializableRandom, TextWithoutSeparatorGivesAClockSeededGeneratorAndSaysSo) {
    std::ostringstream logged;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(logged);
    // The sink writes into the local stream by reference, so it must be off the logger before that
    // stream goes out of scope. pop_back removes it because it was added last.
    Log().sinks().push_back(sink);
    SerializableRandom random = SerializableRandom::Deserialize("");
    Log().sinks().pop_back();

    EXPECT_NE(logged.str().find("seeded from the clock"), std::string::npos) << logged.str();
    const std::int32_t draw = random.Next();
    EXPECT_GE(draw, 0);
    EXPECT_LT(draw, SerializableRandom::Mbig);
}

// A crafted state whose next draw is 2147483647, the one draw that would land on the excluded bound; the
// draw after it is odd, so that the wide path keeps its sign.
SerializableRandom WithTopDrawNext() {
    std::string state = "0;21";
    // Entry 0 is not drawn from. With the rest at 0, entry 1 yields the next draw and entry 2 the
    // one after it.
    for (int i = 0; i < 56; ++i) state += i == 1 ? ";2147483647" : i == 2 ? ";1" : ";0";
    return SerializableRandom::Deserialize(state);
}

TEST(SerializableRandom, RangesStayBelowTheirUpperBoundForACraftedState) {
    EXPECT_EQ(WithTopDrawNext().Next(), 2147483647);
    EXPECT_EQ(WithTopDrawNext().Sample(), 1.0);
    // A sample of exactly 1.0 times 10 would give the excluded 10, so the result is held to 9;
    // likewise 5 + 3 becomes 7. For an empty range the minimum wins over that limit, so Next(0)
    // gives 0 and not -1.
    EXPECT_EQ(WithTopDrawNext().Next(10), 9);
    EXPECT_EQ(WithTopDrawNext().Next(5, 8), 7);
    EXPECT_EQ(WithTopDrawNext().Next(0), 0);
    // From -1 to 2147483647 is a width of 2147483648, one more than a single draw can cover.
    EXPECT_EQ(WithTopDrawNext().Next(-1, 2147483647), 2147483646);  // the wide path
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
