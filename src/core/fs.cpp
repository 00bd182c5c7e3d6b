/*
 * Reads and replaces files, builds paths and finds assets, reporting file failures through return
 * values. write_file_atomic() fills a temporary sibling, flushes it, renames it over the target
 * and then calls the hook. remove_stale_temp_files() recognises leftovers by the name pattern used
 * there, so the two must change together. The asset functions share one directory string for the
 * whole process.
 */
#include "core/fs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace tevra {

namespace {

bool write_all(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        // write() may take fewer bytes than asked or be interrupted by a signal, so the loop
        // continues from where it stopped.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A local static is built on first use, so it is ready even for callers running during static
// initialisation.
std::string& asset_dir_ref() {
#ifdef TEVRA_BUILD_ASSET_DIR
    static std::string dir = TEVRA_BUILD_ASSET_DIR;
#else
    static std::string dir = "assets";
#endif
    return dir;
}

}  // namespace

namespace {
void (*file_replaced_hook)() = nullptr;
}  // namespace

void set_file_replaced_hook(void (*hook)()) {
    file_replaced_hook = hook;
}

bool write_file_atomic(const std::string& path, const std::string& data, int* error) {
    int err = 0;
    // Returns true when the step failed and keeps only the first errno, since later cleanup calls
    // may overwrite it.
    const auto failed = [&err](bool ok) {
        if (!ok && err == 0) err = errno ? errno : EIO;
        return !ok;
    };
    // The temporary file sits beside the target because rename() cannot cross file systems.
    std::string tmpl = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (failed(fd >= 0)) {
        if (error) *error = err;
        return false;
    }
    bool ok = !failed(write_all(fd, data)) && !failed(::fsync(fd) == 0);
    // mkstemp creates 0600; saves are ordinary user files.
    ::fchmod(fd, 0644);
    // The close comes first in the expression so the descriptor is released even after a failed
    // write.
    ok = !failed(::close(fd) == 0) && ok;
    if (ok) ok = !failed(::rename(tmpl.c_str(), path.c_str()) == 0);
    if (!ok) {
        ::unlink(tmpl.c_str());
        if (error) *error = err;
        return false;
    }
    // Make the rename itself durable.
    const std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent, meaning the current directory. Failure here is not
    // reported, as the new file is already in place.
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (file_replaced_hook) file_replaced_hook();
    return true;
}

void remove_stale_temp_files(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // "<name>.tmp-" and the six characters mkstemp filled in.
        const std::string name = it->path().filename().string();
        const auto at = name.rfind(".tmp-");
        // Eleven is the five characters of ".tmp-" plus those six: "save.json.tmp-Ab12Cd" has the
        // mark at 9 and a length of 20.
        if (at == std::string::npos || at == 0 || name.size() != at + 11) continue;
        // A separate code, so one file that cannot be removed does not end the loop.
        std::error_code rm;
        fs::remove(it->path(), rm);
    }
}

std::optional<std::string> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // One buffer of the file's size where it has one, rather than a stream's growing copies.
    std::string out;
    // The size is only a hint; the loop below reads to the end whatever it says.
    if (const auto size = file_size(path); size && *size > 0) out.reserve(*size);
    char buf[1 << 16];
    // The last, short block makes read() fail yet still holds bytes, hence the gcount() test.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        out.append(buf, static_cast<std::size_t>(in.gcount()));
        if (in.eof()) break;
    }
    if (in.bad()) return std::nullopt;
    return out;
}

std::optional<std::uintmax_t> file_size(const std::string& path) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    return n;
}

bool file_exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool make_dirs(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories() returns false for a directory that already exists, so the result is
    // checked directly.
    return std::filesystem::is_directory(path, ec);
}

std::string path_join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const bool as = a.back() == '/';
    const bool bs = b.front() == '/';
    if (as && bs) return a + b.substr(1);
    if (as || bs) return a + b;
    return a + "/" + b;
}

void set_asset_dir(const std::string& dir) {
    asset_dir_ref() = dir;
}
const std::string& asset_dir() {
    return asset_dir_ref();
}
std::string asset_path(const std::string& relative) {
    return path_join(asset_dir(), relative);
}

}  // namespace tevra
