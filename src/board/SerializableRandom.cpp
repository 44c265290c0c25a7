/*
 * Produces a repeatable sequence of pseudo-random numbers by subtracting entries of a seeded
 * table, and can save and resume that sequence as text. Seed fills the table; each InternalSample
 * then moves two positions on and overwrites one entry with its result. The other draws are all
 * built on InternalSample, so the number and order of calls decide what later calls return.
 * Serialize writes the positions and the table, and Deserialize reads them in the same order, so a
 * restored generator continues where the saved one stood.
 */
#include "board/SerializableRandom.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <vector>

#include "board/ArgumentOutOfRangeError.h"
#include "core/DataFormatError.h"
#include "core/Log.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

// The generator's arithmetic wraps in 32 bits; unsigned arithmetic keeps that free of undefined behaviour.
std::int32_t WrappingSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t PlusMbigWhenNegative(std::int32_t value) {
    return value < 0 ? value + SerializableRandom::Mbig : value;
}

// A draw equals Mbig only in a restored state that no seeding produces; it would put the result on the
// excluded upper bound, where callers indexing a list would read past its end.
std::int64_t BelowBound(std::int64_t offset, std::int64_t range) {
    // An empty range is let through unchanged, so Next(0) gives 0 and not -1.
    return range > 0 && offset >= range ? range - 1 : offset;
}

std::string_view TrimBlanks(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::int32_t ParseStatePiece(std::string_view piece) {
    piece = TrimBlanks(piece);
    // from_chars accepts a minus sign but no plus, so a leading plus is dropped here. "+-5" keeps
    // its plus and is refused below.
    if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') piece.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Checking the end as well refuses a piece with trailing characters, such as "12x", which
    // from_chars alone would read as 12.
    if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size())
        throw DataFormatError("Random state holds a piece that is not an integer: \"" + std::string(piece) +
                              "\"");
    return value;
}

}  // namespace

std::int32_t TickCount() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // Going through unsigned keeps the low 32 bits, so the count wraps and may come out negative,
    // which Seed accepts.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms.count()));
}

SerializableRandom::SerializableRandom() : SerializableRandom(TickCount()) {}

SerializableRandom::SerializableRandom(std::int32_t seed) {
    Seed(seed);
}

void SerializableRandom::Seed(std::int32_t seed) {
    // The smallest integer has no positive counterpart, so std::abs cannot be used on it. Seeds 5
    // and -5 give the same sequence.
    const std::int32_t subtraction = seed == std::numeric_limits<std::int32_t>::min() ? Mbig : std::abs(seed);
    std::int32_t mj = Mseed - subtraction;
    seedArray_[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8 and so on fill each slot from 1 to 54
        // exactly once; slot 55 was set above.
        const int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = PlusMbigWhenNegative(WrappingSub(mj, mk));
        mj = seedArray_[ii];
    }
    // The order within a pass matters: entry 1 is paired with 32 and entry 24 with 55, but entry
    // 25 is paired with entry 1, which this pass has already changed.
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i < 56; ++i)
            seedArray_[i] = PlusMbigWhenNegative(WrappingSub(seedArray_[i], seedArray_[1 + (i + 30) % 55]));
    }
    inext_ = 0;
    // Both positions advance before they are read, so the first draw after seeding uses entries 1
    // and 22.
    inextp_ = 21;
}

std::int32_t SerializableRandom::InternalSample() {
    // Positions wrap from 55 to 1, so no draw reads entry 0, although Serialize writes it too.
    if (++inext_ >= 56) inext_ = 1;
    if (++inextp_ >= 56) inextp_ = 1;
    const std::int32_t result = PlusMbigWhenNegative(WrappingSub(seedArray_[inext_], seedArray_[inextp_]));
    seedArray_[inext_] = result;
    return result;
}

double SerializableRandom::Sample() {
    return InternalSample() * (1.0 / Mbig);
}

