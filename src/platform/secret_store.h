#pragma once
// The PIN's home: the desktop's Secret Service (libsecret) when one runs, else a file in the
// data directory that only its owner can read. Secrets are never logged.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/credential_store.h"

namespace tevra {

// A JSON map of secrets in `<dir>/secrets/credentials.json`: the folder is 0700 and the file
// 0600, replaced atomically, so no other user can read it even while it is being written. A
// file that cannot be read as such a map is moved aside as credentials.broken-<date>.json
// (0600) before anything is written, never overwritten: its PIN may still be recovered.
class FileSecretStore final : public CredentialStore {
  public:
    explicit FileSecretStore(std::string data_dir);
    bool store(const std::string& key, const std::string& secret) override;
    std::optional<std::string> lookup(const std::string& key) const override;
    bool remove(const std::string& key) override;
    std::string set_aside() const override { return set_aside_; }
    std::string path() const;

  private:
    // The map in the file: empty when there is none, nothing when it stays unreadable (it
    // could not be moved aside, so it must not be replaced either).
    std::optional<nlohmann::json> read() const;
    std::string dir_;
    // Reading moves a damaged file aside, lookups included: the first read is the cloud's at
    // start.
    mutable std::string set_aside_;
};

// Secret Service first; the owner-only file when no service answers (no session bus, a
// headless box, a locked-down container). A secret stored in the service is removed from the
// file, so no copy lingers in it.
class SecretStore final : public CredentialStore {
  public:
    explicit SecretStore(std::string data_dir);
    bool store(const std::string& key, const std::string& secret) override;
    std::optional<std::string> lookup(const std::string& key) const override;
    bool remove(const std::string& key) override;
    std::string set_aside() const override { return file_.set_aside(); }
    bool uses_service() const { return service_; }

  private:
    FileSecretStore file_;
    bool service_ = false;
};

}  // namespace tevra
