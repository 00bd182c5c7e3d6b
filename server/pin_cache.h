#pragma once
// Recent successful PIN checks, in memory only, so a device's periodic requests do not each
// pay a full Argon2id run. Entries hold a keyed MAC of the PIN and the account's stored hash
// (never the PIN), under a random key made for this process. Not thread-safe: the service
// guards it with its own mutex.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tevra::server {

class PinCache {
  public:
    // Entries live `ttl` seconds from their check; at most `capacity` of them (0 turns it off).
    PinCache(std::int64_t ttl, std::size_t capacity);

    // True when this PIN passed a full check for this account, against this very stored hash,
    // less than `ttl` seconds before `now`.
    bool recent(std::int64_t id, const std::string& pin_hash, std::string_view pin,
                std::int64_t now) const;
    void remember(std::int64_t id, const std::string& pin_hash, std::string_view pin,
                  std::int64_t now);
    void forget(std::int64_t id) { entries_.erase(id); }
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::string mac;
        std::int64_t expires = 0;
    };
    std::string mac(std::int64_t id, const std::string& pin_hash, std::string_view pin) const;
    // Makes room for one more: expired entries first, then the one closest to expiring.
    void make_room(std::int64_t now);

    std::int64_t ttl_;
    std::size_t capacity_;
    std::string key_;
    std::unordered_map<std::int64_t, Entry> entries_;
};

}  // namespace tevra::server
