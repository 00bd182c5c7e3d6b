// Login checks of the cloud service: PIN verification, lock-outs per account and limits per
// address. A 4-digit PIN is only 10,000 guesses, so these limits are the real protection.
#include <algorithm>

#include "cloud_service.h"
#include "connections.h"

namespace tevra::server {

namespace {
const std::string& field_of(const CloudRequest& req, const char* key) {
    return req.fields.at(key);  // present: checked before
}

// Any failure counted for the account changes at least one of these.
bool same_failures(const Account& a, const Account& b) {
    return a.fails == b.fails && a.lock_level == b.lock_level && a.last_fail == b.last_fail &&
           a.locked_until == b.locked_until;
}

}  // namespace

std::optional<CloudReply> CloudService::authenticate(const CloudRequest& req, std::int64_t now) {
    const std::int64_t id = std::stoll(field_of(req, "id"));
    const std::string& pin = field_of(req, "pin");
    const std::int64_t since = now - cfg_.check_expiry;
    // Counted as the connections are: a host rotating through its /64 is still one guesser.
    const std::string who = share_of(req.address);
    struct Start {
        std::optional<CloudReply> refused;
        std::optional<Account> seen;  // as stored before the check
        bool cached = false;
        std::int64_t check = 0;
    };
    // A cached PIN needs nothing but reads; only a full check takes the locks that keep the
    // count of attempts exact, and then looks again under them.
    const Start start = store_.with([&](StoreTx& tx) {
        Start s;
        for (const bool lock : {false, true}) {
            const AddressRecord ar = address_now(tx, who, now, lock);
            // Attempts still being checked, on any server, count too, so parallel guesses
            // cannot slip past.
            if (ar.fails + tx.checks_of_address(who, since) >= cfg_.address_fail_limit) {
                s.refused = fail(now, 429, "muchos");
                return s;
            }
            s.seen = tx.account(id, lock);
            if (s.seen) {
                Account acc = *s.seen;
                forget_old_failures(acc, now);
                if (acc.locked_until > now ||
                    acc.fails + tx.checks_of_account(id, since) >= cfg_.account_fail_limit) {
                    const std::int64_t wait = std::max<std::int64_t>(1, acc.locked_until - now);
                    s.refused = fail(now, 423, "locked", {{"wait", wait}});
                    return s;
                }
                // Only after the lock-out checks: a cached PIN never gets past a lock.
                std::lock_guard guard(mutex_);
                if (recent_pins_.recent(id, acc.pin_hash, pin, now)) {
                    s.cached = true;
                    return s;
                }
            }
        }
        s.check = tx.begin_check(id, who, now);
        return s;
    });
    if (start.refused) return start.refused;
    if (start.cached) {
        if (cfg_.metrics) cfg_.metrics->pin_cache_hit();
        return std::nullopt;
    }

    const std::optional<Account>& acc = start.seen;
    bool good = false;
    // In flight for the figures from here until the verdict, also when the check throws.
    struct Running {
        Metrics* m;
        explicit Running(Metrics* metrics) : m(metrics) {
            if (m) m->pin_check_started();
        }
        ~Running() {
            if (m) m->pin_check_ended();
        }
    };
    try {
        const Running running(cfg_.metrics);
        if (cfg_.on_pin_check) cfg_.on_pin_check();
        good = acc ? hasher_.verify(acc->pin_hash, pin) : (hasher_.waste(pin), false);
    } catch (...) {
        store_.with([&](StoreTx& tx) { tx.end_check(start.check); });
        throw;
    }
    if (!good) {
        std::lock_guard guard(mutex_);
        recent_pins_.forget(id);
    }
    const std::optional<Account> now_stored = store_.with([&](StoreTx& tx) {
        tx.end_check(start.check);
        if (!good) count_failure(tx, who, id, now);
        // May have been deleted meanwhile.
        return good ? tx.account(id, false) : std::nullopt;
    });
    if (!now_stored) return fail(now, 403, "auth");
    // Not remembered when a wrong guess or a new PIN landed while this one was being checked.
    if (now_stored->pin_hash == acc->pin_hash && same_failures(*now_stored, *acc)) {
        std::lock_guard guard(mutex_);
        recent_pins_.remember(id, now_stored->pin_hash, pin, now);
    }
    return std::nullopt;
}

void CloudService::count_failure(StoreTx& tx, const std::string& addr, std::int64_t id,
                                 std::int64_t now) {
    AddressRecord ar = address_now(tx, addr, now, true);
    ar.fails += 1;
    tx.put_address(addr, ar);
    std::optional<Account> acc = tx.account(id, true);
    if (!acc) return;
    forget_old_failures(*acc, now);
    acc->fails += 1;
    acc->last_fail = now;
    if (acc->fails >= cfg_.account_fail_limit) {
        const int doublings = static_cast<int>(std::min<std::int64_t>(acc->lock_level, 30));
        acc->locked_until = now + std::min(cfg_.lock_max, cfg_.lock_base << doublings);
        acc->lock_level += 1;
        acc->fails = 0;
    }
    tx.set_failures(*acc);
}

void CloudService::forget_old_failures(Account& acc, std::int64_t now) const {
    if (acc.locked_until > now) return;
    if (acc.last_fail > 0 && now - acc.last_fail >= cfg_.fail_memory) {
        acc.fails = 0;
        acc.lock_level = 0;
    }
    // Reaching the limit always turns into a lock at once, so a count left at the limit without
    // one is a check that an earlier server never finished: the lock it stands for is over.
    if (acc.fails >= cfg_.account_fail_limit) acc.fails = 0;
}

AddressRecord CloudService::address_now(StoreTx& tx, const std::string& addr, std::int64_t now,
                                        bool lock) {
    bool prune = false;
    {
        std::lock_guard guard(mutex_);
        if (now - last_prune_ >= cfg_.address_window) {
            last_prune_ = now;
            prune = true;
        }
    }
    if (prune) {
        tx.forget_addresses_before(now - cfg_.address_window);
        tx.forget_checks_before(now - cfg_.check_expiry);
    }
    AddressRecord ar = tx.address(addr, lock);
    if (now - ar.window_start >= cfg_.address_window) ar = AddressRecord{now, 0, 0};
    return ar;
}

}  // namespace tevra::server
