#pragma once
// Where the server keeps accounts, saves, sessions, lock-outs and the windows per address: a
// SQLite file for the servers of one machine, or PostgreSQL shared by any number of servers.
// Everything that must hold across processes lives here, and every action is one transaction.
// Thread-safe. Errors throw std::runtime_error.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tevra::server {

struct Account {
    std::int64_t id = 0;
    std::string pin_hash;
    std::string session_hash;  // SHA-256 of the current session token
    std::int64_t fails = 0;    // wrong PINs since the last lock
    std::int64_t lock_level = 0;
    std::int64_t locked_until = 0;
    std::int64_t last_fail = 0;
};

struct Save {
    std::string data;
    std::int64_t saved_at = 0;
};

struct AddressRecord {
    std::int64_t window_start = 0;
    std::int64_t fails = 0;
    std::int64_t creates = 0;
};

// The operations of one transaction. `lock` asks that no other transaction change the row
// (or, for an address, its record and its checks) until this one ends.
class StoreTx {
  public:
    virtual ~StoreTx() = default;

    virtual std::optional<Account> account(std::int64_t id, bool lock) = 0;
    // False when the id is already taken.
    virtual bool create_account(std::int64_t id, std::string_view pin_hash,
                                std::string_view session_hash, std::int64_t now) = 0;
    virtual void set_session(std::int64_t id, std::string_view session_hash) = 0;
    virtual void set_failures(const Account& a) = 0;
    virtual void delete_account(std::int64_t id) = 0;

    virtual std::optional<Save> save(std::int64_t id) = 0;
    // Timestamp of the account's save; 0 when it has none.
    virtual std::int64_t saved_at(std::int64_t id) = 0;
    virtual void put_save(std::int64_t id, std::string_view data, std::int64_t saved_at) = 0;

    virtual AddressRecord address(std::string_view addr, bool lock) = 0;
    virtual void put_address(std::string_view addr, const AddressRecord& r) = 0;
    virtual void forget_addresses_before(std::int64_t t) = 0;

    // PIN checks in progress on any server; each check ends with end_check. The checks of a
    // server that died no longer count, nor do those started before `since`.
    virtual std::int64_t begin_check(std::int64_t id, std::string_view addr, std::int64_t now) = 0;
    virtual void end_check(std::int64_t check) = 0;
    virtual std::int64_t checks_of_account(std::int64_t id, std::int64_t since) = 0;
    virtual std::int64_t checks_of_address(std::string_view addr, std::int64_t since) = 0;
    virtual void forget_checks_before(std::int64_t t) = 0;
};

class CloudStore {
  public:
    using Work = std::function<void(StoreTx&)>;

    // `where` is a file path (SQLite, created when missing) or a postgresql:// URI whose
    // password comes from PGPASSWORD or PGPASSFILE. The schema is created or upgraded.
    static std::unique_ptr<CloudStore> open(const std::string& where, int connections = 8);
    // True for a PostgreSQL connection URI.
    static bool is_postgres(std::string_view where);

    virtual ~CloudStore() = default;

    // Runs `work` as one transaction and commits it. The database may ask for it to run again
    // from the start, so `work` must touch nothing outside the transaction but its own
    // results. `durable` work is on disk before this returns; other work may lose its last
    // moments in a power cut.
    virtual void transact(const Work& work, bool durable = false) = 0;
    // Which database this is, for the log: never a password.
    virtual std::string describe() const = 0;

    template <typename F>
    auto with(F&& f, bool durable = false) {
        using R = decltype(f(std::declval<StoreTx&>()));
        if constexpr (std::is_void_v<R>) {
            transact(f, durable);
        } else {
            std::optional<R> out;
            transact([&](StoreTx& tx) { out.emplace(f(tx)); }, durable);
            return std::move(*out);
        }
    }
};

// The schema version this build writes; older databases are upgraded on open.
constexpr int SCHEMA_VERSION = 2;

}  // namespace tevra::server
