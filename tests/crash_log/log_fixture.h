/*
 * Gives each log test its own directory, device description and clock, and reads back what the log
 * wrote. A test may first call previous_run to leave the files of an earlier run, then calls open,
 * which builds the platform and the log on that directory. The helpers read the files from disk
 * each time, so they show what has really been written. The directory is removed when the test
 * ends.
 */
#pragma once
// A temporary data directory, a manual clock on UTC and helpers to read the session files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/fs.h"
#include "core/platform.h"
#include "crash_log/crash_log.h"
#include "crash_log/log_text.h"

namespace tevra::test {

class LogTest : public ::testing::Test {
  protected:
    // The time zone is set to UTC because log lines carry local time, which would otherwise change
    // with the machine.
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        static int serial = 0;
        // The process id keeps parallel test runs apart, and the serial number keeps apart the
        // tests within one process.
        root = std::filesystem::temp_directory_path() /
               ("tevra-log-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(root);
        info.os_name = "Linux";
        info.os_version = "6.1";
        info.device_model = "Portátil";
        info.gpu_name = "llvmpipe";
        info.screen_w = 1280;
        info.screen_h = 720;
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::unique_ptr<CrashLog> open(PlatformKind kind = PlatformKind::desktop) {
        info.kind = kind;
        platform = std::make_unique<StaticPlatform>(root.string(), info);
        return std::make_unique<CrashLog>(*platform, clock);
    }
    std::string logs(const std::string& name) const { return (root / "logs" / name).string(); }
    std::string mark() const { return read_file(logs("running")).value_or("<none>"); }
    std::vector<std::string> session() const {
        return log_text::lines_of(read_file(logs("session.log")).value_or(""));
    }
    // The text of a log line after its time stamps.
    static std::string text_of(const std::string& line) {
        // The clock time, a space and the plus sign fill the first 10 characters. Searching from
        // there finds the s that ends the session seconds, and the text begins two characters
        // later.
        const auto s = line.find("s ", 10);
        return s == std::string::npos ? line : line.substr(s + 2);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& l : session()) out.push_back(text_of(l));
        return out;
    }
    // Leaves the files a previous run would have left.
    void previous_run(const std::string& mark_word, const std::vector<std::string>& lines) {
        make_dirs((root / "logs").string());
        std::string log;
        for (const auto& l : lines) log += l + "\n";
        write_file_atomic(logs("session.log"), log);
        write_file_atomic(logs("running"), mark_word);
    }

    std::filesystem::path root;
    PlatformInfo info;
    ManualClock clock{1'700'000'000.0};  // 2023-11-14 22:13:20 UTC
    std::unique_ptr<StaticPlatform> platform;
};

}  // namespace tevra::test
