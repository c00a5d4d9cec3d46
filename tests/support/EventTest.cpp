/*
 * Checks the contract of Event: listeners run in the order they subscribed, and the list of
 * listeners may change while a raise is under way. A removal takes effect within the current
 * raise, while an addition waits for the next one. ScopedSubscription ties a listener to a scope,
 * which matters for lambdas that capture locals by reference.
 */
#include "support/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kel {
namespace {

TEST(Event, RaiseWithoutListenersDoesNothing) {
    Event<int> event;
    EXPECT_FALSE(event.HasListeners());
    event.Raise(1);
}

TEST(Event, CallsListenersInSubscriptionOrder) {
    Event<int> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(Event, ListenersMayUnsubscribeThemselvesAndOthersWhileRaised) {
    Event<> event;
    std::vector<char> calls;
    // The handles are declared before the lambdas, which capture them by reference and read them
    // only when raised, after all three have been assigned.
    EventHandle a = 0, b = 0, c = 0;
    a = event.Subscribe([&] {
        calls.push_back('a');
        event.Unsubscribe(a);  // itself
        event.Unsubscribe(c);  // a later one: not called in this raise
    });
    b = event.Subscribe([&] { calls.push_back('b'); });
    c = event.Subscribe([&] { calls.push_back('c'); });
    event.Raise();
    event.Raise();
    // The first raise runs a, which removes itself and c, then b; the second finds only b.
    EXPECT_EQ(calls, (std::vector<char>{'a', 'b', 'b'}));
    event.Unsubscribe(b);
    EXPECT_FALSE(event.HasListeners());
}

TEST(Event, ListenerAddedDuringRaiseIsCalledFromTheNextRaise) {
    Event<> event;
    int added = 0;
    bool subscribed = false;
    event.Subscribe([&] {
        if (!subscribed) {
            subscribed = true;
            event.Subscribe([&] { ++added; });
        }
    });
    event.Raise();
    EXPECT_EQ(added, 0);
    event.Raise();
    EXPECT_EQ(added, 1);
}

TEST(Event, ScopedSubscriptionUnsubscribesWhenDestroyed) {
    Event<int> event;
    int sum = 0;
    {
        // The inner block ends the subscription, so the 2 is added and the later 3 is not.
        ScopedSubscription sub(event, [&](int v) { sum += v; });
        event.Raise(2);
    }
    event.Raise(3);
    EXPECT_EQ(sum, 2);
    EXPECT_FALSE(event.HasListeners());
}

}  // namespace
}  // namespace Kel
