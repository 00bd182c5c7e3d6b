#pragma once
// Where the web build keeps what a desktop keeps on disk: the data directory lives in the
// page's memory and is stored in the origin's IndexedDB (Emscripten's IDBFS), and secrets go
// to the origin's local storage, apart from every file.
#include <optional>
#include <string>

#include "core/credential_store.h"

namespace tevra::web {

// Mounts the origin's IndexedDB at `dir` and reads it back; when the files are there the page
// calls the exported tevra_data_ready().
void mount_data_dir(const std::string& dir);
// Stores the data directory's changes in IndexedDB now. A call while a store is under way runs
// once more after it, so the last change is never lost.
void flush_data_dir();

// Secrets in the origin's local storage, one item per key.
class LocalSecretStore final : public CredentialStore {
  public:
    bool store(const std::string& key, const std::string& secret) override;
    std::optional<std::string> lookup(const std::string& key) const override;
    bool remove(const std::string& key) override;

  private:
    enum class Op { Read, Store, Remove };  // in the order the page's code numbers them
    std::optional<std::string> run(Op op, const std::string& key, const std::string& value,
                                   bool& ok) const;
    mutable bool told_[3] = {false, false, false};  // a refusal of each kind already logged
};

}  // namespace tevra::web
