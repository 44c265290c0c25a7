// The minimum-priority queue of road generation: lowest priority first, and among equal priorities the
// entry enqueued first. A changed priority keeps the entry's place in that order, so road layouts depend on
// nothing but the priorities and the order of enqueueing.
#pragma once

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tremvoll::Kestrune::Logic {

// A pointer to an element that knows its place in its grid's list: the queue keeps positions in a table.
template <class T>
concept IndexedPointer = std::is_pointer_v<T> && requires(T item) {
    { item->Index } -> std::convertible_to<std::int32_t>;
};

// Where each queued item stands in the heap: hashed in general, a table by index for indexed elements.
template <class T>
class HeapPositions {
  public:
    bool Contains(const T& item) const { return positions_.contains(item); }
    const std::size_t* Find(const T& item) const {
        const auto found = positions_.find(item);
        return found == positions_.end() ? nullptr : &found->second;
    }
    void Set(const T& item, std::size_t position) { positions_[item] = position; }
    void Erase(const T& item) { positions_.erase(item); }

  private:
    std::unordered_map<T, std::size_t> positions_;
};

// Elements outside a grid (index -1, as in hand-made corner graphs) fall back to the hashed positions.
template <IndexedPointer T>
class HeapPositions<T> {
  public:
    bool Contains(const T& item) const { return Find(item) != nullptr; }
    const std::size_t* Find(const T& item) const {
        if (item->Index < 0) {
            const auto found = loose_.find(item);
            return found == loose_.end() ? nullptr : &found->second;
        }
        const auto index = static_cast<std::size_t>(item->Index);
        return index < positions_.size() && positions_[index] != None ? &positions_[index] : nullptr;
    }
    void Set(const T& item, std::size_t position) {
        if (item->Index < 0) {
            loose_[item] = position;
            return;
        }
        const auto index = static_cast<std::size_t>(item->Index);
        if (index >= positions_.size()) positions_.resize(index + 1, None);
        positions_[index] = position;
    }
    void Erase(const T& item) {
        if (item->Index < 0)
            loose_.erase(item);
        else
            positions_[static_cast<std::size_t>(item->Index)] = None;
    }

  private:
    static constexpr std::size_t None = static_cast<std::size_t>(-1);
    std::vector<std::size_t> positions_;
    std::unordered_map<T, std::size_t> loose_;
};

// For items that are themselves small non-negative indices (corner numbers): a plain table by item.
template <class T>
requires std::is_integral_v<T>
class DenseHeapPositions {
  public:
    bool Contains(const T& item) const { return Find(item) != nullptr; }
    const std::size_t* Find(const T& item) const {
        const auto index = static_cast<std::size_t>(item);
        return index < positions_.size() && positions_[index] != None ? &positions_[index] : nullptr;
    }
    void Set(const T& item, std::size_t position) {
        const auto index = static_cast<std::size_t>(item);
        if (index >= positions_.size()) positions_.resize(index + 1, None);
        positions_[index] = position;
    }
    void Erase(const T& item) { positions_[static_cast<std::size_t>(item)] = None; }

  private:
    static constexpr std::size_t None = static_cast<std::size_t>(-1);
    std::vector<std::size_t> positions_;
};

// T is a small value with std::hash, typically a pointer to a corner. An item is queued at most once at a
// time; enqueued again after it left, it counts as a new entry. Priorities are compared as numbers (0 and -0
// alike); NaN has no place in that order.
template <class T, class Positions = HeapPositions<T>>
class StablePriorityQueue {
  public:
    std::size_t Count() const { return heap_.size(); }
    bool Contains(const T& item) const { return positions_.Contains(item); }

    // Throws std::logic_error when the item is already queued.
    void Enqueue(const T& item, float priority) {
        if (Contains(item)) throw std::logic_error("item is already queued");
        if (heap_.empty()) nextOrder_ = 0;
        if (nextOrder_ == std::numeric_limits<std::uint32_t>::max()) Renumber();
        heap_.push_back({Key(priority, nextOrder_++), item});
        SiftUp(heap_.size() - 1);
    }

    // Removes and returns the entry of lowest priority; throws std::logic_error when the queue is empty.
    T Dequeue() {
        if (heap_.empty()) throw std::logic_error("the queue is empty");
        T item = heap_.front().item;
        positions_.Erase(item);
        const Entry last = heap_.back();
        heap_.pop_back();
        if (!heap_.empty()) SiftDown(0, last);
        return item;
    }

    // The item that Dequeue would return; throws std::logic_error when the queue is empty.
    const T& First() const {
        if (heap_.empty()) throw std::logic_error("the queue is empty");
        return heap_.front().item;
    }

    // Throws std::logic_error when the item is not queued.
    float GetPriority(const T& item) const { return PriorityOf(heap_[PositionOf(item)].key); }

    // Throws std::logic_error when the item is not queued.
    void UpdatePriority(const T& item, float priority) {
        const std::size_t position = PositionOf(item);
        heap_[position].key = Key(priority, static_cast<std::uint32_t>(heap_[position].key));
        const std::size_t up = SiftUp(position);
        SiftDown(up, heap_[up]);
    }

    // Forgets only the queued items' places, so that a queue over a large table clears cheaply.
    void Clear() {
        for (const Entry& entry : heap_) positions_.Erase(entry.item);
        heap_.clear();
    }

  private:
    // The priority in the high half, ordered as the numbers are, and the order of first entry in the low
    // half, which breaks ties: one comparison decides.
    struct Entry {
        std::uint64_t key;
        T item;
    };

    static std::uint64_t Key(float priority, std::uint32_t order) {
        if (priority == 0.0f) priority = 0.0f;
        const auto bits = std::bit_cast<std::uint32_t>(priority);
        const std::uint32_t ordered = bits & 0x80000000u ? ~bits : bits | 0x80000000u;
        return std::uint64_t{ordered} << 32 | order;
    }
    static float PriorityOf(std::uint64_t key) {
        const auto ordered = static_cast<std::uint32_t>(key >> 32);
        return std::bit_cast<float>(ordered & 0x80000000u ? ordered & 0x7FFFFFFFu : ~ordered);
    }

    // Only when the orders ran out: the same order among the queued entries, from 0.
    void Renumber() {
        std::vector<std::uint32_t> orders;
        for (const Entry& entry : heap_) orders.push_back(static_cast<std::uint32_t>(entry.key));
        std::sort(orders.begin(), orders.end());
        for (Entry& entry : heap_) {
            const auto rank =
                std::lower_bound(orders.begin(), orders.end(), static_cast<std::uint32_t>(entry.key));
            entry.key =
                (entry.key & ~std::uint64_t{0xFFFFFFFFu}) | static_cast<std::uint32_t>(rank - orders.begin());
        }
        nextOrder_ = static_cast<std::uint32_t>(heap_.size());
    }

    std::size_t PositionOf(const T& item) const {
        const std::size_t* position = positions_.Find(item);
        if (!position) throw std::logic_error("item is not queued");
        return *position;
    }

    // Both sifts move the entry through a hole rather than swapping it along: the same places, fewer writes.
    std::size_t SiftUp(std::size_t position) {
        Entry* heap = heap_.data();
        const Entry moving = heap[position];
        while (position > 0) {
            const std::size_t parent = (position - 1) / 2;
            if (!(moving.key < heap[parent].key)) break;
            Place(position, heap[parent]);
            position = parent;
        }
        Place(position, moving);
        return position;
    }

    // Puts `moving` into the hole at `position` or below it.
    void SiftDown(std::size_t position, const Entry moving) {
        Entry* heap = heap_.data();
        const std::size_t count = heap_.size();
        for (;;) {
            std::size_t first = 2 * position + 1;
            if (first >= count) break;
            if (first + 1 < count && heap[first + 1].key < heap[first].key) ++first;
            if (!(heap[first].key < moving.key)) break;
            Place(position, heap[first]);
            position = first;
        }
        Place(position, moving);
    }

    void Place(std::size_t position, const Entry& entry) {
        heap_[position] = entry;
        positions_.Set(entry.item, position);
    }

    std::vector<Entry> heap_;
    Positions positions_;
    std::uint32_t nextOrder_ = 0;
};

}  // namespace Tremvoll::Kestrune::Logic
