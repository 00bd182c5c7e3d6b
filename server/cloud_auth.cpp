// Login checks of the cloud service: PIN verification, lock-outs per account and limits per
// address. A 4-digit PIN is only 10,000 guesses, so these limits are the real protection.
#include <algorithm>

#include "cloud_service.h"

namespace tevra::server {

namespace {
const std::string& field_of(const CloudRequest& req, const char* key) {
    return req.fields.at(key);  // present: checked before
}
}  // namespace

std::optional<CloudReply> CloudService::authenticate(const CloudRequest& req, std::int64_t now,
                                                     Lock& lock, Account& out) {
    const std::int64_t id = std::stoll(field_of(req, "id"));
    const std::string& pin = field_of(req, "pin");
    std::optional<Account> acc;
    lock.lock();
    AddressRecord ar = address_now(req.address, now);
    if (ar.fails >= cfg_.address_fail_limit) return fail(now, 429, "muchos");
    acc = store_.account(id);
    if (acc) {
        forget_old_failures(*acc, now);
        // Attempts still being checked count too, so parallel guesses cannot slip past.
        if (acc->locked_until > now || acc->fails >= cfg_.account_fail_limit) {
            const std::int64_t wait = std::max<std::int64_t>(1, acc->locked_until - now);
            return fail(now, 423, "locked", {{"wait", wait}});
        }
        acc->fails += 1;
        store_.set_failures(*acc);
    }
    // Charged before the slow check and refunded when the PIN is right.
    ar.fails += 1;
    store_.put_address(req.address, ar);
    lock.unlock();

    bool good = false;
    if (acc) {
        good = hasher_.verify(acc->pin_hash, pin);
    } else {
        hasher_.waste(pin);  // an unknown id takes as long as a wrong PIN
    }

    lock.lock();
    settle(req.address, id, good, now);
    acc = good ? store_.account(id) : std::nullopt;  // may have been deleted meanwhile
    if (!acc) return fail(now, 403, "auth");
    out = *acc;
    return std::nullopt;
}

void CloudService::settle(const std::string& addr, std::int64_t id, bool good, std::int64_t now) {
    if (good) {
        AddressRecord ar = address_now(addr, now);
        if (ar.fails > 0) {
            ar.fails -= 1;
            store_.put_address(addr, ar);
        }
    }
    std::optional<Account> acc = store_.account(id);
    if (!acc) return;
    if (good) {
        if (acc->fails == 0) return;
        acc->fails -= 1;
    } else {
        acc->last_fail = now;
        if (acc->fails >= cfg_.account_fail_limit) {
            const int doublings = static_cast<int>(std::min<std::int64_t>(acc->lock_level, 30));
            acc->locked_until = now + std::min(cfg_.lock_max, cfg_.lock_base << doublings);
            acc->lock_level += 1;
            acc->fails = 0;
        }
    }
    store_.set_failures(*acc);
}

void CloudService::forget_old_failures(Account& acc, std::int64_t now) const {
    if (acc.last_fail > 0 && acc.locked_until <= now && now - acc.last_fail >= cfg_.fail_memory) {
        acc.fails = 0;
        acc.lock_level = 0;
    }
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
