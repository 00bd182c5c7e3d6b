/*
 * Remembers for a limited time which PIN last passed for an account. remember() stores a MAC with
 * an expiry time, and recent() recomputes the MAC and compares; remember() must be called only
 * after a full check has succeeded, since nothing here verifies the PIN.
 */
#include "pin_cache.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <stdexcept>

#include "secrets.h"

namespace tevra::server {

PinCache::PinCache(std::int64_t ttl, std::size_t capacity)
    : ttl_(ttl), capacity_(capacity), key_(random_bytes(32)) {}

bool PinCache::recent(std::int64_t id, const std::string& pin_hash, std::string_view pin,
                      std::int64_t now) const {
    const auto it = entries_.find(id);
    // The expiry second is already too late: with a ttl of 300, an entry made at 1000 holds at
    // 1299 and not at 1300.
    if (it == entries_.end() || it->second.expires <= now) return false;
    const std::string m = mac(id, pin_hash, pin);
    return m.size() == it->second.mac.size() &&
           CRYPTO_memcmp(m.data(), it->second.mac.data(), m.size()) == 0;
}

void PinCache::remember(std::int64_t id, const std::string& pin_hash, std::string_view pin,
                        std::int64_t now) {
    if (capacity_ == 0 || ttl_ <= 0) return;
    // Replacing an account's own entry needs no room, so nobody else is evicted for it.
    if (!entries_.contains(id) && entries_.size() >= capacity_) make_room(now);
    entries_[id] = Entry{mac(id, pin_hash, pin), now + ttl_};
}

std::string PinCache::mac(std::int64_t id, const std::string& pin_hash,
                          std::string_view pin) const {
    // The stored hash is part of the message, so a new PIN (new salt) never matches an old entry.
    std::string msg = std::to_string(id);
    msg += '\n';
    msg += pin_hash;
    msg += '\n';
    msg += pin;
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
              reinterpret_cast<const unsigned char*>(msg.data()), msg.size(), out, &len)) {
        throw std::runtime_error("HMAC-SHA-256 failed");
    }
    // The message contains the PIN; unlike a plain memset, this write is not optimised away.
    OPENSSL_cleanse(msg.data(), msg.size());
    return std::string(reinterpret_cast<const char*>(out), len);
}

void PinCache::make_room(std::int64_t now) {
    std::erase_if(entries_, [now](const auto& e) { return e.second.expires <= now; });
    if (entries_.size() < capacity_) return;
    // A linear scan, reached only when no expired entry made room. The map cannot be empty here,
    // because remember() returns early at capacity 0.
    const auto oldest = std::min_element(
        entries_.begin(), entries_.end(),
        [](const auto& a, const auto& b) { return a.second.expires < b.second.expires; });
    entries_.erase(oldest);
}

}  // namespace tevra::server
