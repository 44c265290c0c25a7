/*
 * Checks the noise function by exact values, by its range and smoothness, and by its repetition.
 * Results are compared without tolerance where maps depend on them, so even a change in rounding
 * shows.
 */
#include "board/PerlinNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tremvoll::Kestrune::Logic {
namespace {

// Generated maps are pinned by these values: a change here changes every map of every seed.
TEST(PerlinNoise, PinnedValues) {
    struct Case {
        float x, y, value;
    };
    const Case cases[] = {
        {0.5f, 0.5f, 0.6875f},
        {3.25f, 7.75f, 0.411218166f},
        {-12.3f, 4.6f, 0.740953922f},
        {1234.567f, -89.01f, 0.633879602f},
        {-99873.4f, 45120.7f, 0.567165315f},
    };
    for (const auto& c : cases) EXPECT_EQ(PerlinNoise::Noise(c.x, c.y), c.value) << c.x << ", " << c.y;
}

// The noise is centred on 0.5 and takes that value at the corners of its cells. Input that is not
// finite gives the same neutral value.
TEST(PerlinNoise, HalfAtWholeNumbersAndOnNonFiniteInput) {
    for (const float x : {0.0f, 1.0f, -7.0f, 300.0f})
        for (const float y : {0.0f, 2.0f, -1.0f, 100001.0f}) EXPECT_EQ(PerlinNoise::Noise(x, y), 0.5f);
    EXPECT_EQ(PerlinNoise::Noise(std::numeric_limits<float>::quiet_NaN(), 0.3f), 0.5f);
    EXPECT_EQ(PerlinNoise::Noise(0.3f, std::numeric_limits<float>::infinity()), 0.5f);
}

TEST(PerlinNoise, StaysWithinZeroToOneAndVariesSmoothly) {
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            const float x = static_cast<float>(i) * 0.137f - 10.0f;
            const float y = static_cast<float>(j) * 0.119f + 3.0f;
            const float value = PerlinNoise::Noise(x, y);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
            // A step of 0.001 may change the value by less than 0.01, so a jump at a cell border
            // would be noticed.
            EXPECT_LT(std::abs(PerlinNoise::Noise(x + 0.001f, y) - value), 0.01f);
            EXPECT_LT(std::abs(PerlinNoise::Noise(x, y + 0.001f) - value), 0.01f);
        }
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_GT(highest - lowest, 0.6f) << "spreads over most of the range";
}

TEST(PerlinNoise, RepeatsEvery256Cells) {
    // Quarters are exact in float, so 256.25 and -255.25 keep the same place within their cells.
    // The last line shows that the neighbouring cell differs.
    EXPECT_EQ(PerlinNoise::Noise(0.25f, 0.75f), PerlinNoise::Noise(256.25f, 0.75f));
    EXPECT_EQ(PerlinNoise::Noise(0.25f, 0.75f), PerlinNoise::Noise(0.25f, -255.25f));
    EXPECT_NE(PerlinNoise::Noise(0.25f, 0.75f), PerlinNoise::Noise(1.25f, 0.75f));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
