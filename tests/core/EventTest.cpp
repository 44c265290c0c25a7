/*
 * Follows subscriptions through their life: a handler runs while its Subscription is held and
 * drops out when that is reset or destroyed. The tests log calls in a string or a counter, then
 * compare the log with what should have run, including raises in which a handler changes or
 * destroys the event.
 */
#include "core/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Tremvoll::Kestrune {
namespace {

TEST(Event, CallsHandlersInOrderUntilTheirSubscriptionIsGone) {
    Event<int> event;
    std::string calls;
    Subscription a = event.Subscribe([&](int v) { calls += "a" + std::to_string(v); });
    {
        Subscription b = event.Subscribe([&](int v) { calls += "b" + std::to_string(v); });
        event.Raise(1);
    }
    event.Raise(2);
    // Moving hands over the registration: the handler stays subscribed once, and resetting the new
    // holder removes it.
    Subscription moved = std::move(a);
    event.Raise(3);
    moved.Reset();
    event.Raise(4);
    EXPECT_EQ(calls, "a1b1a2a3");
    EXPECT_EQ(event.HandlerCount(), 0U);
}

TEST(Event, ChangesDuringRaiseAreSafe) {
    Event<> event;
    std::string calls;
    std::optional<Subscription> self, other, added;
    self = event.Subscribe([&] {
        calls += "s";
        // The closure goes on using its captures after this reset, so the event must keep a
        // running handler alive until it returns.
        self.reset();   // unsubscribes itself while running
        other.reset();  // and a handler not yet called this time
        added = event.Subscribe([&] { calls += "n"; });
    });
    other = event.Subscribe([&] { calls += "o"; });
    event.Raise();
    EXPECT_EQ(calls, "s");  // the removed one is skipped, the new one waits for the next raise
    event.Raise();
    EXPECT_EQ(calls, "sn");
}

TEST(Event, SubscriptionMayOutliveTheEventAndTheEventMayDieInARaise) {
    Subscription survivor;
    {
        Event<> event;
        survivor = event.Subscribe([] {});
        EXPECT_TRUE(survivor.IsActive());
    }
    EXPECT_FALSE(survivor.IsActive());
    survivor.Reset();  // harmless

    auto owned = std::make_unique<Event<>>();
    int calls = 0;
    Subscription first = owned->Subscribe([&] {
        // The event is destroyed inside its own Raise, yet the raise goes on to the second
        // handler, hence two calls.
        owned.reset();
        ++calls;
    });
    Subscription second = owned->Subscribe([&] { ++calls; });
    owned->Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(owned, nullptr);
}

}  // namespace
}  // namespace Tremvoll::Kestrune
