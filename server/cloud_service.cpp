/*
 * Answers cloud save requests: checks their shape, proves the PIN, then runs one action against
 * the store and builds a JSON reply. Control runs from handle through answer, which turns
 * exceptions into a 500, to dispatch, which checks fields, calls authenticate and picks the
 * action. The PIN check and the action use separate transactions, so an action cannot rely on the
 * account still being there. A device proves itself with a session token whose hash is kept on the
 * account; load and claim replace it, which shuts out the previous holder. The cache of recent
 * PINs is shared between threads and is touched only under mutex_.
 */
#include "cloud_service.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <vector>

#include "connections.h"
#include "secrets.h"

namespace tevra::server {

namespace {

constexpr std::size_t SESSION_BYTES = 24;  // 192 random bits
// Ids run from 100,000,000 to 999,999,999, so each has exactly the nine digits valid_field
// demands.
constexpr std::int64_t FIRST_ID = 100'000'000;
constexpr std::int64_t ID_COUNT = 900'000'000;

// Both bounds are inclusive. The callers' maximum also protects std::stoll: 18 digits still fit in
// 64 bits, so a value that passed cannot overflow.
bool digits(std::string_view s, std::size_t min, std::size_t max) {
    return s.size() >= min && s.size() <= max &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Lowercase only. An empty string passes, which holds_session relies on for a device without a
// session.
bool hex(std::string_view s, std::size_t max) {
    return s.size() <= max && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// An export code: its tag (the current one or the first form's), then Base64 and nothing else.
bool export_code(std::string_view s) {
    constexpr std::size_t tag = 7;
    // A bare tag is refused too, so at least one character follows it.
    if (s.size() <= tag || (!s.starts_with("TEVRA2:") && !s.starts_with("TEVRA1:"))) return false;
    return std::all_of(s.begin() + tag, s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '+' || c == '/' || c == '=';
    });
}

// Shape of every field the client sends; "data" is checked apart for its size.
bool valid_field(const std::string& key, const std::string& v) {
    if (key == "id") return digits(v, 9, 9);
    if (key == "pin") return digits(v, 4, 8);
    if (key == "session") return hex(v, 2 * SESSION_BYTES);
    if (key == "base") return digits(v, 1, 18);
    if (key == "force") return v == "0" || v == "1";
    // An unknown key fails; "data" passes here with any content, and dispatch looks at it before
    // the PIN check.
    return key == "data";
}

// A missing field reads as empty. The shared static string keeps the returned reference valid in
// that case; otherwise it points into req.
const std::string& field(const CloudRequest& req, const std::string& key) {
    static const std::string none;
    auto it = req.fields.find(key);
    return it == req.fields.end() ? none : it->second;
}

bool has_fields(const CloudRequest& req, const std::vector<std::string>& keys) {
    return std::all_of(keys.begin(), keys.end(), [&](const std::string& k) {
        auto it = req.fields.find(k);
        return it != req.fields.end() && valid_field(k, it->second);
    });
}

// The fields each action needs.
const std::vector<std::string>& fields_of(const std::string& action) {
    static const std::vector<std::string> save{"id", "pin", "session", "data", "base", "force"};
    static const std::vector<std::string> info{"id", "pin", "session"};
    static const std::vector<std::string> account{"id", "pin"};
    static const std::vector<std::string> create{"pin"};
    if (action == "save") return save;
    if (action == "info") return info;
    if (action == "new") return create;
    // Reached by load, claim and delete; answer has already turned unknown actions away.
    return account;
}

// An empty session means the device holds none (its claim failed); it may still save from
// the cloud screen, guarded by the base timestamp.
bool holds_session(const CloudRequest& req, const Account& acc) {
    const std::string& session = field(req, "session");
    // The store holds only the hash, so the token sent is hashed before comparing.
    return session.empty() || sha256_hex(session) == acc.session_hash;
}

bool is_account_action(const std::string& a) {
    return a == "save" || a == "load" || a == "info" || a == "claim" || a == "delete";
}

}  // namespace

// cfg is moved from, so the later members read cfg_, which therefore has to be declared before
// them.
CloudService::CloudService(CloudStore& store, const Clock& clock, ServiceConfig cfg)
    : store_(store),
      clock_(clock),
      cfg_(std::move(cfg)),
      hasher_(cfg_.pin_cost),
      log_(cfg_.log, clock_),
      recent_pins_(cfg_.pin_cache_ttl, cfg_.pin_cache_size) {}

CloudReply CloudService::ok(std::int64_t now, nlohmann::json fields) const {
    fields["ok"] = true;
    fields["time"] = now;
    return {200, std::move(fields)};
}

// The code goes under "error", where handle looks for the outcome to count. Extra fields travel
// along, such as "wait", which the HTTP layer repeats as Retry-After.
CloudReply CloudService::fail(std::int64_t now, int status, std::string_view code,
                              nlohmann::json fields) const {
    fields["ok"] = false;
    fields["time"] = now;
    fields["error"] = code;
    return {status, std::move(fields)};
}

CloudReply CloudService::refuse(int status, std::string_view code) const {
    return fail(static_cast<std::int64_t>(std::floor(clock_.unix_now())), status, code);
}

CloudReply CloudService::handle(const CloudRequest& req) {
    const std::string& action = field(req, "a");
    if (!cfg_.metrics) return answer(req, action);
    // A steady clock, so adjusting the system time cannot distort the duration.
    const auto started = std::chrono::steady_clock::now();
    CloudReply reply = answer(req, action);
    const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
    const auto error = reply.body.find("error");
    cfg_.metrics->request(action, error == reply.body.end() ? "ok" : error->get<std::string>(),
                          took.count());
    return reply;
}

CloudReply CloudService::answer(const CloudRequest& req, const std::string& action) {
    // Read once, so lock-outs, limits and timestamps within a request all use the same second.
    const auto now = static_cast<std::int64_t>(std::floor(clock_.unix_now()));
    try {
        // Comes before the method check, so a ping works by GET and touches no store.
        if (action == "ping") return ok(now);
        const bool known = action == "new" || is_account_action(action);
        if (!known) return fail(now, 400, "peticion");
        if (req.method != "POST") return fail(now, 405, "peticion");
        return dispatch(req, action, now);
    } catch (const std::exception& e) {
        // The log gets the details; the client sees only "interno".
        log_("cloud " + action + ": " + e.what());
        if (cfg_.metrics) cfg_.metrics->store_error();
        return fail(now, 500, "interno");
    }
}

CloudReply CloudService::dispatch(const CloudRequest& req, const std::string& action,
                                  std::int64_t now) {
    // Must come first: authenticate and the std::stoll calls below expect the fields to be present
    // and numeric.
    if (!has_fields(req, fields_of(action))) return fail(now, 400, "peticion");
    if (action == "new") return create(req, now);
    if (action == "save") {
        // Refused before the slow PIN check: a large upload costs nothing more.
        const std::string& data = field(req, "data");
        if (data.size() > cfg_.max_save) return fail(now, 413, "grande");
        if (!export_code(data)) return fail(now, 400, "peticion");
    }
    // A value is the refusal to send; an empty result means the PIN was right.
    if (auto refused = authenticate(req, now)) return *refused;
    const std::int64_t id = std::stoll(field(req, "id"));
    if (action == "save") return save(req, id, now);
    if (action == "load") return load(id, now);
    if (action == "info") return info(req, id, now);
    if (action == "claim") return claim(id, now);
    return remove(id, now);
}

CloudReply CloudService::create(const CloudRequest& req, std::int64_t now) {
    const std::string who = share_of(req.address);  // as for failed logins
    // The attempt is counted in its own transaction before the slow hash, so the address record is
    // not held while hashing. A creation that fails later still uses up one of the address's
    // allowance.
    const bool allowed = store_.with([&](StoreTx& tx) {
        AddressRecord ar = address_now(tx, who, now, true);
        if (ar.creates >= cfg_.address_create_limit) return false;
        ar.creates += 1;
        tx.put_address(who, ar);
        return true;
    });
    if (!allowed) return fail(now, 429, "muchos");
    const std::string pin_hash = hasher_.hash(field(req, "pin"));
    const std::string token = random_hex(SESSION_BYTES);
    const std::int64_t id = store_.with(
        [&](StoreTx& tx) {
            for (int tries = 0; tries < 64; ++tries) {
                const std::int64_t id =
                    FIRST_ID + static_cast<std::int64_t>(random_below(ID_COUNT));
                // A refused id leads to another random draw, up to 64 times. The 0 returned after
                // that lies below FIRST_ID, so it cannot be mistaken for an account.
                if (tx.create_account(id, pin_hash, sha256_hex(token), now)) return id;
            }
            return std::int64_t{0};
        },
        true);
    if (id == 0) throw std::runtime_error("no free account id");
    return ok(now, {{"id", std::to_string(id)}, {"session", token}});
}

// Each action reads the account again in its own transaction: it may have been deleted, or
// claimed by another device on another server, since its PIN was checked.
CloudReply CloudService::save(const CloudRequest& req, std::int64_t id, std::int64_t now) {
    return store_.with(
        [&](StoreTx& tx) {
            const std::optional<Account> acc = tx.account(id, true);
            if (!acc) return fail(now, 403, "auth");
            if (!holds_session(req, *acc)) return fail(now, 409, "session");
            const std::int64_t stored = tx.saved_at(id);
            const std::int64_t base = std::stoll(field(req, "base"));
            // With a save stored at 100, a device whose base is 90 gets "newer" and the 100,
            // unless it sends force=1; a base of 100 passes.
            if (stored > base && field(req, "force") != "1") {
                return fail(now, 409, "newer", {{"saved_at", stored}});
            }
            // Strictly increasing, so two saves within one second still tell apart.
            const std::int64_t saved_at = std::max(now, stored + 1);
            // With 100 stored, a save at second 100, or at 95 after the clock went back, is
            // stamped 101.
            tx.put_save(id, field(req, "data"), saved_at);
            if (cfg_.metrics) cfg_.metrics->saved(field(req, "data").size());
            return ok(now, {{"saved_at", saved_at}});
        },
        true);
}

CloudReply CloudService::load(std::int64_t id, std::int64_t now) {
    return store_.with([&](StoreTx& tx) {
        if (!tx.account(id, true)) return fail(now, 403, "auth");
        std::optional<Save> s = tx.save(id);
        // Returns before new_session, so an account without a save keeps its current session.
        if (!s) return fail(now, 404, "vacia");
        // The size has to be read before the data is moved into the reply.
        if (cfg_.metrics) cfg_.metrics->loaded(s->data.size());
        return ok(now, {{"data", std::move(s->data)},
                        {"saved_at", s->saved_at},
                        {"session", new_session(tx, id)}});
    });
}

CloudReply CloudService::info(const CloudRequest& req, std::int64_t id, std::int64_t now) {
    return store_.with([&](StoreTx& tx) {
        // Read without the lock, as nothing is written here.
        const std::optional<Account> acc = tx.account(id, false);
        if (!acc) return fail(now, 403, "auth");
        if (!holds_session(req, *acc)) return fail(now, 409, "session");
        return ok(now, {{"saved_at", tx.saved_at(id)}});
    });
}

CloudReply CloudService::claim(std::int64_t id, std::int64_t now) {
    return store_.with([&](StoreTx& tx) {
        if (!tx.account(id, true)) return fail(now, 403, "auth");
        return ok(now, {{"session", new_session(tx, id)}});
    });
}

CloudReply CloudService::remove(std::int64_t id, std::int64_t now) {
    // Succeeds the same way if the account is already gone. The store comes first and mutex_ after
    // it, the order authenticate also follows; opening a transaction while holding mutex_ would
    // invert it.
    store_.with([&](StoreTx& tx) { tx.delete_account(id); }, true);
    std::lock_guard lock(mutex_);
    recent_pins_.forget(id);
    return ok(now);
}

// Call inside the transaction that found the account. The plain token exists only in the reply,
// and overwriting the hash ends the earlier session.
std::string CloudService::new_session(StoreTx& tx, std::int64_t id) {
    std::string token = random_hex(SESSION_BYTES);
    tx.set_session(id, sha256_hex(token));
    return token;
}

}  // namespace tevra::server
