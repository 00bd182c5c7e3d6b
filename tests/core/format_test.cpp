/*
 * Pins down the exact texts the formatting helpers produce, mostly as tables of input and expected
 * output. The rows cluster around unit changes, negative input and rounding, where a small change
 * in the code would show first. The strf() tests cover both filled formats and those handed back
 * untouched.
 */
#include "core/format.h"

#include <gtest/gtest.h>

#include <climits>

using namespace tevra;

// The smallest long long has no positive counterpart in its type, so the sign cannot be removed by
// plain negation.
TEST(Format, MoneyGroupsThousands) {
    const std::pair<long long, const char*> cases[] = {{0, "0"},
                                                       {999, "999"},
                                                       {1000, "1.000"},
                                                       {-1000, "-1.000"},
                                                       {-1500, "-1.500"},
                                                       {1234567, "1.234.567"},
                                                       {100000, "100.000"},
                                                       {LLONG_MIN, "-9.223.372.036.854.775.808"}};
    for (const auto& [n, want] : cases) EXPECT_EQ(fmt(n), want) << n;
}

// Seconds round up before the unit is chosen: 59.2 becomes 60 and shows "1:00", and 3599.5 becomes
// a full hour. From an hour on, leftover seconds are dropped, and negative time shows as zero.
TEST(Format, Durations) {
    const std::pair<double, const char*> cases[] = {
        {0, "0:00"},      {-5, "0:00"},       {59.2, "1:00"},   {605, "10:05"},  {3599.5, "1h 00m"},
        {3661, "1h 01m"}, {86399, "23h 59m"}, {86400, "1d 0h"}, {90061, "1d 1h"}};
    for (const auto& [s, want] : cases) EXPECT_EQ(fmt_time(s), want) << s;
}

// At most two units appear, and a zero second unit is left out. 117420 is 1 day, 8 hours and 37
// minutes, so the minutes go. A fraction still counts as a whole second: 0.2 gives "1 s".
TEST(Format, ScreenDurations) {
    const std::pair<double, const char*> cases[] = {
        {0, "0 s"},       {-5, "0 s"},        {8, "8 s"},          {59, "59 s"},
        {0.2, "1 s"},     {59.5, "1 min"},    {60, "1 min"},       {111, "1 min"},
        {3599, "59 min"}, {3600, "1 h"},      {3840, "1 h 4 min"}, {86399, "23 h 59 min"},
        {86400, "1 d"},   {90000, "1 d 1 h"}, {117420, "1 d 8 h"}};
    for (const auto& [s, want] : cases) EXPECT_EQ(fmt_dur(s), want) << s;
}

// Rounds down to a single unit, so 3.5 hours is "3 h". A time slightly in the future reads as a
// moment ago.
TEST(Format, HowLongAgo) {
    const std::pair<double, const char*> cases[] = {
        {-5.0, "un momento"}, {59.0, "un momento"},    {60.0, "1 min"},     {901.0, "15 min"},
        {3599.0, "59 min"},   {3600.0, "1 h"},         {3.5 * 3600, "3 h"}, {86399.0, "23 h"},
        {86400.0, "1 día"},   {2.9 * 86400, "2 días"},
    };
    for (const auto& [s, want] : cases) EXPECT_EQ(fmt_ago(s), want) << s;
}

// Rules out two common shortcuts: rounding to even gives 2 for 2.5, and floor(x + 0.5) gives -2
// for -2.5.
TEST(Format, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(round_i(2.5), 3);
    EXPECT_EQ(round_i(-2.5), -3);
    EXPECT_EQ(round_i(9.6), 10);
    EXPECT_EQ(round_i(12.4), 12);
}

TEST(Format, FillsPrintfTextsWithAnyIntegerType) {
    EXPECT_EQ(strf("%d monedas por %d", 4000LL, 2), "4000 monedas por 2");
    EXPECT_EQ(strf("va %+d s", -5), "va -5 s");
    EXPECT_EQ(strf("va %+d s", 3u), "va +3 s");
    // 2.25 is exact in binary, a true tie, and printf settles it on the even digit, 2.2.
    EXPECT_EQ(strf("%s: %.1f%%", std::string("x"), 2.25), "x: 2.2%");
    EXPECT_EQ(strf("100%% listo"), "100% listo");
    // Too large for the 32-bit int that a bare %d reads, so the argument's real width must reach
    // printf.
    EXPECT_EQ(strf("%d", 9'000'000'000LL), "9000000000");
}

// A format that does not match its arguments comes back unfilled instead of printf reading a
// number as text or past the last argument.
TEST(Format, AFormatThatDoesNotMatchItsArgumentsIsLeftUnfilled) {
    // One mismatch returns the whole format, even the parts that had a fitting argument. The last
    // two rows do match, guarding against a check that is too strict.
    const struct {
        std::string got, want;
    } cases[] = {
        {strf("%s casas", 5), "%s casas"},                     // a number for text
        {strf("%d casas", std::string("cinco")), "%d casas"},  // text for a number
        {strf("%d de %d", 1), "%d de %d"},                     // one argument short
        {strf("%d", 1, 2), "%d"},                              // one too many
        {strf("%.1f kW", 3), "%.1f kW"},                       // a whole number for a real
        {strf("40 % %d", 2), "40 % %d"},                       // no valid format at all
        {strf("%s y %d", "uno", 2), "uno y 2"},                // literal text is text
        {strf("%c%d", 'x', true), "x1"},                       // chars and flags are whole
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}
