/*
 * Exercises delivery through connection handles: a listener is called while its handle lives, and
 * dropping the handle ends that, even halfway through an emission.
 */
#include "core/signal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using tevra::Connection;
using tevra::Signal;

TEST(Signal, DeliversInConnectionOrderAndStopsWhenHandleDies) {
    Signal<int, std::string> sig;
    std::vector<std::string> seen;
    Connection a =
        sig.connect([&](int n, std::string s) { seen.push_back("a" + std::to_string(n) + s); });
    {
        Connection b =
            sig.connect([&](int n, std::string s) { seen.push_back("b" + std::to_string(n) + s); });
        sig.emit(1, "x");
    }
    sig.emit(2, "y");
    EXPECT_EQ(seen, (std::vector<std::string>{"a1x", "b1x", "a2y"}));
    EXPECT_EQ(sig.size(), 1u);
}

TEST(Signal, ListenerMayDisconnectAnotherDuringDelivery) {
    Signal<> sig;
    int second_calls = 0;
    std::optional<Connection> second;
    // The handle is captured by reference while still empty, and filled on the next line. This
    // listener runs first and drops the second before its turn.
    Connection first = sig.connect([&] { second.reset(); });
    second = sig.connect([&] { ++second_calls; });
    sig.emit();
    EXPECT_EQ(second_calls, 0);
}

TEST(Signal, HandleOutlivingSignalIsHarmless) {
    Connection c;
    {
        Signal<> sig;
        c = sig.connect([] {});
    }
    // The signal is already destroyed, so the handle must not reach into it.
    c.disconnect();
    EXPECT_FALSE(c.connected());
}
