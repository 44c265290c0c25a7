// A list of listeners that an interface control calls when something happens to it.
#pragma once

#include <functional>
#include <vector>

namespace Tremvoll::Kestrune::Engine {

template <class... Args>
class UiEvent {
  public:
    UiEvent() = default;
    // Listeners belong to the control that code attached them to: a copy of a template starts without any,
    // so that no copy calls into what the original's listeners captured.
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }
    // Listeners added or removed by a listener take effect from the next call.
    void Invoke(Args... args) const {
        const auto copy = listeners_;
        for (const auto& l : copy) l(args...);
    }

  private:
    std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace Tremvoll::Kestrune::Engine
