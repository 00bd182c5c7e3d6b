/*
 * Keeps accounts, saves, address counters and running PIN checks in one SQLite file. The
 * constructor opens the file and calls prepare, which sets up the connection, brings the tables to
 * SCHEMA_VERSION and drops checks left under this process's id. Work then arrives through
 * transact, which holds the mutex, opens a write transaction and passes the caller's function a
 * Tx, whose methods each run one statement through Stmt. Stmt turns an SQLite error into an
 * exception; transact rolls back on it and passes it on.
 */
#include "sqlite_store.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace tevra::server {

namespace {

// Each step takes the file from the version before it; version 1 is the layout of files made
// before versions were kept, so its statements must accept tables that already exist.
const std::vector<std::vector<const char*>> MIGRATIONS = {
    {R"(CREATE TABLE IF NOT EXISTS accounts(
        id INTEGER PRIMARY KEY,
        pin_hash TEXT NOT NULL,
        session_hash TEXT NOT NULL,
        fails INTEGER NOT NULL DEFAULT 0,
        lock_level INTEGER NOT NULL DEFAULT 0,
        locked_until INTEGER NOT NULL DEFAULT 0,
        last_fail INTEGER NOT NULL DEFAULT 0,
        created_at INTEGER NOT NULL))",
     // Saves live apart so that counter updates never rewrite a large row.
     R"(CREATE TABLE IF NOT EXISTS saves(
        id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
        data TEXT NOT NULL,
        saved_at INTEGER NOT NULL))",
     R"(CREATE TABLE IF NOT EXISTS addresses(
        addr TEXT PRIMARY KEY,
        window_start INTEGER NOT NULL,
        fails INTEGER NOT NULL,
        creates INTEGER NOT NULL))",
     "CREATE INDEX IF NOT EXISTS addresses_by_window ON addresses(window_start)"},
    {R"(CREATE TABLE pin_checks(
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        account INTEGER NOT NULL,
        addr TEXT NOT NULL,
        owner INTEGER NOT NULL,
        started_at INTEGER NOT NULL))",
     "CREATE INDEX pin_checks_by_account ON pin_checks(account)",
     "CREATE INDEX pin_checks_by_addr ON pin_checks(addr)"},
};
// upgrade indexes MIGRATIONS by version number, so a new version needs its own entry at the end;
// raising SCHEMA_VERSION alone stops the build here.
static_assert(SCHEMA_VERSION == 2);

}  // namespace

