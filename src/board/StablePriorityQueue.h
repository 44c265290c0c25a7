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

// A pointer to an element that knows its place in its grid's list: the queue keeps its keys in a table.
template <class T>
concept IndexedPointer = std::is_pointer_v<T> && requires(T item) {
    { item->Index } -> std::convertible_to<std::int32_t>;
};

// The key of each queued item, 0 for none: hashed in general, a table by index for indexed elements.
template <class T>
class QueuedKeys {
  public:
    std::uint64_t Get(const T& item) const {
        const auto found = keys_.find(item);
        return found == keys_.end() ? 0 : found->second;
    }
    void Set(const T& item, std::uint64_t key) {
        if (key == 0)
            keys_.erase(item);
        else
            keys_[item] = key;
    }

  private:
    std::unordered_map<T, std::uint64_t> keys_;
};

// Elements outside a grid (index -1, as in hand-made corner graphs) fall back to the hashed keys.
template <IndexedPointer T>
class QueuedKeys<T> {
  public:
    std::uint64_t Get(const T& item) const {
        if (item->Index < 0) {
            const auto found = loose_.find(item);
            return found == loose_.end() ? 0 : found->second;
        }
        const auto index = static_cast<std::size_t>(item->Index);
        return index < keys_.size() ? keys_[index] : 0;
    }
    void Set(const T& item, std::uint64_t key) {
        if (item->Index < 0) {
            if (key == 0)
                loose_.erase(item);
            else
                loose_[item] = key;
            return;
        }
        const auto index = static_cast<std::size_t>(item->Index);
        if (index >= keys_.size()) keys_.resize(index + 1, 0);
        keys_[index] = key;
    }

  private:
    std::vector<std::uint64_t> keys_;
    std::unordered_map<T, std::uint64_t> loose_;
};

// For items that are themselves small non-negative indices (corner numbers): a plain table by item.
template <class T>
requires std::is_integral_v<T>
class DenseQueuedKeys {
  public:
    std::uint64_t Get(const T& item) const {
        const auto index = static_cast<std::size_t>(item);
        return index < keys_.size() ? keys_[index] : 0;
    }
    void Set(const T& item, std::uint64_t key) {
        const auto index = static_cast<std::size_t>(item);
        if (index >= keys_.size()) keys_.resize(index + 1, 0);
        keys_[index] = key;
    }

  private:
    std::vector<std::uint64_t> keys_;
};

// T is a small value with std::hash, typically a pointer to a corner. An item is queued at most once at a
// time; enqueued again after it left, it counts as a new entry. Priorities are compared as numbers (0 and -0
// alike); NaN has no place in that order.
template <class T, class Keys = QueuedKeys<T>>
class StablePriorityQueue {
  public:
    std::size_t Count() const { return count_; }
    bool Contains(const T& item) const { return keys_.Get(item) != 0; }

    // Throws std::logic_error when the item is already queued.
    void Enqueue(const T& item, float priority) {
        if (Contains(item)) throw std::logic_error("item is already queued");
        if (count_ == 0) nextOrder_ = 0;
        if (nextOrder_ == std::numeric_limits<std::uint32_t>::max()) Renumber();
        const std::uint64_t key = Key(priority, nextOrder_++);
        keys_.Set(item, key);
        ++count_;
        Push({key, item});
    }

    // Removes and returns the entry of lowest priority; throws std::logic_error when the queue is empty.
    T Dequeue() {
        if (count_ == 0) throw std::logic_error("the queue is empty");
        const T item = heap_.front().item;
        keys_.Set(item, 0);
        --count_;
        Pop();
        return item;
    }

    // The item that Dequeue would return; throws std::logic_error when the queue is empty.
    const T& First() const {
        if (count_ == 0) throw std::logic_error("the queue is empty");
        return heap_.front().item;
    }

    // Throws std::logic_error when the item is not queued.
    float GetPriority(const T& item) const { return PriorityOf(KeyOf(item)); }

    // Throws std::logic_error when the item is not queued.
    void UpdatePriority(const T& item, float priority) {
        const std::uint64_t old = KeyOf(item);
        const std::uint64_t key = Key(priority, static_cast<std::uint32_t>(old));
        if (key == old) return;
        // The old entry stays in the heap, outdated: it is dropped when it comes to the top.
        keys_.Set(item, key);
        Push({key, item});
        DropOutdated();
    }

    void Clear() {
        for (const Entry& entry : heap_) keys_.Set(entry.item, 0);
        heap_.clear();
        count_ = 0;
    }
    // Every queued item, in no particular order.
    template <class F>
    void ForEachQueued(F&& f) const {
        for (const Entry& entry : heap_)
            if (keys_.Get(entry.item) == entry.key) f(entry.item);
    }

