// One statistics series of a game in a fixed budget: a power-of-two number of bins, each holding the
// smallest and largest of a run of values, where the run length and the value scale double as the game
// goes on. Saved as a short Base64 record.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tremvoll::Kestrune::Data::Stats {

class StatRange {
  public:
    // `capacity` is the number of bins, a power of two above 0; anything else throws
    // ArgumentOutOfRangeError for "capacity".
    explicit StatRange(std::int32_t capacity);

    // False for a negative value, a full counter or a refused reduction; the series then lacks the value.
    bool AddValue(std::int32_t value);
    // One point per bin in use, at the value scale.
    std::vector<double> GetValues() const;

    std::string Serialize() const;
    // Checks the whole record before taking any of it: a record that does not fit this range (another bin
    // count, counters out of range, scale fields that the writer never produces, too few bytes) throws
    // DataFormatError and leaves the range unchanged.
    void Deserialize(std::string_view text);

    std::int32_t ValueCount() const { return currentBin_ + 1; }
    std::int32_t Count() const { return count_; }
    std::int32_t TemporalResolution() const { return binCapacity_; }
    std::int32_t ValueResolution() const { return valueFactor_; }
    // The largest value storable at the current scale.
    std::int32_t MaxValue() const { return maxValue_; }
    // The largest maximum over every bin, stale ones beyond the current bin included, at the value scale.
    std::int32_t Max() const;
    // The stored bytes, scaled down by ValueResolution.
    std::span<const std::uint8_t> MinBins() const { return minBins_; }
    std::span<const std::uint8_t> MaxBins() const { return maxBins_; }

  private:
    bool Reduce();
    void Rescale(std::int32_t factor);

    std::int32_t currentBin_ = 0;
    std::int32_t currentBinCount_ = 0;
    std::int32_t binCount_;
    std::int32_t binCapacity_ = 1;
    std::int32_t valueFactor_ = 1;
    std::int32_t maxValue_ = 255;
    std::vector<std::uint8_t> minBins_;
    std::vector<std::uint8_t> maxBins_;
    std::int32_t lastValue_ = 0;
    std::int32_t count_ = 0;
};

}  // namespace Tremvoll::Kestrune::Data::Stats
