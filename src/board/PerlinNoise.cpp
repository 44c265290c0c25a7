#include "board/PerlinNoise.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "board/SerializableRandom.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

// A fixed shuffle of 0..255 drawn from the game's own generator, repeated once so that the lookups of a
// lattice cell never wrap.
std::array<std::uint8_t, 512> BuildPermutation() {
    std::array<std::uint8_t, 256> values{};
    for (int i = 0; i < 256; ++i) values[i] = static_cast<std::uint8_t>(i);
    SerializableRandom random(1998);
    for (int i = 255; i > 0; --i) {
        const int j = random.Next(i + 1);
        std::swap(values[i], values[j]);
    }
    std::array<std::uint8_t, 512> permutation{};
    for (int i = 0; i < 512; ++i) permutation[i] = values[i & 255];
    return permutation;
}

const std::array<std::uint8_t, 512>& Permutation() {
    static const std::array<std::uint8_t, 512> permutation = BuildPermutation();
    return permutation;
}

// The lattice cell of a whole-number coordinate, wrapped to 0..255 (also for negative and huge values).
int Cell(float wholeNumber) {
    float wrapped = std::fmod(wholeNumber, 256.0f);
    if (wrapped < 0.0f) wrapped += 256.0f;
    return static_cast<int>(wrapped);
}

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float t, float a, float b) {
    return a + t * (b - a);
}

// Eight gradient directions: the four axes and the four diagonals.
float Gradient(std::uint8_t hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float PerlinNoise::Noise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float floorX = std::floor(x);
    const float floorY = std::floor(y);
    const int cellX = Cell(floorX);
    const int cellY = Cell(floorY);
    const float fx = x - floorX;
    const float fy = y - floorY;
    const float u = Fade(fx);
    const float v = Fade(fy);

    const auto& p = Permutation();
    const int a = p[cellX] + cellY;
    const int b = p[cellX + 1] + cellY;
    const float bottom = Lerp(u, Gradient(p[a], fx, fy), Gradient(p[b], fx - 1.0f, fy));
    const float top = Lerp(u, Gradient(p[a + 1], fx, fy - 1.0f), Gradient(p[b + 1], fx - 1.0f, fy - 1.0f));
    return Lerp(v, bottom, top) * 0.5f + 0.5f;
}

}  // namespace Tremvoll::Kestrune::Logic
