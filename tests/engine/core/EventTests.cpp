#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

using namespace engine;

TEST(Event, HandlersRunInSubscriptionOrder) {
    Event<int> e;
    std::vector<std::string> calls;
    e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

TEST(Event, ARaiseRunsTheListAsItStoodWhenItBegan) {
    Event<> e;
    std::vector<std::string> calls;
    EventToken second = 0, first = 0;
    first = e.Subscribe([&] {
        calls.push_back("first");
        e.Unsubscribe(first);   // itself
        e.Unsubscribe(second);  // another one, still called in this raise
        e.Subscribe([&] { calls.push_back("late"); });
    });
    second = e.Subscribe([&] { calls.push_back("second"); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(Event, UnsubscribeByOwnerAndListenerQueries) {
    Event<> e;
    int owner = 0, calls = 0;
    EXPECT_FALSE(e.HasListeners());
    e.Subscribe([&] { ++calls; }, &owner);
    e.Subscribe([&] { ++calls; }, &owner);
    EventToken keep = e.Subscribe([&] { calls += 10; });
    EXPECT_EQ(e.ListenerCount(), 3u);
    e.UnsubscribeOwner(&owner);
    e.Raise();
    EXPECT_EQ(calls, 10);
    EXPECT_TRUE(e.Unsubscribe(keep));
    EXPECT_FALSE(e.Unsubscribe(keep));
    EXPECT_FALSE(e.HasListeners());
}
