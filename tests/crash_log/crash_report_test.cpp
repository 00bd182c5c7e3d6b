// Crash detection across runs: which marks give a report, what the report holds, and a real
// process killed in the foreground.
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>

#include <stdexcept>

#include "log_fixture.h"

using namespace tevra;
using namespace tevra::test;
using ::testing::HasSubstr;

namespace {

// Builds n lines in the log's own format, numbered from 1, so a test can tell from the number
// where a quote begins.
std::vector<std::string> numbered(int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.push_back("10:00:00 +1.0s paso " + std::to_string(i));
    return out;
}

}  // namespace

struct MarkCase {
    const char* mark;
    bool crashed;
};

// Joins the log fixture with a mark as parameter, so each mark runs in a fresh directory.
class MarkTest : public LogTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarkTest, OnlyARunThatDiedInTheForegroundGivesAReport) {
    // The mark is what decides: the log left behind is the same in each case. A crash must show in
    // three places, the report text, its path and one crash_ file.
    previous_run(GetParam().mark, numbered(3));
    auto log = open();
    EXPECT_EQ(!log->report().empty(), GetParam().crashed);
    EXPECT_EQ(!log->report_path().empty(), GetParam().crashed);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(root / "logs"))
        files += e.path().filename().string().starts_with("crash_");
    EXPECT_EQ(files, GetParam().crashed ? 1 : 0);
}

// A mark that is neither paused nor closed but holds an unknown word, such as runningX, still
// counts as a crash.
INSTANTIATE_TEST_SUITE_P(Marks, MarkTest,
                         ::testing::Values(MarkCase{"running", true}, MarkCase{"paused", false},
                                           MarkCase{"closed", false}, MarkCase{"", false},
                                           MarkCase{"runningX", true}));

TEST_F(LogTest, ReportQuotesTheEndOfThePreviousLog) {
    previous_run("running", numbered(150));
    auto log = open();
    const std::string& r = log->report();
    const auto lines = log_text::lines_of(r);
    // Two opening lines and a heading precede the quote; lines_of skips the blank line between
    // them. Of 150 lines the last 120 are quoted, so the first is 150 - 120 + 1 = 31.
    ASSERT_EQ(lines.size(), 3u + CrashLog::TAIL);
    EXPECT_EQ(lines[0], "Tevra: informe de cierre inesperado");
    EXPECT_EQ(lines[1], "Ahora: 2023-11-14T22:13:20 · Portátil · llvmpipe");
    EXPECT_TRUE(r.starts_with(lines[0] + "\n" + lines[1] + "\n\nFinal del registro anterior:\n"));
    EXPECT_EQ(lines[3], "10:00:00 +1.0s paso 31");
    EXPECT_EQ(lines.back(), "10:00:00 +1.0s paso 150");

    // The file is named after the moment of the new start, with hyphens for the colons of the
    // time.
    EXPECT_EQ(log->report_path(), logs("crash_2023-11-14T22-13-20.txt"));
    EXPECT_EQ(read_file(log->report_path()).value_or(""), r + "\n");
    EXPECT_EQ(texts().back(), "Informe del cierre anterior en " + log->report_path());

    // Dismissing clears the report held in memory; the file stays on disk.
    log->dismiss_report();
    EXPECT_EQ(log->report(), "");
    EXPECT_TRUE(file_exists(logs("crash_2023-11-14T22-13-20.txt")));
}

TEST_F(LogTest, ShortPreviousLogIsQuotedWhole) {
    previous_run("running", numbered(5));
    auto log = open();
    EXPECT_TRUE(log->report().ends_with("Final del registro anterior:\n" +
                                        log_text::join_last(numbered(5), 5)));
}

TEST_F(LogTest, MissingPreviousLogReadsSinRegistro) {
    // Writes the mark by hand, because previous_run would also leave a session.log.
    make_dirs((root / "logs").string());
    write_file_atomic(logs("running"), "running");
    auto log = open();
    EXPECT_TRUE(log->report().ends_with("Final del registro anterior:\n(sin registro)"));
}

TEST_F(LogTest, WebBuildsKeepNoMarkAndMakeNoReport) {
    previous_run("running", numbered(3));
    {
        auto log = open(PlatformKind::web);
        EXPECT_FALSE(log->tracking());
        EXPECT_EQ(log->report(), "");
        // The mark left by the earlier run is removed at start, and paused below must not bring it
        // back.
        EXPECT_EQ(mark(), "<none>");
        log->paused();
        EXPECT_EQ(mark(), "<none>");
        EXPECT_EQ(texts()[0], "Tevra ? · ? (web) · Linux 6.1 · Portátil · llvmpipe");
    }
    EXPECT_EQ(mark(), "<none>");
    EXPECT_EQ(texts().back(), "Cierre normal");
}

TEST_F(LogTest, AnEscapingExceptionIsNotANormalExit) {
    try {
        // The exception destroys this log while the stack unwinds. Its destructor must tell that
        // from a normal exit and leave the mark at running, or the next start would find no crash.
        auto log = open();
        log->add("antes de la excepción");
        throw std::runtime_error("fallo");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(mark(), "running");
    EXPECT_EQ(texts().back(), "antes de la excepción");
    auto log = open();
    EXPECT_THAT(log->report(), HasSubstr("antes de la excepción"));
}

TEST_F(LogTest, AProcessKilledWhileRunningLeavesAReportForTheNextStart) {
    // The pipe lets the child say that its lines are written; without it the kill could come
    // before the log exists.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The directory name was made before the fork, so parent and child use the same files
        // although their process ids differ.
        auto log = open();
        log->add("Confirmar casita en (30,36) giro 0");
        log->add("último paso antes del golpe");
        (void)!::write(ready[1], "k", 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    // Blocks until the child is ready. The parent has closed its own writing end, so a child that
    // dies early makes this return 0 instead of waiting for ever.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(mark(), "running");

    clock.advance(60.0);
    auto log = open();
    ASSERT_FALSE(log->report().empty());
    const auto lines = log_text::lines_of(log->report());
    // SIGKILL runs no destructor, so the child's last step is the end of the quote and no closing
    // line follows it.
    EXPECT_EQ(LogTest::text_of(lines.back()), "último paso antes del golpe");
    EXPECT_EQ(LogTest::text_of(lines[lines.size() - 2]), "Confirmar casita en (30,36) giro 0");
    EXPECT_THAT(read_file(logs("session_prev.log")).value_or(""), HasSubstr("Tevra ?"));
}
