#pragma once
// Places where writes fail as on a real machine, for a forked child to work in: a tiny tmpfs
// that fills up, a tmpfs remounted read-only, and a folder without write permission. Mounting
// needs a private mount namespace (a user namespace when not root); the permission check needs
// the file-access capabilities dropped, since root would write anyway. Each helper changes the
// calling process only, so call them in a child.
#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>

namespace tevra::testing {

namespace detail {
inline bool write_proc(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}
}  // namespace detail

// A mount namespace of this process's own, so its mounts vanish with it. False when the
// machine allows none (then skip the test).
inline bool private_mounts() {
    if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNS) != 0) return false;
    } else {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        detail::write_proc("/proc/self/setgroups", "deny");
        if (!detail::write_proc("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !detail::write_proc("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A tmpfs of `bytes` over `dir` (inside private_mounts).
inline bool mount_small_tmpfs(const std::string& dir, std::size_t bytes) {
    const std::string opts = "size=" + std::to_string(bytes) + ",mode=0755";
    return ::mount("tevra-test", dir.c_str(), "tmpfs", 0, opts.c_str()) == 0;
}

inline bool remount_read_only(const std::string& dir, bool read_only) {
    const unsigned long flags = MS_REMOUNT | (read_only ? MS_RDONLY : 0);
    return ::mount(nullptr, dir.c_str(), nullptr, flags, nullptr) == 0;
}

// Fills the file system holding `dir` until a write fails for want of space; true when it did.
inline bool fill_up(const std::string& dir) {
    const std::string path = dir + "/filler";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    char block[4096] = {};
    int err = 0;
    for (;;) {
        if (::write(fd, block, sizeof block) < 0) {
            err = errno;
            break;
        }
    }
    // Then byte by byte, so not even a small file fits.
    while (::write(fd, block, 1) == 1) {
    }
    ::close(fd);
    return err == ENOSPC;
}

// Root without the capabilities that let it write where permissions say no, here and in any
// program it runs. Not undone.
inline bool obey_file_permissions() {
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);  // refused without root: none to drop then
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &head, data) != 0) return false;
    // All three live in the first word.
    const unsigned mask =
        ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    data[0].effective &= mask;
    data[0].permitted &= mask;
    data[0].inheritable &= mask;
    return ::syscall(SYS_capset, &head, data) == 0;
}

// Runs `body` in a forked child and gives back what it returned: "" when all went well, else
// what went wrong, or "skip: ..." when the machine cannot set the place up.
inline std::string in_child(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        ::close(fds[0]);
        std::string out;
        try {
            out = body();
        } catch (...) {
            out = "exception in the child";
        }
        const ssize_t n = ::write(fds[1], out.data(), out.size());
        ::_exit(n == static_cast<ssize_t>(out.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return got + " (the child ended with status " + std::to_string(status) + ")";
    return got;
}

}  // namespace tevra::testing
