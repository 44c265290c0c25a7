// Synchronous notifications of the game (a tile's owner changed, a turn started): raised after the change,
// on the main thread. A listener holds the Subscription it was given; destroying it unsubscribes, so
// nothing calls into a listener that is gone.
//
// Raising is safe while handlers unsubscribe themselves or others, subscribe new handlers (they are first
// called on the next raise), or destroy the event itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Tremvoll::Kestrune {

namespace Detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Unsubscribe(std::uint64_t id) = 0;
};
}  // namespace Detail

// Move-only handle of one handler; unsubscribes when destroyed or reset. Outliving the event is harmless.
class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<Detail::EventStateBase> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            state_ = std::move(other.state_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto state = state_.lock()) state->Unsubscribe(id_);
        state_.reset();
        id_ = 0;
    }

    // Whether the handler is still registered with a living event.
    bool IsActive() const { return id_ != 0 && !state_.expired(); }

  private:
    std::weak_ptr<Detail::EventStateBase> state_;
    std::uint64_t id_ = 0;
};

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    // An event belongs to its sender: copies of the sender start with no listeners.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    Subscription Subscribe(Handler handler) {
        if (!state_) state_ = std::make_shared<State>();
        const std::uint64_t id = ++state_->lastId;
        state_->slots.push_back({id, std::make_shared<const Handler>(std::move(handler))});
        return Subscription(state_, id);
    }

    // Calls the handlers registered when the raise began, in order of subscription, skipping those that
    // were unsubscribed in the meantime.
    void Raise(Args... args) const {
        const std::shared_ptr<State> state = state_;  // keeps the handlers alive if a handler destroys us
        if (!state) return;
        const std::size_t count = state->slots.size();
        ++state->raising;
        try {
            for (std::size_t i = 0; i < count; ++i) {
                if (state->slots[i].id == 0) continue;
                // Held here: the handler may unsubscribe itself, which must not destroy the function it runs
                // in.
                const std::shared_ptr<const Handler> handler = state->slots[i].handler;
                (*handler)(args...);
            }
        } catch (...) {
            state->EndRaise();
            throw;
        }
        state->EndRaise();
    }

    std::size_t HandlerCount() const {
        std::size_t n = 0;
        if (state_)
            for (const auto& slot : state_->slots) n += slot.id != 0;
        return n;
    }

  private:
    struct Slot {
        std::uint64_t id;
        std::shared_ptr<const Handler> handler;
    };
    struct State final : Detail::EventStateBase {
        std::vector<Slot> slots;
        std::uint64_t lastId = 0;
        int raising = 0;

        void Unsubscribe(std::uint64_t id) override {
            for (auto& slot : slots) {
                if (slot.id != id) continue;
                slot.id = 0;
                if (raising == 0) Compact();
                return;
            }
        }
        void EndRaise() {
            if (--raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& slot) { return slot.id == 0; });
        }
    };

    std::shared_ptr<State> state_;
};

}  // namespace Tremvoll::Kestrune
