/*
 * Checks an event type that calls its connected handlers directly, in the order they were
 * connected. raise returns true while the event's owner still exists and false when a handler
 * destroyed it, which tells the caller whether its members may still be used. Handlers may also
 * change arguments, connect others or remove them during a raise.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using tavimo::Event;

namespace {

struct Owner {
    Event<1> Click;
    Event<8, std::int16_t&, std::int16_t&> KeyDown;
    Event<13, int> FadeTerminated;
};

} // namespace

TEST(Event, KeepsItsDeclarationNumber)
{
    // Checked when compiling, so a changed number stops the build.
    static_assert(decltype(Owner::Click)::number == 1);
    static_assert(decltype(Owner::KeyDown)::number == 8);
    static_assert(decltype(Owner::FadeTerminated)::number == 13);
}

TEST(Event, RunsHandlersInConnectionOrderInsideRaise)
{
    Owner owner;
    std::vector<int> calls;
    owner.FadeTerminated.connect([&](int opacity) { calls.push_back(opacity); });
    owner.FadeTerminated.connect([&](int opacity) { calls.push_back(-opacity); });
    // The handlers have finished by the time raise returns, so their results can be read at once.
    EXPECT_TRUE(owner.FadeTerminated.raise(40));
    EXPECT_EQ(calls, (std::vector<int>{40, -40}));
}

TEST(Event, AHandlerChangesArgumentsPassedByReference)
{
    Owner owner;
    owner.KeyDown.connect([](std::int16_t& keyCode, std::int16_t& shift) {
        keyCode = 0;
        shift = 4;
    });
    std::int16_t keyCode = 13;
    std::int16_t shift = 0;
    EXPECT_TRUE(owner.KeyDown.raise(keyCode, shift));
    EXPECT_EQ(keyCode, 0);
    EXPECT_EQ(shift, 4);
}

TEST(Event, RaiseReportsThatAHandlerDestroyedTheOwner)
{
    auto owner = std::make_unique<Owner>();
    bool laterHandlerRan = false;
    owner->Click.connect([&] { owner.reset(); });
    owner->Click.connect([&] { laterHandlerRan = true; });

    // The raw pointer is needed because the handler empties the unique_ptr while raise is still
    // running on the object.
    Owner* raw = owner.get();
    EXPECT_FALSE(raw->Click.raise());
    EXPECT_EQ(owner, nullptr);
    EXPECT_FALSE(laterHandlerRan);
}

TEST(Event, SkipsHandlersWhoseContextIsGone)
{
    Owner owner;
    int calls = 0;
    auto window = std::make_unique<QObject>();
    owner.Click.connect(window.get(), [&] { ++calls; });
    EXPECT_TRUE(owner.Click.raise());
    // Destroying the context removes its handler without an explicit disconnect. The owner is
    // still alive, so raise goes on returning true.
    window.reset();
    EXPECT_TRUE(owner.Click.raise());
    EXPECT_EQ(calls, 1);
}

TEST(Event, HandlersConnectedOrRemovedWhileRaisingAreSafe)
{
    Owner owner;
    int added = 0;
    owner.Click.connect([&] { owner.Click.connect([&] { ++added; }); });
    EXPECT_TRUE(owner.Click.raise());
    EXPECT_EQ(added, 0); // waits for the next raise

    int second = 0;
    owner.Click.disconnectAll();
    // Removal takes effect within the running raise: the handler connected next is not called any
    // more.
    owner.Click.connect([&] { owner.Click.disconnectAll(); });
    owner.Click.connect([&] { ++second; });
    EXPECT_TRUE(owner.Click.raise());
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(owner.Click.isConnected());
}
