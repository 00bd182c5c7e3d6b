// Saves that cannot be written: a full disk, a read-only file system and a folder without
// write permission. Each runs in a child process that sets its place up (mounts stay private
// to it) and reports back what went wrong.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "support/game_fixture.h"
#include "support/locked_disk.h"

namespace tevra::testing {
namespace {

using SaveFailure = GameTest;

enum class Place { FullDisk, ReadOnly, NoPermission };

// want is the problem the game must report; reason is the text looked for in both its message and
// its log.
struct Case {
    Place place;
    SaveProblem want;
    const char* reason;
};

// Sets up the place over `dir` after `g` wrote its first save there; "" when done.
std::string lock(Place p, const std::string& dir) {
    switch (p) {
        case Place::FullDisk:
            return fill_up(dir) ? "" : "could not fill the disk";
        case Place::ReadOnly:
            return remount_read_only(dir, true) ? "" : "could not remount read-only";
        case Place::NoPermission:
            // 0500 keeps the folder readable but closes it to new files. A process with the
            // capability to override modes could write anyway, so that is given up next.
            if (::chmod(dir.c_str(), 0500) != 0) return "chmod";
            return obey_file_permissions() ? "" : "could not drop the capabilities";
    }
    return "?";
}

std::string unlock(Place p, const std::string& dir) {
    switch (p) {
        case Place::FullDisk:
            return ::unlink((dir + "/filler").c_str()) == 0 ? "" : "could not free space";
        case Place::ReadOnly:
            return remount_read_only(dir, false) ? "" : "could not remount read-write";
        case Place::NoPermission:
            // Changing the mode takes ownership of the folder, not write permission in it, so this
            // works from inside the locked place.
            return ::chmod(dir.c_str(), 0700) == 0 ? "" : "could not chmod back";
    }
    return "?";
}

std::vector<std::string> failure_lines(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const auto& l : log)
        if (l.find("no se pudo guardar") != std::string::npos) out.push_back(l);
    return out;
}

TEST_F(SaveFailure, TheReasonIsKeptTheOldFileStaysAndRetriesBackOffUntilASaveSucceeds) {
    const Case cases[] = {
        {Place::FullDisk, SaveProblem::DiskFull, "el disco está lleno"},
        {Place::ReadOnly, SaveProblem::ReadOnly, "el disco es de solo lectura"},
        {Place::NoPermission, SaveProblem::NoPermission, "no hay permiso"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The child returns a text instead of asserting, because a failed check there would not
        // count in the parent. An empty text is a pass, the skip prefix means that the place could
        // not be set up, and anything else names the step that failed.
        const std::string got = in_child([&]() -> std::string {
            // Filling and remounting need a file system of their own, so these two places get a
            // tmpfs of 256 KiB over the test folder. The permission case needs only a chmod.
            if (c.place != Place::NoPermission) {
                if (!private_mounts() || !mount_small_tmpfs(dir.path(), 256 * 1024))
                    return "skip: no private tmpfs here";
            }
            auto g = make();
            if (!g->save_game()) return "the first save failed";
            const auto before = read_file(dir.file("tevra.json"));
            // Makes the next save differ from the first and take more room. Tiles that were road
            // already add nothing, so the check at the end compares sizes instead of a fixed
            // count.
            for (int x = 0; x < MAP; ++x)
                for (int z = 0; z < 20; ++z) g->roads.insert({x, z});
            g->mark_dirty();
            if (auto e = lock(c.place, dir.path()); !e.empty()) return "skip: " + e;

            if (g->save_game()) return "a save succeeded in a locked place";
            if (g->save_problem() != c.want) return "wrong problem: " + g->save_problem_text();
            if (g->save_problem_text().find(c.reason) == std::string::npos)
                return "reason not told: " + g->save_problem_text();
            if (!g->is_dirty()) return "the change was dropped";
            if (read_file(dir.file("tevra.json")) != before) return "the old save was touched";
            for (const auto& e : std::filesystem::directory_iterator(dir.path()))
                if (e.path().filename().string().find(".tmp-") != std::string::npos)
                    return "a temporary file was left";

            // Retried after 10, 20, 40 s and then every minute; the log says it once, then
            // at most once a minute with the count.
            for (int i = 0; i < 400; ++i) {
                clock.advance(0.5);
                g->update(0.5);
            }
            // 400 steps of 0.5 s make 200 s. With the first failure at second 0, the retries fail
            // at 10, 30, 70, 130 and 190. The first is logged at once, those at 10 and 30 fall
            // within its minute, and the other three give a line each: four lines, the last with 5
            // repeats.
            const auto lines = failure_lines(log);
            if (lines.size() != 4) return "failure lines: " + std::to_string(lines.size());
            if (lines[0].find(c.reason) == std::string::npos) return "no reason: " + lines[0];
            if (lines[3].find("(repetido 5 veces)") == std::string::npos)
                return "last line: " + lines[3];
            if (g->save_problem() != c.want) return "the problem was forgotten";

            if (auto e = unlock(c.place, dir.path()); !e.empty()) return e;
            // The longest wait between tries is a minute and 122 steps are 61 s, so a retry must
            // fall inside the loop.
            for (int i = 0; i < 122 && g->is_dirty(); ++i) {
                clock.advance(0.5);
                g->update(0.5);
            }
            if (g->is_dirty()) return "not saved within a minute of the disk coming back";
            if (g->save_problem() != SaveProblem::None) return "the warning stayed";
            if (!g->save_problem_text().empty()) return "a reason stayed";
            // Loading the file in a second game shows that the change reached the disk, not only
            // that the flag was cleared.
            auto again = make();
            if (again->roads.size() != g->roads.size()) return "the change was not saved";
            return "";
        });
        // Searching backwards from position 0 matches a prefix only. A skipped place moves on to
        // the next one, where GTEST_SKIP would end the whole test.
        if (got.rfind("skip: ", 0) == 0) {
            std::printf("[  SKIPPED ] %s: %s\n", c.reason, got.c_str());
            continue;
        }
        EXPECT_EQ(got, "");
    }
}

// The arguments are errno values. A used-up quota (EDQUOT) and a file over the size limit (EFBIG)
// are reported as a full disk, while EIO has no reason of its own.
TEST_F(SaveFailure, EveryUsualErrorHasItsReason) {
    EXPECT_EQ(save_problem_of(0), SaveProblem::None);
    EXPECT_EQ(save_problem_of(ENOSPC), SaveProblem::DiskFull);
    EXPECT_EQ(save_problem_of(EDQUOT), SaveProblem::DiskFull);
    EXPECT_EQ(save_problem_of(EFBIG), SaveProblem::DiskFull);
    EXPECT_EQ(save_problem_of(EACCES), SaveProblem::NoPermission);
    EXPECT_EQ(save_problem_of(EPERM), SaveProblem::NoPermission);
    EXPECT_EQ(save_problem_of(EROFS), SaveProblem::ReadOnly);
    EXPECT_EQ(save_problem_of(EIO), SaveProblem::Other);
}

}  // namespace
}  // namespace tevra::testing
