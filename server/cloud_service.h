#pragma once
// The cloud-save protocol: one request in, one JSON reply out. Independent of HTTP so that the
// rules can be read in one place; CloudServer puts it on the network. Thread-safe, and any
// number of services, in any number of processes, may share one store.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "cloud_store.h"
#include "connection_limits.h"
#include "core/clock.h"
#include "form.h"
#include "log_rate.h"
#include "metrics.h"
#include "pin_cache.h"
#include "pin_hash.h"

namespace tevra::server {

struct ServiceConfig {
    std::size_t max_save = 4u << 20;  // largest export code accepted, in bytes
    PinCost pin_cost;
    int account_fail_limit = 5;   // wrong PINs that lock an account
    std::int64_t lock_base = 60;  // first lock in seconds; each further lock doubles
    std::int64_t lock_max = 86400;
    std::int64_t fail_memory = 86400;  // a day without failures forgets them
    int address_fail_limit = 20;       // failed logins per address and window
    int address_create_limit = 10;     // new accounts per address and window
    std::int64_t address_window = 900;
    // A right PIN is believed without a new Argon2id run for this long after a full check
    // (wrong PINs, a new PIN hash or the account's deletion forget it sooner); 0 entries turns
    // it off.
    std::int64_t pin_cache_ttl = 300;
    std::size_t pin_cache_size = 10000;
    // A PIN check still unfinished after this long belongs to a server that died mid-check.
    std::int64_t check_expiry = 120;
    std::function<void()> on_pin_check;  // before every full Argon2id check, for tests
    ConnectionLimits connections;        // what one client may hold of the server
    // The web origin whose pages may read replies ("*" for any, "" for none). Requests carry
    // their id and PIN in the body and no cookies, so letting a page read them gives it
    // nothing it could not ask for itself.
    std::string allow_origin;
    // Internal errors, held to a rate; never sees a PIN.
    std::function<void(const std::string&)> log;
    // Counts requests, checks and errors when given; outlives the service.
    Metrics* metrics = nullptr;
};

struct CloudRequest {
    std::string method;  // "GET" or "POST"
    Fields fields;
    std::string address;  // the peer's IP address
};

struct CloudReply {
    int status = 200;
    nlohmann::json body;
};

class CloudService {
  public:
    CloudService(CloudStore& store, const Clock& clock, ServiceConfig cfg = {});

    CloudReply handle(const CloudRequest& req);
    // The reply to a request refused before it reached the rules (unreadable or too large).
    CloudReply refuse(int status, std::string_view code) const;
    const ServiceConfig& config() const { return cfg_; }
    // Writes the counts of repeated errors that are due; call it every few seconds.
    void flush_log() { log_.flush(); }
    // A failure outside the rules (the HTTP layer), held to the same rate as the rules' own.
    void log(const std::string& line) { log_(line); }

  private:
    CloudReply answer(const CloudRequest& req, const std::string& action);
    CloudReply dispatch(const CloudRequest& req, const std::string& action, std::int64_t now);
    CloudReply create(const CloudRequest& req, std::int64_t now);
    CloudReply save(const CloudRequest& req, std::int64_t id, std::int64_t now);
    CloudReply load(std::int64_t id, std::int64_t now);
    CloudReply info(const CloudRequest& req, std::int64_t id, std::int64_t now);
    CloudReply claim(std::int64_t id, std::int64_t now);
    CloudReply remove(std::int64_t id, std::int64_t now);

    // Checks the id and PIN; nothing when they are right, else the refusal.
    std::optional<CloudReply> authenticate(const CloudRequest& req, std::int64_t now);
    // A wrong PIN (or unknown id) counts against the address and the account, locking it.
    void count_failure(StoreTx& tx, const std::string& addr, std::int64_t id, std::int64_t now);
    AddressRecord address_now(StoreTx& tx, const std::string& addr, std::int64_t now, bool lock);
    void forget_old_failures(Account& acc, std::int64_t now) const;
    std::string new_session(StoreTx& tx, std::int64_t id);

    CloudReply ok(std::int64_t now, nlohmann::json fields = nlohmann::json::object()) const;
    CloudReply fail(std::int64_t now, int status, std::string_view code,
                    nlohmann::json fields = nlohmann::json::object()) const;

    CloudStore& store_;
    const Clock& clock_;
    ServiceConfig cfg_;
    PinHasher hasher_;
    RateLog log_;
    // Only what one process may keep to itself: the cache of recent checks and when it last
    // cleared old records. Everything shared by several servers lives in the store.
    std::mutex mutex_;
    PinCache recent_pins_;         // guarded by mutex_
    std::int64_t last_prune_ = 0;  // guarded by mutex_
};

}  // namespace tevra::server
