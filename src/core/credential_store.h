#pragma once
// A protected per-user store for secrets (the cloud PIN).
#include <optional>
#include <string>

namespace tevra {

class CredentialStore {
  public:
    virtual ~CredentialStore() = default;
    virtual bool store(const std::string& key, const std::string& secret) = 0;
    virtual std::optional<std::string> lookup(const std::string& key) const = 0;
    virtual bool remove(const std::string& key) = 0;
    // Where an unreadable store was moved aside during this run, so its secrets must be typed
    // again; "" when none was.
    virtual std::string set_aside() const { return ""; }
};

}  // namespace tevra
