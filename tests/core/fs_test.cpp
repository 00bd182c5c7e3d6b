/*
 * Exercises whole-file writes on a real directory: replacing, cleaning up, and failing without
 * harm to what was there.
 */
#include "core/fs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

using namespace tevra;
namespace fs = std::filesystem;

TEST(Files, AtomicWriteReplacesAndLeavesNoTemporaries) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("tevra-fs-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string p = (dir / "a.json").string();
    ASSERT_TRUE(write_file_atomic(p, "one"));
    ASSERT_TRUE(write_file_atomic(p, "two"));
    EXPECT_EQ(read_file(p).value_or(""), "two");
    // A temporary left by either write would be a second entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

TEST(Files, FailedWriteKeepsTheOldFile) {
    const fs::path dir = fs::temp_directory_path() / ("tevra-ro-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The later write aims below a "missing" directory, so it also shows that parent directories
    // are not created on demand.
    const std::string p = (dir / "a.json").string();
    ASSERT_TRUE(write_file_atomic(p, "old"));
    // A write into a directory that does not exist fails without touching anything.
    EXPECT_FALSE(write_file_atomic((dir / "missing" / "a.json").string(), "new"));
    EXPECT_EQ(read_file(p).value_or(""), "old");
    fs::remove_all(dir);
}