// One prepared statement; every value reaches SQLite as a bound parameter.
class SqliteStore::Stmt {
  public:
    // SQLite compiles just the first statement of a text, which is why each string in MIGRATIONS
    // holds a single one.
    Stmt(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) fail();
    }
    ~Stmt() { sqlite3_finalize(st_); }
    // A copy would finalize the same statement a second time.
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    template <typename... A>
    Stmt& bind(const A&... args) {
        // SQLite numbers parameters from 1, and the fold runs left to right, so the arguments must
        // come in the order of the question marks.
        int i = 1;
        (bind_one(i++, args), ...);
        return *this;
    }
    // True while there is a row to read.
    bool step() {
        // An INSERT, UPDATE or DELETE here does its whole work in the first call and gives false;
        // a SELECT gives true once per row.
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail();
        return false;
    }
    std::int64_t i64(int col) { return sqlite3_column_int64(st_, col); }
    std::string text(int col) {
        // The text is fetched before its length, because sqlite3_column_bytes then counts the
        // bytes of that same UTF-8 form. A NULL column reads as an empty string.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st_, col))) : "";
    }

  private:
    void bind_one(int i, std::int64_t v) {
        if (sqlite3_bind_int64(st_, i, v) != SQLITE_OK) fail();
    }
    void bind_one(int i, std::string_view v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call.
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

// The connection's statements; a transaction of SqliteStore is open around every call.
class SqliteStore::Tx final : public StoreTx {
  public:
    Tx(sqlite3* db, std::int64_t owner) : db_(db), owner_(owner) {}

    // The flag is ignored: transact already holds the file's write lock, so no other connection
    // can change the row before the transaction ends.
    std::optional<Account> account(std::int64_t id, bool) override {
        Stmt st(db_,
                "SELECT pin_hash, session_hash, fails, lock_level, locked_until, last_fail "
                "FROM accounts WHERE id = ?");
        st.bind(id);
        if (!st.step()) return std::nullopt;
        return Account{id, st.text(0), st.text(1), st.i64(2), st.i64(3), st.i64(4), st.i64(5)};
    }
    bool create_account(std::int64_t id, std::string_view pin_hash, std::string_view session_hash,
                        std::int64_t now) override {
        Stmt(db_,
             "INSERT INTO accounts(id, pin_hash, session_hash, created_at) VALUES(?, ?, ?, ?) "
             "ON CONFLICT(id) DO NOTHING")
            .bind(id, pin_hash, session_hash, now)
            .step();
        // An id already taken leaves its row alone and counts 0 changes, which gives false. The
        // count is that of the connection's latest write, so no other may come between.
        return sqlite3_changes(db_) == 1;
    }
    void set_session(std::int64_t id, std::string_view session_hash) override {
        Stmt(db_, "UPDATE accounts SET session_hash = ? WHERE id = ?")
            .bind(session_hash, id)
            .step();
    }
    void set_failures(const Account& a) override {
        Stmt(db_,
             "UPDATE accounts SET fails = ?, lock_level = ?, locked_until = ?, last_fail = ? "
             "WHERE id = ?")
            .bind(a.fails, a.lock_level, a.locked_until, a.last_fail, a.id)
            .step();
    }
    void delete_account(std::int64_t id) override {
        // The account's save goes with it through ON DELETE CASCADE, which works because prepare
        // turns foreign_keys on. Rows in pin_checks have no such reference and stay.
        Stmt(db_, "DELETE FROM accounts WHERE id = ?").bind(id).step();
    }

    std::optional<Save> save(std::int64_t id) override {
        Stmt st(db_, "SELECT data, saved_at FROM saves WHERE id = ?");
        st.bind(id);
        if (!st.step()) return std::nullopt;
        return Save{st.text(0), st.i64(1)};
    }
    std::int64_t saved_at(std::int64_t id) override {
        Stmt st(db_, "SELECT saved_at FROM saves WHERE id = ?");
        st.bind(id);
        // 0 stands for an account without a save.
        return st.step() ? st.i64(0) : 0;
    }
    void put_save(std::int64_t id, std::string_view data, std::int64_t saved_at) override {
        // The first save inserts the row and later ones overwrite it. An id with no account breaks
        // the foreign key and throws.
        Stmt(db_,
             "INSERT INTO saves(id, data, saved_at) VALUES(?, ?, ?) "
             "ON CONFLICT(id) DO UPDATE SET data = excluded.data, saved_at = excluded.saved_at")
            .bind(id, data, saved_at)
            .step();
    }

    AddressRecord address(std::string_view addr, bool) override {
        Stmt st(db_, "SELECT window_start, fails, creates FROM addresses WHERE addr = ?");
        st.bind(addr);
        // An unknown address reads as a default record; no row exists until put_address writes
        // one.
        if (!st.step()) return {};
        return AddressRecord{st.i64(0), st.i64(1), st.i64(2)};
    }
    void put_address(std::string_view addr, const AddressRecord& r) override {
        // The stored counts are replaced, not added to, so the caller passes the new totals.
        Stmt(db_,
             "INSERT INTO addresses(addr, window_start, fails, creates) VALUES(?, ?, ?, ?) "
             "ON CONFLICT(addr) DO UPDATE SET window_start = excluded.window_start, "
             "fails = excluded.fails, creates = excluded.creates")
            .bind(addr, r.window_start, r.fails, r.creates)
            .step();
    }
    void forget_addresses_before(std::int64_t t) override {
        Stmt(db_, "DELETE FROM addresses WHERE window_start < ?").bind(t).step();
    }

    std::int64_t begin_check(std::int64_t id, std::string_view addr, std::int64_t now) override {
        Stmt(db_, "INSERT INTO pin_checks(account, addr, owner, started_at) VALUES(?, ?, ?, ?)")
            .bind(id, addr, owner_, now)
            .step();
        // AUTOINCREMENT never hands out an id again, so a late end_check cannot remove a newer
        // check. The id is read under transact's mutex, before another insert on this connection
        // can replace it.
        return sqlite3_last_insert_rowid(db_);
    }
    void end_check(std::int64_t check) override {
        Stmt(db_, "DELETE FROM pin_checks WHERE id = ?").bind(check).step();
    }
    std::int64_t checks_of_account(std::int64_t id, std::int64_t since) override {
        Stmt st(db_,
                "SELECT count(*) FROM pin_checks WHERE account = ? AND started_at >= ? "
                "AND tevra_alive(owner)");
        // count(*) yields one row even when nothing matches, so the result of step needs no test.
        // With live checks started at 100 and 130, since = 120 counts 1.
        st.bind(id, since).step();
        return st.i64(0);
    }
    std::int64_t checks_of_address(std::string_view addr, std::int64_t since) override {
        Stmt st(db_,
                "SELECT count(*) FROM pin_checks WHERE addr = ? AND started_at >= ? "
                "AND tevra_alive(owner)");
        st.bind(addr, since).step();
        return st.i64(0);
    }
    void forget_checks_before(std::int64_t t) override {
        // Age alone is enough here: a check older than t goes even if its process still runs.
        Stmt(db_, "DELETE FROM pin_checks WHERE started_at < ? OR NOT tevra_alive(owner)")
            .bind(t)
            .step();
    }

  private:
    sqlite3* db_;
    std::int64_t owner_;
};

SqliteStore::SqliteStore(const std::string& path) : path_(path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A failed open can still leave a handle, which carries the error message and has to be
        // closed; it is null only when memory ran out.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + path + ": " + why);
    }
    // A constructor that throws runs no destructor: the file closes here.
    try {
        prepare();
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

void SqliteStore::prepare() {
    // Set first, so that the statements below wait up to five seconds for another process's lock
    // before they fail.
    sqlite3_busy_timeout(db_, 5000);
    exec("PRAGMA journal_mode=WAL");
    // Counters may lose their last moments in a power cut; saves and accounts may not (durable).
    exec("PRAGMA synchronous=NORMAL");
    exec("PRAGMA foreign_keys=ON");
    // A PIN check belongs to the process making it; a process that died mid-check (every
    // process on one file runs on this machine) leaves nothing that counts.
    const auto alive = [](sqlite3_context* ctx, int, sqlite3_value** argv) {
        const auto pid = static_cast<pid_t>(sqlite3_value_int64(argv[0]));
        // Signal 0 delivers nothing and only tests that the process exists; EPERM means it does,
        // under another user. Ids of 0 or less would address process groups, so they count as
        // dead.
        sqlite3_result_int(ctx, pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM));
    };
    sqlite3_create_function(db_, "tevra_alive", 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, alive,
                            nullptr, nullptr);
    // The delete below needs pin_checks, which a new or version 1 file gets only here.
    upgrade();
    // A server restarted in a container often gets its predecessor's process id: checks
    // under our id from before we opened the file are that predecessor's, and it is gone.
    transact([this](StoreTx&) {
        Stmt(db_, "DELETE FROM pin_checks WHERE owner = ?").bind(std::int64_t{::getpid()}).step();
    });
}

SqliteStore::~SqliteStore() {
    sqlite3_close(db_);
}

void SqliteStore::upgrade() {
    transact(
        [this](StoreTx&) {
            exec("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
            Stmt read(db_, "SELECT max(version) FROM schema_version");
            read.step();
            // On an empty table max() gives one row holding NULL, which reads as 0. So a new file
            // runs both steps, while a file at version 1 runs only MIGRATIONS[1].
            const int have = static_cast<int>(read.i64(0));
            if (have > SCHEMA_VERSION) {
                // Thrown inside the transaction, so the newer file is rolled back to how it was
                // and the constructor closes it.
                throw std::runtime_error("the database was written by a newer tevra-cloud");
            }
            for (int v = have; v < SCHEMA_VERSION; ++v) {
                for (const char* sql : MIGRATIONS[static_cast<std::size_t>(v)]) exec(sql);
            }
            // The old row is replaced in the same transaction as the steps, so the recorded
            // version and the tables change together or not at all.
            exec("DELETE FROM schema_version");
            Stmt(db_, "INSERT INTO schema_version(version) VALUES(?)")
                .bind(std::int64_t{SCHEMA_VERSION})
                .step();
        },
        true);
}

void SqliteStore::transact(const Work& work, bool durable) {
    // The mutex is not recursive: work must use the Tx it is given, since calling transact again
    // from inside would block forever.
    std::lock_guard lock(mutex_);
    // SQLite refuses to change this setting inside a transaction, so it is raised before BEGIN and
    // lowered after COMMIT or ROLLBACK.
    if (durable) exec("PRAGMA synchronous=FULL");
    // IMMEDIATE takes the write lock at once, so another process using the file waits instead
    // of failing halfway through.
    exec("BEGIN IMMEDIATE");
    try {
        Tx tx(db_, ::getpid());
        work(tx);
        // Kept inside the try, so a commit that fails is rolled back like an error in work.
        exec("COMMIT");
    } catch (...) {
        // Called directly instead of through exec, which would throw if the rollback failed and
        // hide the first error.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (durable) exec("PRAGMA synchronous=NORMAL");
        throw;
    }
    if (durable) exec("PRAGMA synchronous=NORMAL");
}

void SqliteStore::exec(const char* sql) {
    Stmt st(db_, sql);
    while (st.step()) {
    }
}

}  // namespace tevra::server
