// One statistics series per object (per player in the game), keyed by the object's index and saved as a
// record from that key's decimal digits to the series' Base64 text.
#pragma once

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/StatRange.h"
#include "core/DataContainer.h"
#include "core/DataFormatError.h"
#include "core/InsertionOrderedMap.h"

namespace Tremvoll::Kestrune::Data::Stats {

template <class T>
class StatRangeCollection {
  public:
    static constexpr std::int32_t BinCount = 64;
    using IndexFunc = std::function<std::int32_t(const T&)>;
    using ValueFunc = std::function<std::int32_t(const T&)>;
    using RangeMap = InsertionOrderedMap<std::int32_t, StatRange>;

    // Two objects with one key are an error (std::invalid_argument).
    StatRangeCollection(std::vector<const T*> objects, IndexFunc getIndexFunc, ValueFunc getValueFunc)
        : objects_(std::move(objects)),
          getIndexFunc_(std::move(getIndexFunc)),
          getValueFunc_(std::move(getValueFunc)) {
        for (const T* o : objects_) ranges_.Add(getIndexFunc_(*o), StatRange(BinCount));
    }

    // The range's answer does not matter here: a refused value is simply missing from the series.
    void AddValue(const T& o) {
        if (StatRange* range = ranges_.Find(getIndexFunc_(o))) range->AddValue(getValueFunc_(o));
    }

    std::vector<const StatRange*> Ranges() const {
        std::vector<const StatRange*> ranges;
        for (const auto& entry : ranges_) ranges.push_back(&entry.second);
        return ranges;
    }
    const RangeMap& RangesPerPlayer() const { return ranges_; }

    std::int32_t Max() const {
        return Largest([](const StatRange& r) { return r.Max(); });
    }
    std::int32_t Width() const {
        return Largest([](const StatRange& r) { return r.ValueCount(); });
    }
    // 0 for a collection without ranges.
    std::int32_t MinTemporalResolution() const {
        std::int32_t smallest = 0;
        for (const auto& [key, range] : ranges_)
            smallest =
                smallest == 0 ? range.TemporalResolution() : std::min(smallest, range.TemporalResolution());
        return smallest;
    }

    // In the order of the objects.
    DataContainer Serialize() const {
        DataContainer values;
        for (const auto& [key, range] : ranges_) values.Add(std::to_string(key), range.Serialize());
        return values;
    }

    // A key that is no decimal number or names no object, and a value that is no text, throw
    // DataFormatError.
    void Deserialize(const DataContainer& values) {
        for (const auto& [name, value] : values) {
            std::int32_t key = 0;
            const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), key);
            if (error != std::errc{} || end != name.data() + name.size())
                throw DataFormatError("statistics key \"" + name + "\" is no decimal number");
            StatRange* range = ranges_.Find(key);
            if (range == nullptr) throw DataFormatError("statistics key \"" + name + "\" names no player");
            const std::string* text = value.AsString();
            if (text == nullptr) DataContainer::WrongKind(name, value, "string");
            range->Deserialize(*text);
        }
    }

    // Random walks from 0 for previews of the statistics screen, keyed 0 to objectCount - 1; nothing in the
    // game records them.
    static StatRangeCollection GetRandom(std::int32_t objectCount, std::int32_t sampleCount) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        return GetRandom(objectCount, sampleCount, static_cast<std::uint32_t>(now) | 1u);
    }
    static StatRangeCollection GetRandom(std::int32_t objectCount, std::int32_t sampleCount,
                                         std::uint32_t seed) {
        StatRangeCollection collection({}, nullptr, nullptr);
        std::uint32_t state = seed == 0 ? 1u : seed;  // xorshift never leaves 0
        const auto next = [&state] {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            return state;
        };
        for (std::int32_t key = 0; key < objectCount; ++key) {
            StatRange& range = collection.ranges_.Add(key, StatRange(BinCount));
            std::int32_t value = 0;
            for (std::int32_t i = 0; i < sampleCount; ++i) {
                value = std::max(0, value + static_cast<std::int32_t>(next() % 70) - 30);
                range.AddValue(value);
            }
        }
        return collection;
    }

  private:
    template <class Get>
    std::int32_t Largest(Get get) const {
        std::int32_t largest = 0;
        for (const auto& [key, range] : ranges_) largest = std::max(largest, get(range));
        return largest;
    }

    std::vector<const T*> objects_;
    IndexFunc getIndexFunc_;
    ValueFunc getValueFunc_;
    RangeMap ranges_;
};

}  // namespace Tremvoll::Kestrune::Data::Stats
