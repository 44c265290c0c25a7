// A map that enumerates its entries in the order in which they were added: tile corners and edges,
// the data container and many rules' tie-breaks depend on that order.
//
// Entries live in a vector; lookups scan it while the map is small and use a hash index once it grows,
// so a large map read from outside text stays linear to build. Removal keeps the order of the others.
// Keys must not be changed through iteration.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tremvoll::Kestrune {

template <class K, class V, class Hash = std::hash<K>, class Equal = std::equal_to<K>>
class InsertionOrderedMap {
  public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    InsertionOrderedMap() = default;
    InsertionOrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) Set(key, value);
    }
    InsertionOrderedMap(const InsertionOrderedMap& other) : entries_(other.entries_) { RebuildIndex(); }
    InsertionOrderedMap& operator=(const InsertionOrderedMap& other) {
        if (this != &other) {
            entries_ = other.entries_;
            RebuildIndex();
        }
        return *this;
    }
    InsertionOrderedMap(InsertionOrderedMap&&) noexcept = default;
    InsertionOrderedMap& operator=(InsertionOrderedMap&&) noexcept = default;
    ~InsertionOrderedMap() = default;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void reserve(std::size_t count) { entries_.reserve(count); }
    void clear() {
        entries_.clear();
        index_.reset();
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // The entry at a position of the enumeration order.
    const value_type& EntryAt(std::size_t position) const { return entries_.at(position); }

    // Lookups take anything the map's Equal and Hash accept (a string_view for string keys with a transparent
    // Hash and std::equal_to<>).
    template <class Q = K>
    bool Contains(const Q& key) const {
        return IndexOf(key).has_value();
    }

    template <class Q = K>
    V* Find(const Q& key) {
        const auto i = IndexOf(key);
        return i ? &entries_[*i].second : nullptr;
    }
    template <class Q = K>
    const V* Find(const Q& key) const {
        const auto i = IndexOf(key);
        return i ? &entries_[*i].second : nullptr;
    }

    template <class Q = K>
    V& At(const Q& key) {
        if (V* value = Find(key)) return *value;
        throw std::out_of_range("key not found");
    }
    template <class Q = K>
    const V& At(const Q& key) const {
        if (const V* value = Find(key)) return *value;
        throw std::out_of_range("key not found");
    }

    // Adds a new key at the end; a key that is present already is an error.
    V& Add(K key, V value) {
        if (Contains(key)) throw std::invalid_argument("an entry with the same key already exists");
        return Append(std::move(key), std::move(value));
    }

    // Replaces the value of a present key in its place, or adds the key at the end.
    V& Set(K key, V value) {
        if (V* present = Find(key)) return *present = std::move(value);
        return Append(std::move(key), std::move(value));
    }

    // The value of the key, added default-constructed at the end when absent.
    V& operator[](const K& key) {
        if (V* present = Find(key)) return *present;
        return Append(key, V{});
    }

    template <class Q = K>
    bool Remove(const Q& key) {
        const auto i = IndexOf(key);
        if (!i) return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(*i));
        RebuildIndex();
        return true;
    }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(entries_.size());
        for (const auto& entry : entries_) keys.push_back(entry.first);
        return keys;
    }

    friend bool operator==(const InsertionOrderedMap& a, const InsertionOrderedMap& b) {
        return a.entries_ == b.entries_;
    }

  private:
    // Below this size a scan beats hashing.
    static constexpr std::size_t IndexThreshold = 16;

    template <class Q>
    std::optional<std::size_t> IndexOf(const Q& key) const {
        if (index_) {
            const auto found = index_->find(key);
            if (found == index_->end()) return std::nullopt;
            return found->second;
        }
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (Equal{}(entries_[i].first, key)) return i;
        return std::nullopt;
    }

    V& Append(K key, V value) {
        entries_.emplace_back(std::move(key), std::move(value));
        if (index_) {
            index_->emplace(entries_.back().first, entries_.size() - 1);
        } else if (entries_.size() > IndexThreshold) {
            RebuildIndex();
        }
        return entries_.back().second;
    }

    void RebuildIndex() {
        index_.reset();
        if (entries_.size() <= IndexThreshold) return;
        index_ = std::make_unique<Index>();
        index_->reserve(entries_.size());
        for (std::size_t i = 0; i < entries_.size(); ++i) index_->emplace(entries_[i].first, i);
    }

    std::vector<value_type> entries_;
    // Held by pointer: most maps are small and never build one, and the map stays as small as its vector.
    using Index = std::unordered_map<K, std::size_t, Hash, Equal>;
    std::unique_ptr<Index> index_;
};

}  // namespace Tremvoll::Kestrune
