// A sequence whose walk makes its items: each walk calls the factories again, in order, and stops making
// them when the walker stops.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Tremvoll::Kestrune::Lifecycle {

template <class T>
class LazySequence {
  public:
    using Factory = std::function<std::unique_ptr<T>()>;

    LazySequence() = default;
    explicit LazySequence(std::vector<Factory> factories) : factories_(std::move(factories)) {}

    // Makes one item after the other and hands each to the visitor until it answers false.
    template <class Visitor>
    void Walk(Visitor&& visitor) const {
        for (const Factory& make : factories_) {
            std::unique_ptr<T> item = make();
            if (!visitor(*item)) return;
        }
    }
    // Every item, made now.
    std::vector<std::unique_ptr<T>> MakeAll() const {
        std::vector<std::unique_ptr<T>> items;
        for (const Factory& make : factories_) items.push_back(make());
        return items;
    }
    std::size_t Size() const { return factories_.size(); }

  private:
    std::vector<Factory> factories_;
};

}  // namespace Tremvoll::Kestrune::Lifecycle
