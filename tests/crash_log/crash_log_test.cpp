// The session log itself: files, line format, headers, trimming, status and problem lines.
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <regex>
#include <thread>

#include "core/tr.h"
#include "log_fixture.h"

using namespace tevra;
using namespace tevra::test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(LogTest, StartsAFreshLogAndKeepsThePreviousOne) {
    previous_run("closed", {"old line"});
    {
        // Opening moves the old session file to session_prev.log and starts a new one. The log's
        // destructor, at the end of this scope, writes the closing line and sets the mark to
        // closed.
        auto log = open();
        EXPECT_EQ(mark(), "running");
        EXPECT_EQ(read_file(logs("session_prev.log")).value_or(""), "old line\n");
        EXPECT_EQ(session().size(), 2u);  // the two header lines only
    }
    EXPECT_EQ(mark(), "closed");
    EXPECT_EQ(texts().back(), "Cierre normal");
}

TEST_F(LogTest, LinesCarryLocalTimeAndSessionSeconds) {
    auto log = open();
    // From 22:13:20 this leads to 22:13:32.54. The clock time drops the fraction, while the
    // session seconds keep one decimal, giving +12.5s.
    clock.advance(12.54);
    log->add("Compra #12 casita (8,9) giro 0 building");
    EXPECT_EQ(session().back(), "22:13:32 +12.5s Compra #12 casita (8,9) giro 0 building");
    // Line breaks inside a text become " | ", empty pieces vanish and the ends are trimmed, so one
    // call gives one line in the file.
    log->add("  varias\nlíneas\r\n\n  ");
    EXPECT_EQ(texts().back(), "varias | líneas");
}

TEST_F(LogTest, SessionSecondsIgnoreTheDeviceClockBeingSet) {
    auto log = open();
    clock.advance(5.0);
    // The wall time goes from 22:13:25 to 21:13:25, but the session seconds stay at 5.0 because
    // they don't come from the difference of two wall times.
    clock.set(clock.unix_now() - 3600.0);  // the player sets the device's time back an hour
    log->add("Compra #3 casita (8,9) giro 0 building");
    EXPECT_EQ(session().back(), "21:13:25 +5.0s Compra #3 casita (8,9) giro 0 building");
}

TEST_F(LogTest, LinesStayInSpanishWhateverTheLanguage) {
    ASSERT_EQ(set_locale("en"), "en");
    {
        auto log = open();
        log->paused();
        log->update(CrashLog::STATUS_EVERY);
        log->event_started("fiesta");
        // The same figures appear in the player's language here and in Spanish in the file, so
        // stats_line and the status line can't share one ready-made text.
        EXPECT_EQ(log->stats_line(),
                  "0 FPS · memory ? · video 0 MB · objects 0 · nodes 0 · draw calls 0 · "
                  "triangles 0");
    }
    // Spanish returns after the log is destroyed, so the closing line too is written while English
    // is set.
    set_locale("es");
    const auto t = texts();
    EXPECT_THAT(std::vector<std::string>(t.begin() + 1, t.end()),
                ElementsAre("Pantalla (1280, 720) · memoria ?", "En segundo plano",
                            "Estado: 0 FPS · memoria ? · vídeo 0 MB · objetos 0 · nodos 0 · "
                            "dibujos 0 · triángulos 0",
                            "Evento fiesta", "Cierre normal"));
}

TEST_F(LogTest, HeaderLinesDescribeTheDevice) {
    auto log = open();
    // A fact that is not known shows as a question mark, so the number and order of header parts
    // stay the same.
    const auto t = texts();
    EXPECT_EQ(t[0], "Tevra ? · ? (desktop) · Linux 6.1 · Portátil · llvmpipe");
    EXPECT_EQ(t[1], "Pantalla (1280, 720) · memoria ?");
}

