#pragma once
// The server's one SQLite file: accounts, their saves and the failure counts per address.
// Not thread-safe: the service serialises every call. Errors throw std::runtime_error.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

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

class CloudStore {
  public:
    explicit CloudStore(const std::string& path);
    ~CloudStore();
    CloudStore(const CloudStore&) = delete;
    CloudStore& operator=(const CloudStore&) = delete;

    std::optional<Account> account(std::int64_t id);
    // False when the id is already taken.
    bool create_account(std::int64_t id, std::string_view pin_hash, std::string_view session_hash,
                        std::int64_t now);
    void set_session(std::int64_t id, std::string_view session_hash);
    void set_failures(const Account& a);
    void delete_account(std::int64_t id);

    std::optional<Save> save(std::int64_t id);
    // Timestamp of the account's save; 0 when it has none.
    std::int64_t saved_at(std::int64_t id);
    void put_save(std::int64_t id, std::string_view data, std::int64_t saved_at);

    AddressRecord address(std::string_view addr);
    void put_address(std::string_view addr, const AddressRecord& r);
    void forget_addresses_before(std::int64_t t);

  private:
    class Stmt;
    void exec(const char* sql);
    // Runs a write that must be on disk before the reply says it is stored.
    void durable(const std::function<void()>& write);

    sqlite3* db_ = nullptr;
};

}  // namespace tevra::server
