#include "cloud_store.h"

#include <sqlite3.h>

#include <functional>
#include <stdexcept>

namespace tevra::server {

// One prepared statement; every value reaches SQLite as a bound parameter.
class CloudStore::Stmt {
  public:
    Stmt(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) fail();
    }
    ~Stmt() { sqlite3_finalize(st_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    template <typename... A>
    Stmt& bind(const A&... args) {
        int i = 1;
        (bind_one(i++, args), ...);
        return *this;
    }
    // True while there is a row to read.
    bool step() {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail();
        return false;
    }
    std::int64_t i64(int col) { return sqlite3_column_int64(st_, col); }
    std::string text(int col) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st_, col))) : "";
    }

  private:
    void bind_one(int i, std::int64_t v) {
        if (sqlite3_bind_int64(st_, i, v) != SQLITE_OK) fail();
    }
    void bind_one(int i, std::string_view v) {
        if (sqlite3_bind_text64(st_, i, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
            SQLITE_OK) {
            fail();
        }
    }
    [[noreturn]] void fail() {
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db_));
    }

    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

CloudStore::CloudStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + path + ": " + why);
    }
    sqlite3_busy_timeout(db_, 5000);
    exec("PRAGMA journal_mode=WAL");
    // Counters may lose their last moments in a power cut; saves and accounts may not (durable()).
    exec("PRAGMA synchronous=NORMAL");
    exec("PRAGMA foreign_keys=ON");
    exec(R"(CREATE TABLE IF NOT EXISTS accounts(
        id INTEGER PRIMARY KEY,
        pin_hash TEXT NOT NULL,
        session_hash TEXT NOT NULL,
        fails INTEGER NOT NULL DEFAULT 0,
        lock_level INTEGER NOT NULL DEFAULT 0,
        locked_until INTEGER NOT NULL DEFAULT 0,
        last_fail INTEGER NOT NULL DEFAULT 0,
        created_at INTEGER NOT NULL))");
    // Saves live apart so that counter updates never rewrite a large row.
    exec(R"(CREATE TABLE IF NOT EXISTS saves(
        id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
        data TEXT NOT NULL,
        saved_at INTEGER NOT NULL))");
    exec(R"(CREATE TABLE IF NOT EXISTS addresses(
        addr TEXT PRIMARY KEY,
        window_start INTEGER NOT NULL,
        fails INTEGER NOT NULL,
        creates INTEGER NOT NULL))");
    exec("CREATE INDEX IF NOT EXISTS addresses_by_window ON addresses(window_start)");
}

CloudStore::~CloudStore() {
    sqlite3_close(db_);
}

void CloudStore::durable(const std::function<void()>& write) {
    exec("PRAGMA synchronous=FULL");
    try {
        write();
    } catch (...) {
        exec("PRAGMA synchronous=NORMAL");
        throw;
    }
    exec("PRAGMA synchronous=NORMAL");
}

void CloudStore::exec(const char* sql) {
    Stmt st(db_, sql);
    while (st.step()) {
    }
}

std::optional<Account> CloudStore::account(std::int64_t id) {
    Stmt st(db_,
            "SELECT pin_hash, session_hash, fails, lock_level, locked_until, last_fail "
            "FROM accounts WHERE id = ?");
    st.bind(id);
    if (!st.step()) return std::nullopt;
    return Account{id, st.text(0), st.text(1), st.i64(2), st.i64(3), st.i64(4), st.i64(5)};
}

bool CloudStore::create_account(std::int64_t id, std::string_view pin_hash,
                                std::string_view session_hash, std::int64_t now) {
    Stmt st(db_,
            "INSERT INTO accounts(id, pin_hash, session_hash, created_at) VALUES(?, ?, ?, ?) "
            "ON CONFLICT(id) DO NOTHING");
    durable([&] { st.bind(id, pin_hash, session_hash, now).step(); });
    return sqlite3_changes(db_) == 1;
}

void CloudStore::set_session(std::int64_t id, std::string_view session_hash) {
    Stmt(db_, "UPDATE accounts SET session_hash = ? WHERE id = ?").bind(session_hash, id).step();
}

void CloudStore::set_failures(const Account& a) {
    Stmt(db_,
         "UPDATE accounts SET fails = ?, lock_level = ?, locked_until = ?, last_fail = ? "
         "WHERE id = ?")
        .bind(a.fails, a.lock_level, a.locked_until, a.last_fail, a.id)
        .step();
}

void CloudStore::delete_account(std::int64_t id) {
    durable([&] { Stmt(db_, "DELETE FROM accounts WHERE id = ?").bind(id).step(); });
}

std::optional<Save> CloudStore::save(std::int64_t id) {
    Stmt st(db_, "SELECT data, saved_at FROM saves WHERE id = ?");
    st.bind(id);
    if (!st.step()) return std::nullopt;
    return Save{st.text(0), st.i64(1)};
}

std::int64_t CloudStore::saved_at(std::int64_t id) {
    Stmt st(db_, "SELECT saved_at FROM saves WHERE id = ?");
    st.bind(id);
    return st.step() ? st.i64(0) : 0;
}

void CloudStore::put_save(std::int64_t id, std::string_view data, std::int64_t saved_at) {
    durable([&] {
        Stmt(db_,
             "INSERT INTO saves(id, data, saved_at) VALUES(?, ?, ?) "
             "ON CONFLICT(id) DO UPDATE SET data = excluded.data, saved_at = excluded.saved_at")
            .bind(id, data, saved_at)
            .step();
    });
}

AddressRecord CloudStore::address(std::string_view addr) {
    Stmt st(db_, "SELECT window_start, fails, creates FROM addresses WHERE addr = ?");
    st.bind(addr);
    if (!st.step()) return {};
    return AddressRecord{st.i64(0), st.i64(1), st.i64(2)};
}

void CloudStore::put_address(std::string_view addr, const AddressRecord& r) {
    Stmt(db_,
         "INSERT INTO addresses(addr, window_start, fails, creates) VALUES(?, ?, ?, ?) "
         "ON CONFLICT(addr) DO UPDATE SET window_start = excluded.window_start, "
         "fails = excluded.fails, creates = excluded.creates")
        .bind(addr, r.window_start, r.fails, r.creates)
        .step();
}

void CloudStore::forget_addresses_before(std::int64_t t) {
    Stmt(db_, "DELETE FROM addresses WHERE window_start < ?").bind(t).step();
}

}  // namespace tevra::server