TEST_F(LogTest, HeaderTakesVersionRuntimeAndDeviceMemory) {
    info.gpu_name = "";
    platform = std::make_unique<StaticPlatform>(root.string(), info);
    CrashLog::Options o;
    o.version = "1.4.2";
    o.runtime = "SDL 2.26.5";
    o.facts = [] {
        // The figures are bytes, shifted from megabytes. 2048 needs the LL suffix, since 2048 <<
        // 20 is 2^31 and does not fit an int; 512 << 20 does.
        return RunFacts{.memory_available = 512 << 20, .memory_physical = 2048LL << 20};
    };
    CrashLog log(*platform, clock, o);
    const auto t = texts();
    EXPECT_EQ(t[0], "Tevra 1.4.2 · SDL 2.26.5 (desktop) · Linux 6.1 · Portátil · ?");
    EXPECT_EQ(t[1], "Pantalla (1280, 720) · memoria libre 512 de 2048 MB");
}

TEST_F(LogTest, TheLineAfterMaxLinesTrimsToHalf) {
    auto log = open();
    // Two header lines are already written.
    for (int i = 3; i <= CrashLog::MAX_LINES; ++i) log->add("línea " + std::to_string(i));
    EXPECT_EQ(session().size(), 4000u);
    // This line passes the limit of 4000, and the newest 2000 are kept: 4001 - 2000 + 1 = 2002 is
    // the first left.
    log->add("línea 4001");
    auto lines = texts();
    ASSERT_EQ(lines.size(), 2000u);
    EXPECT_EQ(lines.front(), "línea 2002");
    EXPECT_EQ(lines.back(), "línea 4001");
    // The rewritten file must end in a line break, or the next line added would join the last one.
    EXPECT_EQ(read_file(logs("session.log"))->back(), '\n');
    // The next trim comes when the count passes 4000 again.
    for (int i = 4002; i <= 6001; ++i) log->add("línea " + std::to_string(i));
    // The 2000 lines left by the trim and these 2000 make exactly 4000, which is still allowed.
    EXPECT_EQ(session().size(), 4000u);
    log->add("línea 6002");
    lines = texts();
    ASSERT_EQ(lines.size(), 2000u);
    EXPECT_EQ(lines.front(), "línea 4003");
    EXPECT_EQ(lines.back(), "línea 6002");
}

TEST_F(LogTest, StatusLineEveryTenSecondsOfFrameTime) {
    auto log = open();
    log->set_facts([] {
        return RunFacts{.video_bytes = 96LL << 20,
                        .objects = 42,
                        .nodes = 310,
                        .draw_calls = 77,
                        .triangles = 123456};
    });
    // Counts by prefix in the file itself; each match adds one.
    const auto status_lines = [&] {
        int n = 0;
        for (const auto& t : texts()) n += t.starts_with("Estado: ");
        return n;
    };
    // Ninety-nine steps of 0.1 make 9.9 seconds, just short of ten. The next step is 0.11, so that
    // the sum passes ten clearly whatever the rounding of the additions.
    for (int i = 0; i < 99; ++i) log->update(0.1);
    EXPECT_EQ(status_lines(), 0);
    log->update(0.11);
    EXPECT_EQ(status_lines(), 1);
    EXPECT_EQ(texts().back(),
              "Estado: 0 FPS · memoria ? · vídeo 96 MB · objetos 42 · nodos 310 · dibujos 77 · "
              "triángulos 123456");
    // A long stall (the app was suspended) gives one line, not a burst.
    log->update(95.0);
    EXPECT_EQ(status_lines(), 2);
    // The excess of the stall is not carried over. Had the 5 seconds beyond the last full ten been
    // kept, these 9 would bring another line.
    log->update(9.0);
    EXPECT_EQ(status_lines(), 2);
}

