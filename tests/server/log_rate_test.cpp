// The server's log held to a rate, on a manual clock, and the form of its lines.
#include "log_rate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "service_log.h"

using tevra::server::RateLog;

TEST(RateLog, ARepeatedLineIsWrittenOnceThenCountedOnceAMinute) {
    tevra::ManualClock clock;
    std::vector<std::string> out;
    RateLog log([&](const std::string& s) { out.push_back(s); }, clock);
    // Twice a second for 100 seconds.
    for (int i = 0; i < 200; ++i) {
        log("cloud save: database down");
        clock.advance(0.5);
    }
    log("cloud info: database down");
    EXPECT_EQ(out, (std::vector<std::string>{"cloud save: database down",
                                             "cloud save: database down (repetido 120 veces)",
                                             "cloud info: database down"}));
    out.clear();

    // The failure stops: its last repeats are told when their minute is over, then nothing.
    log.flush();
    EXPECT_TRUE(out.empty());
    clock.advance(20);
    log.flush();
    EXPECT_EQ(out, (std::vector<std::string>{"cloud save: database down (repetido 79 veces)"}));
    clock.advance(60);
    log.flush();
    clock.advance(60);
    log.flush();
    EXPECT_EQ(out.size(), 1u);
    // After a quiet minute the same failure is news again.
    log("cloud save: database down");
    EXPECT_EQ(out.back(), "cloud save: database down");
}

// A line seen once, then again after its minute with nothing in between, is plain news; past
// 256 kinds of line a new one is written every time, uncounted, so memory stays bounded.
TEST(RateLog, AQuietLineIsNewsAgainAndNewKindsPastTheLimitGoUncounted) {
    tevra::ManualClock clock;
    std::vector<std::string> out;
    RateLog log([&](const std::string& s) { out.push_back(s); }, clock);
    log("a");
    clock.advance(61);
    log("a");
    EXPECT_EQ(out, (std::vector<std::string>{"a", "a"}));
    out.clear();
    for (int i = 1; i < 256; ++i) log("kind " + std::to_string(i));
    log("one too many");
    log("one too many");
    log("kind 1");
    EXPECT_EQ(out.size(), 257u);
    EXPECT_EQ(out[255], "one too many");
    EXPECT_EQ(out[256], "one too many");
}

TEST(ServiceLog, EachEventIsOneLineStampedForATerminalOrLevelledForTheJournal) {
    using tevra::server::log_text;
    using tevra::server::LogFormat;
    using tevra::server::LogLevel;
    // 2027-01-04 05:06:07 UTC
    const std::time_t t = 1799039167;
    EXPECT_EQ(log_text(LogFormat::plain, LogLevel::error, "db down", t),
              "2027-01-04 05:06:07 db down\n");
    EXPECT_EQ(log_text(LogFormat::journal, LogLevel::error, "db down", t), "<3>db down\n");
    EXPECT_EQ(log_text(LogFormat::journal, LogLevel::info, "serving", t), "<6>serving\n");
    // A database's message of several lines stays one event.
    EXPECT_EQ(log_text(LogFormat::journal, LogLevel::error, "ERROR: x\nDETAIL: y\r\n", t),
              "<3>ERROR: x DETAIL: y  \n");
}
