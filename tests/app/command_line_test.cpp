// Every program answers --help and --version and exits at once: no town founded, no file or
// folder written, in the data directory or where it runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/version.h"
#include "support/temp_dir.h"

using namespace tevra;

namespace {

struct Finished {
    int status = -1;  // exit status; -1 when killed or not started
    std::string out;
};

// Runs `bin arg` in `dir` with its data under `dir/data`, headless and silent.
Finished run_program(const std::string& bin, const std::string& arg, const std::string& dir) {
    int pipe_fd[2];
    // Without a pipe the default status of -1 goes back, which no test here accepts.
    if (::pipe(pipe_fd) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe_fd[0]);
        ::dup2(pipe_fd[1], STDOUT_FILENO);
        // Errors are discarded, so out holds standard output alone and the version text can be
        // compared exactly.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        ::setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
        ::execl(bin.c_str(), bin.c_str(), arg.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipe_fd[1]);
    // The parent's write end has to be closed by now, or the read loop below would wait forever
    // for an end of file.
    Finished r;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(pipe_fd[0], buf, sizeof buf)) > 0) r.out.append(buf, static_cast<size_t>(n));
    ::close(pipe_fd[0]);
    // Waiting comes after the pipe is drained: a child blocked on a full pipe would never exit.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal gives -1, a failed chdir 126 and a failed exec 127, so none of
    // them passes for the 0 or 2 expected below.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Even an empty folder counts as an entry, so a program that merely creates its data directory is
// caught.
bool empty_dir(const std::string& dir) {
    return std::filesystem::is_empty(dir);
}

struct Program {
    const char* name;
    const char* bin;
};

const Program PROGRAMS[] = {
    {"tevra", TEVRA_BIN},
    {"tevra-cloud", TEVRA_CLOUD_BIN},
    {"tevra-sfxgen", TEVRA_SFXGEN_BIN},
    {"tevra-pictures", TEVRA_PICTURES_BIN},
    {"tevra-icongen", TEVRA_ICONGEN_BIN},
};

}  // namespace

TEST(CommandLine, HelpAndVersionPrintAndExitWithoutWritingAnything) {
    for (const Program& p : PROGRAMS) {
        // A std::string, so that the comparison with "--version" below is by text and not by
        // pointer.
        for (const std::string arg : {"--help", "-h", "--version"}) {
            SCOPED_TRACE(std::string(p.name) + " " + arg);
            // A new directory for each run, so files left by one program cannot fail the next.
            tevra::testing::TempDir dir("cli");
            const Finished r = run_program(p.bin, arg, dir.path());
            EXPECT_EQ(r.status, 0);
            // The version must match in full, while help need only begin with the usage line:
            // rfind from position 0 can match nowhere else.
            if (arg == "--version")
                EXPECT_EQ(r.out, std::string(p.name) + " " + VERSION + "\n");
            else
                EXPECT_EQ(r.out.rfind("Usage: " + std::string(p.name) + " ", 0), 0u) << r.out;
            EXPECT_TRUE(empty_dir(dir.path())) << "the program wrote files";
        }
    }
}

TEST(CommandLine, GameRefusesAnUnknownOptionWithoutFoundingATown) {
    tevra::testing::TempDir dir("cli-bad");
    const Finished r = run_program(TEVRA_BIN, "--fullscreen", dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(empty_dir(dir.path()));
}