TEST_F(LogTest, ProblemsFromAnyThreadAreWrittenAtTheEndOfTheFrame) {
    auto log = open();
    // The worker is joined before the next problem is reported, which fixes the order of the two
    // lines.
    std::thread worker([&] { log->warning("textura sin mipmaps"); });
    worker.join();
    log->problem(true, "GL_OUT_OF_MEMORY", "  #0 draw()\n#1 frame()\n");
    // Both problems are held in memory until update, so the file still has just its two header
    // lines.
    EXPECT_EQ(session().size(), 2u);
    log->update(0.016);
    const auto t = texts();
    ASSERT_EQ(t.size(), 4u);
    // The warning names the place it was called from, file and function, without the caller
    // passing it.
    EXPECT_THAT(t[2], HasSubstr("AVISO textura sin mipmaps (" __FILE__ ":"));
    EXPECT_THAT(t[2], HasSubstr("ProblemsFromAnyThread"));
    // The stack is folded into the same line: its rows are trimmed and joined with a bar.
    EXPECT_EQ(t[3], "ERROR GL_OUT_OF_MEMORY (#0 draw() | #1 frame())");
}

TEST_F(LogTest, LifecycleLinesAndMarks) {
    auto log = open();
    log->paused();
    EXPECT_EQ(mark(), "paused");
    log->resumed();
    EXPECT_EQ(mark(), "running");
    log->low_memory();
    log->scene_changed("");
    log->scene_changed("city");
    log->event_started("terremoto");
    // The mark turns to closed as soon as closing is requested, while the log is still open. The
    // closing line comes later, from the destructor, and appears once.
    log->close_requested();
    EXPECT_EQ(mark(), "closed");
    log.reset();
    const auto t = texts();
    EXPECT_THAT(std::vector<std::string>(t.begin() + 2, t.end()),
                ElementsAre("En segundo plano", "De vuelta", "AVISO el sistema pide memoria (?)",
                            "Escena ?", "Escena city", "Evento terremoto", "Cierre normal"));
}

TEST_F(LogTest, CurrentReportQuotesTheStatusAndTheEndOfThisSession) {
    auto log = open();
    for (int i = 1; i <= 200; ++i) log->add("paso " + std::to_string(i));
    const std::string r = log->current_report();
    const auto lines = log_text::lines_of(r);
    EXPECT_TRUE(
        r.starts_with("Tevra: registro de la sesión actual\n" + log->stats_line() + "\n\n"));
    // The blank line after the status is not counted by lines_of, leaving the title, the status
    // and TAIL quoted lines. With TAIL at 120, the quote of 200 steps starts at 200 - 120 + 1 =
    // 81.
    ASSERT_EQ(lines.size(), 2u + CrashLog::TAIL);
    EXPECT_EQ(LogTest::text_of(lines[2]), "paso 81");
    EXPECT_EQ(LogTest::text_of(lines.back()), "paso 200");
}

TEST_F(LogTest, AnUnwritableDirectoryLeavesTheGameUnaffected) {
    // A file where the logs directory should be: nothing can be created under it.
    write_file_atomic((root / "logs").string(), "");
    auto log = open();
    log->add("nada");
    log->update(20.0);
    // With no file to write to, add and update do nothing visible and the line count stays at
    // zero.
    EXPECT_EQ(log->lines(), 0);
    EXPECT_EQ(log->report(), "");
}

TEST_F(LogTest, TempFilesOfKilledRunsAreClearedAtStart) {
    // Runs killed while they rewrite the mark leave its temporary files behind.
    std::mt19937 pick(6);
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child rewrites the mark without pause until it is killed and never returns into
            // the test runner. The kill comes after 2 to 20 milliseconds, so over 40 rounds some
            // can fall between the creation of a temporary file and its rename.
            auto log = open();
            for (;;) {
                log->paused();
                log->resumed();
            }
        }
        ::usleep(std::uniform_int_distribution<unsigned>(2000, 20000)(pick));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    // And one a writer of our own left, as a kill between its creation and its rename would.
    write_file_atomic(logs("keep.txt"), "x");
    std::FILE* f = std::fopen(logs("running.tmp-a1B2c3").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);

    auto log = open();
    for (const auto& e : std::filesystem::directory_iterator(root / "logs"))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    // The clearing goes by the temporary name and leaves other files in the directory alone.
    EXPECT_TRUE(file_exists(logs("keep.txt")));
    EXPECT_EQ(mark(), "running");
}
