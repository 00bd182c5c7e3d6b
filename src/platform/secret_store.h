#pragma once
// The PIN's home: the desktop's Secret Service (libsecret) when one runs, else a file in the
// data directory that only its owner can read. Secrets are never logged.
#include <string>

#include "core/credential_store.h"

namespace tevra {

// A JSON map of secrets in `<dir>/secrets/credentials.json`: the folder is 0700 and the file
// 0600, replaced atomically, so no other user can read it even while it is being written.
class FileSecretStore final : public CredentialStore {
  public:
    explicit FileSecretStore(std::string data_dir);
    bool store(const std::string& key, const std::string& secret) override;
    std::optional<std::string> lookup(const std::string& key) const override;
    bool remove(const std::string& key) override;
    std::string path() const;

  private:
    std::string dir_;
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
    bool uses_service() const { return service_; }

  private:
    FileSecretStore file_;
    bool service_ = false;
};

}  // namespace tevra
