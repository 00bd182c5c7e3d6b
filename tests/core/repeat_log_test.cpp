// A failure that keeps repeating is written once, then at most once a minute with its count.
#include "core/repeat_log.h"

#include <gtest/gtest.h>

namespace tevra {
namespace {

TEST(RepeatLog, FirstLineThenOneCountedLineAMinute) {
    RepeatLog r;
    const std::string line = "Partida: no se pudo guardar x: el disco está lleno";
    EXPECT_EQ(r.note(line, 0.0), line);
    EXPECT_EQ(r.note(line, 10.0), "");
    EXPECT_EQ(r.note(line, 59.9), "");
    EXPECT_EQ(r.note(line, 60.0), line + " (repetido 3 veces)");
    EXPECT_EQ(r.note(line, 100.0), "");
    EXPECT_EQ(r.note(line, 125.0), line + " (repetido 5 veces)");
    // Another failure keeps its own count.
    EXPECT_EQ(r.note("otra", 126.0), "otra");
    EXPECT_EQ(r.note("otra", 200.0), "otra (repetido 1 vez)");
    // When the failure stops, what was held back is written; then it starts afresh.
    EXPECT_EQ(r.note(line, 130.0), "");
    EXPECT_EQ(r.end(line), line + " (repetido 6 veces)");
    EXPECT_EQ(r.end(line), "");
    EXPECT_EQ(r.note(line, 131.0), line);
    EXPECT_EQ(r.end(line), "");
    EXPECT_EQ(r.note("otra", 201.0), "");
    EXPECT_EQ(r.end_all(), std::vector<std::string>{"otra (repetido 2 veces)"});
}

TEST(RepeatLog, AThousandRetriesInAnHourWriteAtMostSixtyOneLines) {
    RepeatLog r;
    int written = 0;
    for (int i = 0; i < 1000; ++i)
        if (!r.note("fallo", i * 3.6).empty()) ++written;
    EXPECT_LE(written, 61);
    EXPECT_GE(written, 59);
}

}  // namespace
}  // namespace tevra
