#pragma once
// A fresh directory under the system's temporary folder, removed again with its contents.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "core/fs.h"

namespace tevra::testing {

class TempDir {
  public:
    // The tag goes into the folder's name, so a left-over folder tells which test made it.
    explicit TempDir(std::string_view tag = "test") {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / ("tevra-" + std::string(tag) + "-XXXXXX"))
                .string();
        path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_join(path_, name); }

  private:
    std::string path_;
};

}  // namespace tevra::testing
