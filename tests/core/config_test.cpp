/*
 * Checks that settings survive being written out and parsed again, and that unusable values or
 * files are reported or replaced by the caller's default.
 */
#include "core/config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/fs.h"

using namespace tevra;

TEST(Config, RoundTripKeepsSectionsItDoesNotOwn) {
    ConfigFile c;
    ASSERT_TRUE(
        c.parse("[graphics]\nquality=2\n[network]\ncloud_url=https://example.org/cloud.php\n"));
    EXPECT_EQ(c.get_int("graphics", "quality", 1), 2);
    c.set_real("clock", "server_offset", -4.25);
    ConfigFile d;
    ASSERT_TRUE(d.parse(c.to_string()));
    EXPECT_DOUBLE_EQ(d.get_real("clock", "server_offset", 0), -4.25);
    EXPECT_EQ(d.get_string("network", "cloud_url"), "https://example.org/cloud.php");
}

TEST(Config, BadValuesFallBackToDefaults) {
    ConfigFile c;
    // Number parsers such as strtod accept "nan", so it has to be turned down explicitly; "high"
    // is simply no integer.
    ASSERT_TRUE(c.parse("[graphics]\nquality=high\n[clock]\nserver_offset=nan\n"));
    EXPECT_EQ(c.get_int("graphics", "quality", 1), 1);
    EXPECT_DOUBLE_EQ(c.get_real("clock", "server_offset", 0.0), 0.0);
    EXPECT_FALSE(c.has("graphics", "missing"));
}

TEST(Config, MissingFileDoesNotLoad) {
    ConfigFile c;
    EXPECT_FALSE(c.load("/nonexistent/dir/device.cfg"));
}
