// The game's seeded random generator: every map and every random choice of the rules draws from it, and its
// state travels with the saved game so that a loaded game goes on drawing where the saved one stood.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Tremvoll::Kestrune::Logic {

// Subtractive generator over 55 live entries. Its draws for a given seed are part of the saved format.
class SerializableRandom {
  public:
    static constexpr std::int32_t Mbig = 2147483647;
    static constexpr std::int32_t Mseed = 161803398;
    static constexpr std::int32_t Mz = 0;
    static constexpr std::size_t SeedArraySize = 56;

    // Seeded with the millisecond tick count, so its draws differ from run to run.
    SerializableRandom();
    explicit SerializableRandom(std::int32_t seed);

    double Sample();
    std::int32_t Next();
    // [0, maxValue), 0 when maxValue is 0; throws for a negative maxValue.
    std::int32_t Next(std::int32_t maxValue);
    // [minValue, maxValue), minValue when both are equal; throws when minValue > maxValue.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
    double NextDouble();
    void NextBytes(std::span<std::uint8_t> buffer);

    // 58 integers joined by ";": the two positions, then the 56 entries of the seed array.
    std::string Serialize() const;
    // Throws DataFormatError for text that is not a readable state; text without ";" gives a
    // clock-seeded generator.
    static SerializableRandom Deserialize(std::string_view text);

    bool operator==(const SerializableRandom&) const = default;

  private:
    struct Unseeded {};
    explicit SerializableRandom(Unseeded) {}

    void Seed(std::int32_t seed);
    std::int32_t InternalSample();
    double GetSampleForLargeRange();

    std::int32_t inext_ = 0;
    std::int32_t inextp_ = 0;
    std::array<std::int32_t, SeedArraySize> seedArray_{};
};

// The millisecond tick count that seeds the parameterless generator (low 32 bits of the monotonic clock).
std::int32_t TickCount();

}  // namespace Tremvoll::Kestrune::Logic
