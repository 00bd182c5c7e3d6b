// Login checks of the cloud service: PIN verification, lock-outs per account and limits per
// address. A 4-digit PIN is only 10,000 guesses, so these limits are the real protection.
#include <algorithm>

#include "cloud_service.h"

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

template <typename Map, typename Key>
std::int64_t in_flight(const Map& m, const Key& k) {
    const auto it = m.find(k);
    return it == m.end() ? 0 : it->second;
}
}  // namespace

std::optional<CloudReply> CloudService::authenticate(const CloudRequest& req, std::int64_t now,
                                                     Lock& lock, Account& out) {
    const std::int64_t id = std::stoll(field_of(req, "id"));
    const std::string& pin = field_of(req, "pin");
    std::optional<Account> acc;
    Account seen;  // as stored before the check
    lock.lock();
    const AddressRecord ar = address_now(req.address, now);
    if (ar.fails + in_flight(checking_.addresses, req.address) >= cfg_.address_fail_limit)
        return fail(now, 429, "muchos");
    acc = store_.account(id);
    if (acc) {
        seen = *acc;
        forget_old_failures(*acc, now);
        // Attempts still being checked count too, so parallel guesses cannot slip past.
        if (acc->locked_until > now ||
            acc->fails + in_flight(checking_.accounts, id) >= cfg_.account_fail_limit) {
            const std::int64_t wait = std::max<std::int64_t>(1, acc->locked_until - now);
            return fail(now, 423, "locked", {{"wait", wait}});
        }
        // Only after the lock-out checks: a cached PIN never gets past a lock.
        if (recent_pins_.recent(id, acc->pin_hash, pin, now)) {
            out = *acc;
            return std::nullopt;
        }
    }
    // Checks in progress live only in memory: a crash in the middle must not leave them
    // counted against an honest player.
    checking_.accounts[id] += 1;
    checking_.addresses[req.address] += 1;
    lock.unlock();

    bool good = false;
    try {
        if (cfg_.on_pin_check) cfg_.on_pin_check();
        good = acc ? hasher_.verify(acc->pin_hash, pin) : (hasher_.waste(pin), false);
    } catch (...) {
        lock.lock();
        checking_.done(id, req.address);
        throw;
    }

    lock.lock();
    checking_.done(id, req.address);
    if (!good) {
        recent_pins_.forget(id);
        count_failure(req.address, id, now);
    }
    acc = good ? store_.account(id) : std::nullopt;  // may have been deleted meanwhile
    if (!acc) return fail(now, 403, "auth");
    // Not remembered when a wrong guess or a new PIN landed while this one was being checked.
    if (acc->pin_hash == seen.pin_hash && same_failures(*acc, seen)) {
        recent_pins_.remember(id, acc->pin_hash, pin, now);
    }
    out = *acc;
    return std::nullopt;
}

void CloudService::Checking::done(std::int64_t id, const std::string& addr) {
    if (--accounts[id] <= 0) accounts.erase(id);
    if (--addresses[addr] <= 0) addresses.erase(addr);
}

void CloudService::count_failure(const std::string& addr, std::int64_t id, std::int64_t now) {
    AddressRecord ar = address_now(addr, now);
    ar.fails += 1;
    store_.put_address(addr, ar);
    std::optional<Account> acc = store_.account(id);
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
    store_.set_failures(*acc);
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

AddressRecord CloudService::address_now(const std::string& addr, std::int64_t now) {
    if (now - last_prune_ >= cfg_.address_window) {
        store_.forget_addresses_before(now - cfg_.address_window);
        last_prune_ = now;
    }
    AddressRecord ar = store_.address(addr);
    if (now - ar.window_start >= cfg_.address_window) ar = AddressRecord{now, 0, 0};
    return ar;
}

}  // namespace tevra::server
