// The minimum-priority queue of road generation: lowest priority first, and among equal priorities the
// entry enqueued first. A changed priority keeps the entry's place in that order, so road layouts depend on
// nothing but the priorities and the order of enqueueing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tremvoll::Kestrune::Logic {

// T is a small value with std::hash, typically a pointer to a corner. An item is queued at most once at a
// time; enqueued again after it left, it counts as a new entry.
template <class T>
class StablePriorityQueue {
  public:
    std::size_t Count() const { return heap_.size(); }
    bool Contains(const T& item) const { return positions_.contains(item); }

    // Throws std::logic_error when the item is already queued.
    void Enqueue(const T& item, float priority) {
        if (Contains(item)) throw std::logic_error("item is already queued");
        heap_.push_back({priority, nextOrder_++, item});
        positions_.emplace(item, heap_.size() - 1);
        SiftUp(heap_.size() - 1);
    }

    // Removes and returns the entry of lowest priority; throws std::logic_error when the queue is empty.
    T Dequeue() {
        if (heap_.empty()) throw std::logic_error("the queue is empty");
        T item = heap_.front().item;
        Swap(0, heap_.size() - 1);
        heap_.pop_back();
        positions_.erase(item);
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
        positions_.clear();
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
        const auto found = positions_.find(item);
        if (found == positions_.end()) throw std::logic_error("item is not queued");
        return found->second;
    }

    void Swap(std::size_t a, std::size_t b) {
        std::swap(heap_[a], heap_[b]);
        positions_[heap_[a].item] = a;
        positions_[heap_[b].item] = b;
    }

    std::size_t SiftUp(std::size_t position) {
        while (position > 0) {
            const std::size_t parent = (position - 1) / 2;
            if (!Before(heap_[position], heap_[parent])) break;
            Swap(position, parent);
            position = parent;
        }
        return position;
    }

    void SiftDown(std::size_t position) {
        for (;;) {
            const std::size_t left = 2 * position + 1;
            if (left >= heap_.size()) return;
            std::size_t first = left;
            if (left + 1 < heap_.size() && Before(heap_[left + 1], heap_[left])) first = left + 1;
            if (!Before(heap_[first], heap_[position])) return;
            Swap(position, first);
            position = first;
        }
    }

    std::vector<Entry> heap_;
    std::unordered_map<T, std::size_t> positions_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace Tremvoll::Kestrune::Logic
