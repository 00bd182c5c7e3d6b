// The whole game program, run as on a machine without a display: it founds the starting town,
// saves it, and saves and exits cleanly when told to stop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "core/fs.h"
#include "support/locked_disk.h"
#include "support/temp_dir.h"

using namespace tevra;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// The game as a child process, headless, with its data under `xdg`; killed if left running.
class GameProcess {
  public:
    // `setup` runs in the child before the game starts; its error output goes to `err` when
    // one is named.
    explicit GameProcess(const std::string& xdg, const std::function<bool()>& setup = {},
                         const std::string& err = "") {
        pid_ = ::fork();
        if (pid_ == 0) {
            if (setup && !setup()) ::_exit(126);
            if (!err.empty()) {
                const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                ::dup2(fd, STDERR_FILENO);
            }
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            ::setenv("ALSOFT_DRIVERS", "null", 1);
            ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::execl(TEVRA_BIN, TEVRA_BIN, static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~GameProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    void signal(int sig) { ::kill(pid_, sig); }
    // Exit status, or -1 when it did not end in time (or died from a signal).
    int wait_exit(double secs) {
        const auto end = Clock::now() + std::chrono::duration<double>(secs);
        while (Clock::now() < end) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }
    bool running() { return ::waitpid(pid_, nullptr, WNOHANG) == 0; }

  private:
    pid_t pid_ = -1;
};

std::optional<Json> read_save(const std::string& path) {
    const auto text = read_file(path);
    if (!text) return std::nullopt;
    Json j = Json::parse(*text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    return j;
}

void expect_starting_town(const Json& save) {
    EXPECT_EQ(save.value("version", 0), 2);
    EXPECT_EQ(save.value("coins", 0), 2500);
    EXPECT_EQ(save.value("lux", 0), 10);
    EXPECT_EQ(save.value("next_uid", 0), 5);
    ASSERT_TRUE(save.contains("buildings") && save["buildings"].is_array());
    EXPECT_EQ(save["buildings"].size(), 4u);
    EXPECT_EQ(save.value("roads", Json::array()).size(), 23u);
    EXPECT_EQ(save.value("chunks", Json::array()).size(), 4u);
    int houses = 0;
    for (const Json& b : save["buildings"])
        if (b.value("id", "") == "casita") {
            ++houses;
            EXPECT_EQ(b.value("contract", -1), 0) << "the first house starts on its first contract";
        }
    EXPECT_EQ(houses, 1);
}

}  // namespace

TEST(GameProgram, HeadlessRunSavesTheStartingTownAndStopsCleanlyOnSigterm) {
    tevra::testing::TempDir xdg("app-run");
    const std::string save = xdg.file("tevra/tevra.json");
    GameProcess game(xdg.path());

    // The town saves on its own a few seconds after founding; the wide margin is for a
    // loaded machine, not a speed goal.
    const auto end = Clock::now() + std::chrono::seconds(30);
    std::optional<Json> first;
    while (!first && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        first = read_save(save);
    }
    ASSERT_TRUE(first) << "no save within 30 s";
    expect_starting_town(*first);
    ASSERT_TRUE(game.running());

    game.signal(SIGTERM);
    EXPECT_EQ(game.wait_exit(5.0), 0);
    const auto last = read_save(save);
    ASSERT_TRUE(last);
    expect_starting_town(*last);
}

TEST(GameProgram, QuitSignalSavesAChangeThatWasNotSavedYet) {
    // Stopped before the first timed save, the new town must still reach the disk.
    for (int sig : {SIGTERM, SIGINT}) {
        tevra::testing::TempDir xdg("app-quit");
        GameProcess game(xdg.path());
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        game.signal(sig);
        EXPECT_EQ(game.wait_exit(5.0), 0) << sig;
        const auto save = read_save(xdg.file("tevra/tevra.json"));
        ASSERT_TRUE(save) << sig;
        expect_starting_town(*save);
    }
}

TEST(GameProgram, AHeadlessRunThatCannotSaveSaysWhyAndExitsWithAFailure) {
    const struct {
        const char* what;
        bool mounts;
        const char* reason;
    } cases[] = {{"unwritable folder", false, "no hay permiso"},
                 {"full disk", true, "el disco está lleno"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tevra::testing::TempDir xdg("app-unsaved");
        const std::string data = xdg.file("tevra");
        ASSERT_TRUE(make_dirs(data));
        const std::string err = xdg.file("stderr.txt");
        GameProcess game(
            xdg.path(),
            [&] {
                using namespace tevra::testing;
                if (!c.mounts) return ::chmod(data.c_str(), 0500) == 0 && obey_file_permissions();
                return private_mounts() && mount_small_tmpfs(data, 64 * 1024) && fill_up(data);
            },
            err);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        game.signal(SIGTERM);
        const int status = game.wait_exit(10.0);
        if (status == 126) {
            std::printf("[  SKIPPED ] %s: cannot be set up here\n", c.what);
            continue;
        }
        EXPECT_EQ(status, 1);
        const std::string said = read_file(err).value_or("");
        EXPECT_NE(said.find("se sale sin guardar"), std::string::npos) << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    }
}
