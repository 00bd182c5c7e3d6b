/*
 * Ties a uniquely named directory to the lifetime of an object: the constructor clears and creates
 * it, the destructor deletes it, and copying is disabled so that two objects cannot delete the
 * same one.
 */
#pragma once
// A fresh directory under the system's temporary folder, removed again with its contents.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace tevra::testkit {

class TempDir {
  public:
    explicit TempDir(const std::string& tag) {
        static std::atomic<int> seq{0};
        // The process id separates test programs running in parallel, the counter separates
        // objects within one.
        path_ = std::filesystem::temp_directory_path() /
                ("tevra-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(seq++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string str() const { return path_.string(); }
    std::string operator/(const std::string& rel) const { return (path_ / rel).string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace tevra::testkit
