#include "board/StatRange.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "board/ArgumentOutOfRangeError.h"
#include "board/Base64.h"
#include "core/DataFormatError.h"

namespace Tremvoll::Kestrune::Data::Stats {
namespace {

constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();
// Beyond this a bin's run length would overflow when doubled.
constexpr std::int32_t LargestBinCapacity = 1 << 30;
// 256 x factor - 1 must stay a 32-bit value.
constexpr std::int32_t LargestValueFactor = 1 << 23;
constexpr std::size_t HeaderSize = 32;

bool IsPowerOfTwo(std::int32_t value) {
    return value > 0 && std::has_single_bit(static_cast<std::uint32_t>(value));
}

void PutInt(std::vector<std::uint8_t>& bytes, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(std::uint8_t(bits >> shift));
}

std::int32_t GetInt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) bits = (bits << 8) | bytes[offset + i];
    return static_cast<std::int32_t>(bits);
}

[[noreturn]] void Refuse(const std::string& why) {
    throw DataFormatError("statistics record: " + why);
}

}  // namespace

StatRange::StatRange(std::int32_t capacity) : binCount_(capacity) {
    if (!IsPowerOfTwo(capacity)) throw Logic::ArgumentOutOfRangeError("capacity", "must be power of two");
    minBins_.assign(static_cast<std::size_t>(capacity), 0);
    maxBins_.assign(static_cast<std::size_t>(capacity), 0);
}

bool StatRange::AddValue(std::int32_t value) {
    if (value < 0 || count_ == IntMax) return false;
    if (currentBinCount_ == binCapacity_) {
        if (currentBin_ + 1 == binCount_ && !Reduce()) return false;
        // A single bin has no next one: after its reduction it simply holds a longer run.
        if (currentBin_ + 1 < binCount_) {
            ++currentBin_;
            currentBinCount_ = 0;
        }
    }
    if (value > maxValue_) {
        // 2^(floor(log2(value / (max + 1))) + 1), in integers: the floor of a logarithm of a quotient of at
        // least 1 depends only on the quotient's integer part.
        const auto quotient = static_cast<std::uint32_t>(value / (std::int64_t(maxValue_) + 1));
        Rescale(std::int32_t(1) << std::bit_width(quotient));
    }
    const auto v = static_cast<std::uint8_t>(value / valueFactor_);
    const auto bin = static_cast<std::size_t>(currentBin_);
    if (currentBinCount_ == 0) {
        minBins_[bin] = v;
        maxBins_[bin] = v;
    } else {
        minBins_[bin] = std::min(minBins_[bin], v);
        maxBins_[bin] = std::max(maxBins_[bin], v);
    }
    ++currentBinCount_;
    lastValue_ = v;
    ++count_;
    return true;
}

bool StatRange::Reduce() {
    if (binCapacity_ >= LargestBinCapacity) return false;
    // Bin 0 stays as it is, so it always holds the first value; the old bin 1 is not carried over.
    for (std::size_t k = 1; k < static_cast<std::size_t>(binCount_) / 2; ++k) {
        minBins_[k] = std::min(minBins_[2 * k], minBins_[2 * k + 1]);
        maxBins_[k] = std::max(maxBins_[2 * k], maxBins_[2 * k + 1]);
    }
    binCapacity_ *= 2;
    currentBin_ /= 2;
    return true;
}

void StatRange::Rescale(std::int32_t factor) {
    for (auto& b : minBins_) b = static_cast<std::uint8_t>(b / factor);
    for (auto& b : maxBins_) b = static_cast<std::uint8_t>(b / factor);
    valueFactor_ *= factor;
    maxValue_ = static_cast<std::int32_t>(std::int64_t(factor) * (std::int64_t(maxValue_) + 1) - 1);
}

std::vector<double> StatRange::GetValues() const {
    std::vector<double> points;
    points.reserve(static_cast<std::size_t>(ValueCount()));
    for (std::size_t i = 0; i <= static_cast<std::size_t>(currentBin_); ++i) {
        std::int32_t point;
        if (i == 0) {
            point = minBins_[0];
        } else if (i == static_cast<std::size_t>(currentBin_)) {
            point = lastValue_;
        } else {
            const bool rising = minBins_[i] >= minBins_[i - 1] && maxBins_[i] >= maxBins_[i - 1];
            point = rising ? maxBins_[i] : minBins_[i];
        }
        points.push_back(double(point) * double(valueFactor_));
    }
    return points;
}

std::int32_t StatRange::Max() const {
    const std::uint8_t largest = *std::max_element(maxBins_.begin(), maxBins_.end());
    return valueFactor_ * largest;
}

std::string StatRange::Serialize() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(HeaderSize + 2 * static_cast<std::size_t>(ValueCount()));
    for (std::int32_t field : {currentBin_, currentBinCount_, binCount_, binCapacity_, valueFactor_,
                               maxValue_, lastValue_, count_})
        PutInt(bytes, field);
    for (std::size_t i = 0; i <= static_cast<std::size_t>(currentBin_); ++i) {
        bytes.push_back(minBins_[i]);
        bytes.push_back(maxBins_[i]);
    }
    return Base64::Encode(bytes);
}

void StatRange::Deserialize(std::string_view text) {
    const std::vector<std::uint8_t> bytes = Base64::Decode(text);
    if (bytes.size() < HeaderSize) Refuse("shorter than its header");
    const std::int32_t currentBin = GetInt(bytes, 0);
    const std::int32_t currentBinCount = GetInt(bytes, 4);
    const std::int32_t binCount = GetInt(bytes, 8);
    const std::int32_t binCapacity = GetInt(bytes, 12);
    const std::int32_t valueFactor = GetInt(bytes, 16);
    const std::int32_t maxValue = GetInt(bytes, 20);
    const std::int32_t lastValue = GetInt(bytes, 24);
    const std::int32_t count = GetInt(bytes, 28);

    if (binCount != binCount_)
        Refuse("bin count " + std::to_string(binCount) + " is not the range's capacity");
    if (currentBin < 0 || currentBin >= binCount_) Refuse("current bin out of range");
    if (!IsPowerOfTwo(binCapacity) || binCapacity > LargestBinCapacity) Refuse("bin capacity out of range");
    if (currentBinCount < 0 || currentBinCount > binCapacity) Refuse("current bin count out of range");
    if (!IsPowerOfTwo(valueFactor) || valueFactor > LargestValueFactor) Refuse("value factor out of range");
    if (maxValue != 256 * valueFactor - 1) Refuse("largest value does not match the value factor");
    if (lastValue < 0 || lastValue > 255) Refuse("last value out of range");
    if (count < 0) Refuse("negative count");
    const std::size_t binsInUse = static_cast<std::size_t>(currentBin) + 1;
    if (bytes.size() < HeaderSize + 2 * binsInUse) Refuse("too short for its bins");

    currentBin_ = currentBin;
    currentBinCount_ = currentBinCount;
    binCapacity_ = binCapacity;
    valueFactor_ = valueFactor;
    maxValue_ = maxValue;
    lastValue_ = lastValue;
    count_ = count;
    // Bins beyond the current one keep what they held.
    for (std::size_t i = 0; i < binsInUse; ++i) {
        minBins_[i] = bytes[HeaderSize + 2 * i];
        maxBins_[i] = bytes[HeaderSize + 2 * i + 1];
    }
}

}  // namespace Tremvoll::Kestrune::Data::Stats
