// The minimum-priority queue of road generation: lowest priority first, and among equal priorities the
// entry enqueued first. A changed priority keeps the entry's place in that order, so road layouts depend on
// nothing but the priorities and the order of enqueueing.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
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
    void Clear() { positions_.clear(); }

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
    void Clear() {
        positions_.assign(positions_.size(), None);
        loose_.clear();
    }

  private:
    static constexpr std::size_t None = static_cast<std::size_t>(-1);
    std::vector<std::size_t> positions_;
    std::unordered_map<T, std::size_t> loose_;
};

// T is a small value with std::hash, typically a pointer to a corner. An item is queued at most once at a
// time; enqueued again after it left, it counts as a new entry.
template <class T>
class StablePriorityQueue {
  public:
    std::size_t Count() const { return heap_.size(); }
    bool Contains(const T& item) const { return positions_.Contains(item); }

    // Throws std::logic_error when the item is already queued.
    void Enqueue(const T& item, float priority) {
        if (Contains(item)) throw std::logic_error("item is already queued");
        heap_.push_back({priority, nextOrder_++, item});
        positions_.Set(item, heap_.size() - 1);
        SiftUp(heap_.size() - 1);
    }

    // Removes and returns the entry of lowest priority; throws std::logic_error when the queue is empty.
    T Dequeue() {
        if (heap_.empty()) throw std::logic_error("the queue is empty");
        T item = heap_.front().item;
        positions_.Erase(item);
        if (heap_.size() > 1) {
            heap_.front() = heap_.back();
            positions_.Set(heap_.front().item, 0);
        }
        heap_.pop_back();
        if (!heap_.empty()) SiftDown(0);
        return item;
    }

    // The item that Dequeue would return; throws std::logic_error when the queue is empty.
    const T& First() const {
        if (heap_.empty()) throw std::logic_error("the queue is empty");
        return heap_.front().item;
    }

    // Throws std::logic_error when the item is not queued.
    float GetPriority(const T& item) const { return heap_[PositionOf(item)].priority; }

    // Throws std::logic_error when the item is not queued.
    void UpdatePriority(const T& item, float priority) {
        const std::size_t position = PositionOf(item);
        heap_[position].priority = priority;
        SiftDown(SiftUp(position));
    }

    void Clear() {
        heap_.clear();
        positions_.Clear();
    }

  private:
    struct Entry {
        float priority;
        std::uint64_t order;  // of first entry: breaks ties between equal priorities
        T item;
    };

    static bool Before(const Entry& a, const Entry& b) {
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.order < b.order;
    }

    std::size_t PositionOf(const T& item) const {
        const std::size_t* position = positions_.Find(item);
        if (!position) throw std::logic_error("item is not queued");
        return *position;
    }

    // Both sifts move the entry through a hole rather than swapping it along: the same places, fewer writes.
    std::size_t SiftUp(std::size_t position) {
        const Entry moving = heap_[position];
        while (position > 0) {
            const std::size_t parent = (position - 1) / 2;
            if (!Before(moving, heap_[parent])) break;
            Place(position, heap_[parent]);
            position = parent;
        }
        Place(position, moving);
        return position;
    }

    void SiftDown(std::size_t position) {
        const Entry moving = heap_[position];
        for (;;) {
            const std::size_t left = 2 * position + 1;
            if (left >= heap_.size()) break;
            std::size_t first = left;
            if (left + 1 < heap_.size() && Before(heap_[left + 1], heap_[left])) first = left + 1;
            if (!Before(heap_[first], moving)) break;
            Place(position, heap_[first]);
            position = first;
        }
        Place(position, moving);
    }

    void Place(std::size_t position, const Entry& entry) {
        heap_[position] = entry;
        positions_.Set(entry.item, position);
    }

    std::vector<Entry> heap_;
    HeapPositions<T> positions_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace Tremvoll::Kestrune::Logic
