/*
 * Exercises a collection that keeps one value range per player object. One function reads an
 * object's key and another its current value, so a value must be written into the object before
 * AddValue records it. Saving yields one text per key, and loading puts each text into the range
 * with that key.
 */
#include "board/StatRangeCollection.h"

#include <gtest/gtest.h>

namespace Tremvoll::Kestrune::Data::Stats {
namespace {

struct Seat {
    std::int32_t Index;
    std::int32_t Value;
};

class StatRangeCollectionTest : public ::testing::Test {
  protected:
    // Declared before the collection, which is built from their addresses. The gap between 0 and 2
    // tells a lookup by index from one by position.
    Seat red_{0, 0}, blue_{2, 0};
    StatRangeCollection<Seat> collection_{
        {&red_, &blue_}, [](const Seat& s) { return s.Index; }, [](const Seat& s) { return s.Value; }};

    void Record(Seat& seat, std::initializer_list<std::int32_t> values) {
        for (std::int32_t v : values) {
            seat.Value = v;
            collection_.AddValue(seat);
        }
    }
};

TEST_F(StatRangeCollectionTest, EachObjectRecordsIntoItsOwnRange) {
    Record(red_, {1, 2, 3});
    Record(blue_, {300, -4});  // the refused value is simply missing
    const auto& ranges = collection_.RangesPerPlayer();
    EXPECT_EQ(ranges.At(0).GetValues(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(ranges.At(2).GetValues(), (std::vector<double>{300}));
    EXPECT_EQ(collection_.Ranges().size(), 2u);
    EXPECT_EQ(collection_.Max(), 300);
    // Red has three points and blue one, so the longer range sets the width.
    EXPECT_EQ(collection_.Width(), 3);
    EXPECT_EQ(collection_.MinTemporalResolution(), 1);
}

TEST_F(StatRangeCollectionTest, TwoObjectsWithOneKeyAreAnError) {
    Seat twin{0, 0};
    // The extra parentheses keep the commas inside from splitting the macro's arguments.
    EXPECT_THROW(
        (StatRangeCollection<Seat>(
            {&red_, &twin}, [](const Seat& s) { return s.Index; }, [](const Seat& s) { return s.Value; })),
        std::invalid_argument);
}

TEST_F(StatRangeCollectionTest, RecordIsKeyedByTheIndexDigitsInObjectOrder) {
    Record(red_, {5});
    Record(blue_, {6, 7});
    const DataContainer values = collection_.Serialize();
    EXPECT_EQ(values.Keys(), (std::vector<std::string>{"0", "2"}));

    // New objects with the same indices: texts are matched by key, not by object address.
    Seat red{0, 0}, blue{2, 0};
    StatRangeCollection<Seat> loaded(
        {&red, &blue}, [](const Seat& s) { return s.Index; }, [](const Seat& s) { return s.Value; });
    loaded.Deserialize(values);
    EXPECT_EQ(loaded.RangesPerPlayer().At(0).GetValues(), (std::vector<double>{5}));
    EXPECT_EQ(loaded.RangesPerPlayer().At(2).GetValues(), (std::vector<double>{6, 7}));
}

TEST_F(StatRangeCollectionTest, RecordWithForeignKeysOrValuesIsRefused) {
    // A well-formed text, so the first four cases put the fault in the key; the last three pair a
    // valid key with a bad value.
    const std::string good = StatRange(64).Serialize();
    const DataContainer cases[] = {
        {{"1", good}},           // names no player of the game
        {{"x", good}},           // no decimal number
        {{"0 ", good}},          // trailing text
        {{"", good}},            // empty key
        {{"0", 5}},              // a number where the text belongs
        {{"0", nullptr}},        // null
        {{"0", "not base64!"}},  // the range's own refusal
    };
    for (const auto& values : cases) EXPECT_THROW(collection_.Deserialize(values), DataFormatError);
}

TEST(StatRangeCollectionPreview, RandomWalksStayAtOrAboveZero) {
    const auto preview = StatRangeCollection<Seat>::GetRandom(3, 40, 12345u);
    ASSERT_EQ(preview.RangesPerPlayer().size(), 3u);
    for (std::int32_t key = 0; key < 3; ++key) {
        const StatRange& range = preview.RangesPerPlayer().At(key);
        // A refused negative value is not counted, so 40 also shows that no step was lost.
        EXPECT_EQ(range.Count(), 40);
        for (double point : range.GetValues()) EXPECT_GE(point, 0);
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Data::Stats
