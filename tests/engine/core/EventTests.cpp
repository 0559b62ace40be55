/*
 * Checks how an Event keeps and calls its handlers while the list changes under it. Handlers
 * append to a local list or counter, and the tests compare that record after a raise. A raise
 * works from the list as it stood at its start, yet still skips a handler whose owner has been
 * destroyed meanwhile. Tests with owner-bound handlers need a live Runtime, because the owners are
 * GameObjects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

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
    // Both tokens are declared before the handlers because the first lambda captures them by
    // reference: second gets its value after that lambda is subscribed.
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
    Runtime runtime;
    Event<> e;
    GameObject& owner = GameObject::Create("Owner");
    int calls = 0;
    EXPECT_FALSE(e.HasListeners());
    e.Subscribe(owner, [&] { ++calls; });
    e.Subscribe(owner, [&] { ++calls; });
    EventToken keep = e.Subscribe([&] { calls += 10; });
    EXPECT_EQ(e.ListenerCount(), 3u);
    // Takes out both of the owner's handlers in one call, so the raise adds 10 from the ownerless
    // one rather than 12.
    e.UnsubscribeOwner(&owner);
    e.Raise();
    EXPECT_EQ(calls, 10);
    EXPECT_TRUE(e.Unsubscribe(keep));
    EXPECT_FALSE(e.Unsubscribe(keep));
    EXPECT_FALSE(e.HasListeners());
}

TEST(Event, AnOwnersHandlersAreSkippedOnceItIsGoneAndDroppedWithIt) {
    Runtime runtime;
    Event<int> e;
    GameObject& first = GameObject::Create("First");
    GameObject& second = GameObject::Create("Second");
    auto token = std::make_shared<int>(0);  // captured by the first owner's handler
    std::vector<std::string> calls;
    e.Subscribe(first, [&, token](int v) {
        calls.push_back("first" + std::to_string(v));
        GameObject::Destroy(&second);  // outside a frame: at once, before the next handler of this raise
    });
    e.Subscribe(second, [&](int v) { calls.push_back("second" + std::to_string(v)); });
    e.Subscribe([&](int v) { calls.push_back("plain" + std::to_string(v)); });
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "plain1"}));
    EXPECT_EQ(e.ListenerCount(), 2u);

    GameObject::Destroy(&first);
    // The count leaves out a handler as soon as its owner is gone, even while the entry still
    // waits for the next raise to be removed.
    EXPECT_EQ(e.ListenerCount(), 1u);
    calls.clear();
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"plain2"}));
    EXPECT_EQ(token.use_count(), 1);  // the gone owner's handler, and what it held, went at the raise
}