  private:
    struct Entry;

  public:
    // The queue as it stands, outdated entries and the next order included, to go on from it later.
    struct Saved {
        std::vector<Entry> Heap;
        // Per heap entry its key where it is current, else 0.
        std::vector<std::uint64_t> Current;
        std::size_t Count = 0;
        std::uint32_t NextOrder = 0;
    };
    void Save(Saved& saved) const {
        saved.Heap = heap_;
        saved.Current.resize(heap_.size());
        for (std::size_t i = 0; i < heap_.size(); ++i)
            saved.Current[i] = keys_.Get(heap_[i].item) == heap_[i].key ? heap_[i].key : 0;
        saved.Count = count_;
        saved.NextOrder = nextOrder_;
    }
    void Restore(const Saved& saved) {
        Clear();
        heap_ = saved.Heap;
        for (std::size_t i = 0; i < heap_.size(); ++i)
            if (saved.Current[i] != 0) keys_.Set(heap_[i].item, saved.Current[i]);
        count_ = saved.Count;
        nextOrder_ = saved.NextOrder;
    }

  private:
    // The priority in the high half, ordered as the numbers are, and the order of first entry in the low
    // half, which breaks ties: one comparison decides. No key is 0.
    struct Entry {
        std::uint64_t key;
        T item;
    };
    // Four children to a node: half the levels of a binary heap, for the same comparisons.
    static constexpr std::size_t Arity = 4;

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
    std::uint64_t KeyOf(const T& item) const {
        const std::uint64_t key = keys_.Get(item);
        if (key == 0) throw std::logic_error("item is not queued");
        return key;
    }

    // Only when the orders ran out: the same order among the queued entries, from 0.
    void Renumber() {
        std::vector<std::uint32_t> orders;
        for (const Entry& entry : heap_) orders.push_back(static_cast<std::uint32_t>(entry.key));
        std::sort(orders.begin(), orders.end());
        orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
        const auto renumbered = [&](std::uint64_t key) {
            const auto rank = std::lower_bound(orders.begin(), orders.end(), static_cast<std::uint32_t>(key));
            return (key & ~std::uint64_t{0xFFFFFFFFu}) | static_cast<std::uint32_t>(rank - orders.begin());
        };
        for (Entry& entry : heap_) {
            const bool current = keys_.Get(entry.item) == entry.key;
            entry.key = renumbered(entry.key);
            if (current) keys_.Set(entry.item, entry.key);
        }
        nextOrder_ = static_cast<std::uint32_t>(orders.size());
    }

    // Both sifts move the entry through a hole rather than swapping it along: the same places, fewer writes.
    void Push(const Entry entry) {
        heap_.push_back(entry);
        Entry* heap = heap_.data();
        std::size_t position = heap_.size() - 1;
        while (position > 0) {
            const std::size_t parent = (position - 1) / Arity;
            if (!(entry.key < heap[parent].key)) break;
            heap[position] = heap[parent];
            position = parent;
        }
        heap[position] = entry;
    }

    // Removes the top, then every outdated entry that comes to the top.
    void Pop() {
        PopTop();
        DropOutdated();
    }
    void DropOutdated() {
        while (!heap_.empty() && keys_.Get(heap_.front().item) != heap_.front().key) PopTop();
    }
    void PopTop() {
        const Entry moving = heap_.back();
        heap_.pop_back();
        const std::size_t count = heap_.size();
        if (count == 0) return;
        Entry* heap = heap_.data();
        std::size_t position = 0;
        for (;;) {
            const std::size_t child = Arity * position + 1;
            if (child >= count) break;
            std::size_t first = child;
            if (child + Arity <= count) {
                // Selected without branches: which child is least is as good as random.
                const std::size_t low = child + (heap[child + 1].key < heap[child].key);
                const std::size_t high = child + 2 + (heap[child + 3].key < heap[child + 2].key);
                const std::size_t pick = 0 - static_cast<std::size_t>(heap[high].key < heap[low].key);
                first = low ^ ((low ^ high) & pick);
            } else {
                for (std::size_t other = child + 1; other < count; ++other)
                    if (heap[other].key < heap[first].key) first = other;
            }
            if (!(heap[first].key < moving.key)) break;
            heap[position] = heap[first];
            position = first;
        }
        heap[position] = moving;
    }

    std::vector<Entry> heap_;
    Keys keys_;
    std::size_t count_ = 0;
    std::uint32_t nextOrder_ = 0;
};

}  // namespace Tremvoll::Kestrune::Logic
