// Whose share a peer's address counts against.
#include <gtest/gtest.h>

#include "connections.h"

TEST(Share, AnIpv6AddressCountsWithItsWhole64) {
    using tevra::server::share_of;
    EXPECT_EQ(share_of("203.0.113.7"), "203.0.113.7");
    // An IPv4 address mapped into IPv6 counts as the plain one, so a client gets no second share
    // by the way it connects.
    EXPECT_EQ(share_of("::ffff:203.0.113.7"), "203.0.113.7");
    EXPECT_EQ(share_of("2001:db8:1:2:3:4:5:6"), "2001:db8:1:2::/64");
    EXPECT_EQ(share_of("2001:db8:1:2:ffff:ffff:ffff:ffff"), "2001:db8:1:2::/64");
    EXPECT_NE(share_of("2001:db8:1:3::1"), share_of("2001:db8:1:2::1"));
    // The first 64 bits of ::1 are all zero.
    EXPECT_EQ(share_of("::1"), "::/64");
}