std::int32_t SerializableRandom::Next() {
    return InternalSample();
}

std::int32_t SerializableRandom::Next(std::int32_t maxValue) {
    if (maxValue < 0) throw ArgumentOutOfRangeError("maxValue", "ArgumentOutOfRange_MustBePositive");
    return static_cast<std::int32_t>(BelowBound(static_cast<std::int64_t>(Sample() * maxValue), maxValue));
}

std::int32_t SerializableRandom::Next(std::int32_t minValue, std::int32_t maxValue) {
    if (minValue > maxValue) throw ArgumentOutOfRangeError("minValue", "Argument_MinMaxValue");
    // Computed in 64 bits because the span from -2000000000 to 2000000000 does not fit in 32.
    const std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
    if (range <= Mbig)
        return static_cast<std::int32_t>(BelowBound(static_cast<std::int64_t>(Sample() * range), range) +
                                         minValue);
    // This path uses up two draws where the narrower one uses one, so the width of the range
    // affects what later calls return.
    const auto wide = static_cast<std::int64_t>(GetSampleForLargeRange() * static_cast<double>(range));
    return static_cast<std::int32_t>(BelowBound(wide, range) + minValue);
}

double SerializableRandom::GetSampleForLargeRange() {
    std::int32_t result = InternalSample();
    // The second draw only picks the sign; swapping the two draws would change the sequence.
    if (InternalSample() % 2 == 0) result = -result;
    // Shifts the signed result into the range from 0 to just below 1: -2147483646 gives 0, and
    // 2147483646 gives 4294967292 / 4294967293.
    return (result + 2147483646.0) / 4294967293.0;
}

double SerializableRandom::NextDouble() {
    return Sample();
}

void SerializableRandom::NextBytes(std::span<std::uint8_t> buffer) {
    // Each byte costs a full draw and keeps its low eight bits, so a draw of 300 gives 44.
    for (auto& byte : buffer) byte = static_cast<std::uint8_t>(InternalSample() & 0xFF);
}

std::string SerializableRandom::Serialize() const {
    std::string text = std::to_string(inext_) + ";" + std::to_string(inextp_);
    for (const std::int32_t entry : seedArray_) {
        text += ';';
        text += std::to_string(entry);
    }
    return text;
}

SerializableRandom SerializableRandom::Deserialize(std::string_view text) {
    if (text.find(';') == std::string_view::npos) {
        Log().warn("Random state text holds no state; the generator is seeded from the clock");
        return SerializableRandom();
    }
    constexpr std::size_t pieceCount = 2 + SeedArraySize;
    std::vector<std::string_view> pieces;
    pieces.reserve(pieceCount);
    std::size_t start = 0;
    // Stops at the expected count, so text after the last needed piece is not looked at; text that
    // ends sooner leaves too few pieces and is refused below.
    while (pieces.size() < pieceCount) {
        const std::size_t end = text.find(';', start);
        pieces.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (pieces.size() < pieceCount)
        throw DataFormatError("Random state holds " + std::to_string(pieces.size()) + " numbers, not " +
                              std::to_string(pieceCount));

    SerializableRandom restored{Unseeded{}};
    restored.inext_ = ParseStatePiece(pieces[0]);
    restored.inextp_ = ParseStatePiece(pieces[1]);
    // The next draw reads the entries after these positions: anything outside the array is a damaged state.
    const auto withinArray = [](std::int32_t position) {
        // Position 0 must be accepted, since a freshly seeded generator is saved with it.
        return position >= 0 && position < static_cast<std::int32_t>(SeedArraySize);
    };
    if (!withinArray(restored.inext_) || !withinArray(restored.inextp_))
        throw DataFormatError("Random state positions lie outside the seed array");
    for (std::size_t i = 0; i < SeedArraySize; ++i) restored.seedArray_[i] = ParseStatePiece(pieces[2 + i]);
    return restored;
}

}  // namespace Tremvoll::Kestrune::Logic
