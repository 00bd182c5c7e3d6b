/*
 * Runs units of work as database transactions over a pool of libpq connections, and brings the
 * schema up to date at start-up. transact() borrows a connection from acquire(), wraps it in a Tx
 * whose methods send parameterised statements, and hands it back through release() after the
 * commit or rollback. check() turns a failed result into a PgError, whose SQLSTATE helps decide
 * whether the work runs again. A separate connection holds an advisory lock on this process's
 * owner key; Tx stamps that key on PIN check rows, and the counting queries ignore rows whose key
 * no live session holds.
 */
#include "pg_store.h"

#include <libpq-fe.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "secrets.h"

namespace tevra::server {

namespace {

// Each step takes the database from the version before it.
const std::vector<std::vector<const char*>> MIGRATIONS = {
    {R"(CREATE TABLE accounts(
        id BIGINT PRIMARY KEY,
        pin_hash TEXT NOT NULL,
        session_hash TEXT NOT NULL,
        fails BIGINT NOT NULL DEFAULT 0,
        lock_level BIGINT NOT NULL DEFAULT 0,
        locked_until BIGINT NOT NULL DEFAULT 0,
        last_fail BIGINT NOT NULL DEFAULT 0,
        created_at BIGINT NOT NULL))",
     // Saves live apart so that counter updates never rewrite a large row.
     R"(CREATE TABLE saves(
        id BIGINT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
        data TEXT NOT NULL,
        saved_at BIGINT NOT NULL))",
     // Export codes are encrypted: trying to compress them only burns time.
     "ALTER TABLE saves ALTER COLUMN data SET STORAGE EXTERNAL",
     R"(CREATE TABLE addresses(
        addr TEXT PRIMARY KEY,
        window_start BIGINT NOT NULL,
        fails BIGINT NOT NULL,
        creates BIGINT NOT NULL))",
     "CREATE INDEX addresses_by_window ON addresses(window_start)"},
    {R"(CREATE TABLE pin_checks(
        id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
        account BIGINT NOT NULL,
        addr TEXT NOT NULL,
        owner INTEGER NOT NULL,
        started_at BIGINT NOT NULL))",
     "CREATE INDEX pin_checks_by_account ON pin_checks(account)",
     "CREATE INDEX pin_checks_by_addr ON pin_checks(addr)"},
};
// MIGRATIONS[v] takes version v to v + 1, so the list needs SCHEMA_VERSION entries. Add a step at
// the end and raise both numbers together; an edit to an old step never reaches a database that
// has already passed it.
static_assert(SCHEMA_VERSION == 2);

// Any keys will do as long as every server uses the same ones.
constexpr const char* UPGRADE_LOCK = "SELECT pg_advisory_xact_lock(7305431)";
// Each server holds the lock (OWNERS, its owner key) for as long as it lives, on a connection
// of its own; when the process dies the database drops its connection and the lock with it.
constexpr int OWNERS = 7305432;
// A PIN check counts while the server making it is alive.
#define LIVE_OWNER                                                                       \
    " AND EXISTS (SELECT 1 FROM pg_locks l WHERE l.locktype = 'advisory' AND l.granted"  \
    " AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database())" \
    " AND l.classid = 7305432 AND l.objid = c.owner::oid AND l.objsubid = 2)"

// An error the database raised; `state` is its SQLSTATE, empty when the connection failed.
struct PgError : std::runtime_error {
    PgError(const std::string& what, std::string state)
        : std::runtime_error(what), state(std::move(state)) {}
    std::string state;
    // Another transaction got in the way: the whole transaction may simply run again.
    bool retry() const { return state == "40001" || state == "40P01"; }
};

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// libpq's messages span lines; the log wants one line per event.
std::string one_line(std::string m) {
    std::string out;
    bool gap = false;
    for (const char c : m) {
        if (c == '\n' || c == '\t' || c == ' ') {
            gap = !out.empty();
            continue;
        }
        if (gap) out += ' ';
        gap = false;
        out += c;
    }
    return out;
}

std::string message_of(PGconn* c) {
    return one_line(PQerrorMessage(c));
}

// Takes ownership of `r`, which is cleared even when this throws. A null `r` means libpq could not
// produce a result at all, so the message comes from the connection instead.
Result check(PGconn* c, PGresult* r) {
    Result res(r, &PQclear);
    const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) return res;
    // Errors that libpq raises itself, such as a lost connection, carry no SQLSTATE; the state
    // then stays empty and retry() is false.
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    throw PgError("postgresql: " + (r ? one_line(PQresultErrorMessage(r)) : message_of(c)),
                  state ? state : "");
}

// Runs statements without parameters.
void exec(PGconn* c, const char* sql) {
    // PQexec accepts several statements in one string, which the "BEGIN; SET LOCAL ..." of
    // transact() relies on; PQexecParams, used by Tx::run, takes only one.
    check(c, PQexec(c, sql));
}

}  // namespace

// The statements of one transaction; every value reaches PostgreSQL as a bound parameter.
class PgStore::Tx final : public StoreTx {
  public:
    // Borrows the connection for one attempt; transact() keeps the duty of releasing it.
    Tx(PGconn* c, int owner) : c_(c), owner_(owner) {}
    PGconn* connection() const { return c_; }

    std::optional<Account> account(std::int64_t id, bool lock) override {
        // FOR UPDATE holds the row until the transaction ends, so a caller that reads counters and
        // writes them back must ask for the lock. An id without a row locks nothing.
        Result r = lock ? run("SELECT pin_hash, session_hash, fails, lock_level, locked_until, "
                              "last_fail FROM accounts WHERE id = $1 FOR UPDATE",
                              id)
                        : run("SELECT pin_hash, session_hash, fails, lock_level, locked_until, "
                              "last_fail FROM accounts WHERE id = $1",
                              id);
        if (PQntuples(r.get()) == 0) return std::nullopt;
        return Account{id, text(r, 0), text(r, 1), i64(r, 2), i64(r, 3), i64(r, 4), i64(r, 5)};
    }
    bool create_account(std::int64_t id, std::string_view pin_hash, std::string_view session_hash,
                        std::int64_t now) override {
        // A taken id gives zero inserted rows and so false. A plain INSERT would raise an error
        // instead, which would abort the whole transaction.
        Result r = run(
            "INSERT INTO accounts(id, pin_hash, session_hash, created_at) VALUES($1, $2, $3, $4) "
            "ON CONFLICT(id) DO NOTHING",
            id, pin_hash, session_hash, now);
        return std::string_view(PQcmdTuples(r.get())) == "1";
    }
    void set_session(std::int64_t id, std::string_view session_hash) override {
        run("UPDATE accounts SET session_hash = $1 WHERE id = $2", session_hash, id);
    }
    void set_failures(const Account& a) override {
        // Writes absolute values, not increments: unless the account was read with its lock in
        // this same transaction, a concurrent failure could be overwritten.
        run("UPDATE accounts SET fails = $1, lock_level = $2, locked_until = $3, last_fail = $4 "
            "WHERE id = $5",
            a.fails, a.lock_level, a.locked_until, a.last_fail, a.id);
    }
    // The save goes too, through ON DELETE CASCADE. Rows in pin_checks have no foreign key and
    // stay until end_check or forget_checks_before removes them.
    void delete_account(std::int64_t id) override { run("DELETE FROM accounts WHERE id = $1", id); }

    std::optional<Save> save(std::int64_t id) override {
        Result r = run("SELECT data, saved_at FROM saves WHERE id = $1", id);
        if (PQntuples(r.get()) == 0) return std::nullopt;
        return Save{text(r, 0), i64(r, 1)};
    }
    std::int64_t saved_at(std::int64_t id) override {
        Result r = run("SELECT saved_at FROM saves WHERE id = $1", id);
        return PQntuples(r.get()) ? i64(r, 0) : 0;
    }
    void put_save(std::int64_t id, std::string_view data, std::int64_t saved_at) override {
        // The account must exist, or the foreign key raises an error that transact() does not
        // retry.
        run("INSERT INTO saves(id, data, saved_at) VALUES($1, $2, $3) "
            "ON CONFLICT(id) DO UPDATE SET data = excluded.data, saved_at = excluded.saved_at",
            id, data, saved_at);
    }

    AddressRecord address(std::string_view addr, bool lock) override {
        // The record may not exist yet, so the lock is taken on the address itself.
        if (lock) run("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))", addr);
        // This has to be a statement of its own after the lock: under READ COMMITTED it then takes
        // a fresh snapshot and sees what the previous holder of the lock committed.
        Result r = run("SELECT window_start, fails, creates FROM addresses WHERE addr = $1", addr);
        if (PQntuples(r.get()) == 0) return {};
        return AddressRecord{i64(r, 0), i64(r, 1), i64(r, 2)};
    }
    void put_address(std::string_view addr, const AddressRecord& a) override {
        run("INSERT INTO addresses(addr, window_start, fails, creates) VALUES($1, $2, $3, $4) "
            "ON CONFLICT(addr) DO UPDATE SET window_start = excluded.window_start, "
            "fails = excluded.fails, creates = excluded.creates",
            addr, a.window_start, a.fails, a.creates);
    }
    void forget_addresses_before(std::int64_t t) override {
        run("DELETE FROM addresses WHERE window_start < $1", t);
    }

    std::int64_t begin_check(std::int64_t id, std::string_view addr, std::int64_t now) override {
        // Other transactions count this row only once this one commits, so the transaction must
        // end before the slow PIN check for the check to be visible while it runs. The returned id
        // is what end_check needs.
        return i64(run("INSERT INTO pin_checks(account, addr, owner, started_at) "
                       "VALUES($1, $2, $3, $4) RETURNING id",
                       id, addr, std::int64_t{owner_}, now),
                   0);
    }
    void end_check(std::int64_t check) override {
        run("DELETE FROM pin_checks WHERE id = $1", check);
    }
    std::int64_t checks_of_account(std::int64_t id, std::int64_t since) override {
        // LIVE_OWNER refers to c.owner, so any query that uses it must give pin_checks the alias
        // c. A check started exactly at `since` still counts.
        return i64(run("SELECT count(*) FROM pin_checks c WHERE c.account = $1 "
                       "AND c.started_at >= $2" LIVE_OWNER,
                       id, since),
                   0);
    }
    std::int64_t checks_of_address(std::string_view addr, std::int64_t since) override {
        return i64(run("SELECT count(*) FROM pin_checks c WHERE c.addr = $1 "
                       "AND c.started_at >= $2" LIVE_OWNER,
                       addr, since),
                   0);
    }
    void forget_checks_before(std::int64_t t) override {
        // LIVE_OWNER starts with AND, hence the TRUE in front of it. Rows go when they are too old
        // or when their owner's lock is gone, whatever their age.
        run("DELETE FROM pin_checks c WHERE c.started_at < $1 OR NOT (TRUE" LIVE_OWNER ")", t);
    }

  private:
    static std::string as_text(std::int64_t v) { return std::to_string(v); }
    static std::string as_text(std::string_view v) { return std::string(v); }

    template <typename... A>
    Result run(const char* sql, const A&... args) {
        // These strings own the bytes that `ptrs` points at, so they must outlive the call below.
        // Copying also adds the terminating NUL that text parameters need and a string_view may
        // lack.
        const std::array<std::string, sizeof...(A)> values{as_text(args)...};
        std::array<const char*, sizeof...(A)> ptrs{};
        std::array<int, sizeof...(A)> lengths{};
        for (std::size_t i = 0; i < values.size(); ++i) {
            ptrs[i] = values[i].c_str();
            lengths[i] = static_cast<int>(values[i].size());
        }
        return check(c_, PQexecParams(c_, sql, static_cast<int>(values.size()), nullptr,
                                      ptrs.data(), lengths.data(), nullptr, 0));
    }
    // Reads row 0 only: callers first check PQntuples or use a statement that is sure to return a
    // row.
    static std::string text(const Result& r, int col) {
        return std::string(PQgetvalue(r.get(), 0, col),
                           static_cast<std::size_t>(PQgetlength(r.get(), 0, col)));
    }
    static std::int64_t i64(const Result& r, int col) {
        return std::strtoll(PQgetvalue(r.get(), 0, col), nullptr, 10);
    }

    PGconn* c_;
    int owner_;
};

// Rejects a bad URI before any connection is opened, then connects, takes the owner key and
// upgrades the schema, so a constructed store is ready for use.
PgStore::PgStore(const std::string& uri, int connections)
    : uri_(uri), max_(std::max(1, connections)) {
    char* err = nullptr;
    PQconninfoOption* opts = PQconninfoParse(uri.c_str(), &err);
    if (!opts) {
        // The text is copied before `err` is freed; `err` itself is null when libpq ran out of
        // memory.
        const std::string why = err ? err : "out of memory";
        PQfreemem(err);
        throw std::runtime_error("bad PostgreSQL URI: " + why);
    }
    std::string host, db;
    bool password = false;
    // The array ends at a null keyword. Only options written in the URI have a value here, so a
    // password supplied through PGPASSWORD does not trip the test below.
    for (PQconninfoOption* o = opts; o->keyword; ++o) {
        const std::string key = o->keyword;
        if (!o->val) continue;
        if (key == "password" && *o->val) password = true;
        if (key == "host") host = o->val;
        if (key == "dbname") db = o->val;
    }
    PQconninfoFree(opts);
    if (password) {
        throw std::runtime_error(
            "the PostgreSQL URI holds a password: give it in PGPASSFILE or PGPASSWORD instead");
    }
    where_ = "PostgreSQL " + (db.empty() ? std::string("(default database)") : db) + " on " +
             (host.empty() ? std::string("the local socket") : host);
    // A constructor that throws runs no destructor: what it opened closes here.
    try {
        release(connect(), true);
        {
            // This block must close before upgrade(): that runs transact(), whose keep_owner_key()
            // tries the same mutex, and a thread may not try to lock a std::mutex it already
            // holds.
            std::lock_guard lock(owner_mutex_);
            take_owner_key();
            next_owner_check_ = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        }
        upgrade();
    } catch (...) {
        close_all();
        throw;
    }
}

PgStore::~PgStore() {
    close_all();
}

// Closes only what is idle, plus the owner connection; one borrowed by a running transact() is not
// in the list, so all work must have ended before destruction. A second call finds nothing left to
// close.
void PgStore::close_all() {
    for (PGconn* c : idle_) PQfinish(c);
    idle_.clear();
    if (owner_conn_) PQfinish(owner_conn_);
    owner_conn_ = nullptr;
}

void PgStore::take_owner_key() {
    // Stored in the member at once, so if a later step throws, the caller's cleanup can still
    // close it.
    owner_conn_ = connect();
    for (int tries = 0; tries < 64; ++tries) {
        const int key = 1 + static_cast<int>(random_below(0x7ffffffe));
        // This is a session lock, which lasts as long as owner_conn_ does. The two-integer form
        // appears in pg_locks with OWNERS as classid, the key as objid and objsubid 2, just what
        // LIVE_OWNER looks for. A key held by another session returns false at once, and a new
        // random one is tried.
        const std::string sql = "SELECT pg_try_advisory_lock(" + std::to_string(OWNERS) + ", " +
                                std::to_string(key) + ")";
        Result r = check(owner_conn_, PQexec(owner_conn_, sql.c_str()));
        if (std::string_view(PQgetvalue(r.get(), 0, 0)) == "t") {
            owner_ = key;
            return;
        }
    }
    throw std::runtime_error("no free server key in " + where_);
}

void PgStore::keep_owner_key() {
    std::unique_lock lock(owner_mutex_, std::try_to_lock);
    if (!lock) return;  // another worker is looking
    const auto now = std::chrono::steady_clock::now();
    if (now < next_owner_check_) return;
    // Moved forward before the probe, so a failed attempt also waits a second instead of making
    // each request try to reconnect.
    next_owner_check_ = now + std::chrono::seconds(1);
    if (owner_conn_) {
        // PQstatus reports only what libpq has already noticed, so a round trip is needed to
        // discover a dropped connection; the result itself does not matter.
        PQclear(PQexec(owner_conn_, "SELECT 1"));
        if (PQstatus(owner_conn_) == CONNECTION_OK) return;
    }
    // The lock went with the connection, and with it every check of ours would stop counting.
    if (owner_conn_) PQfinish(owner_conn_);
    owner_conn_ = nullptr;
    try {
        take_owner_key();
    } catch (const std::exception&) {
        if (owner_conn_) PQfinish(owner_conn_);
        owner_conn_ = nullptr;  // the database is away: again in a second
    }
}

PGconn* PgStore::connect() {
    PGconn* c = PQconnectdb(uri_.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish. A failed
        // PQconnectdb still returns an object that has to be freed.
        const std::string why = message_of(c);
        PQfinish(c);
        throw std::runtime_error("cannot connect to " + where_ + ": " + why);
    }
    // Notices ("already exists, skipping") are no errors: keep them out of the log.
    PQsetNoticeProcessor(
        c, [](void*, const char*) {}, nullptr);
    return c;
}

// Blocks until a connection is idle or there is room to open one. Each connection it returns must
// go back through release() exactly once.
PGconn* PgStore::acquire() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return !idle_.empty() || open_ < max_; });
    if (!idle_.empty()) {
        PGconn* c = idle_.back();
        idle_.pop_back();
        return c;
    }
    // The slot is reserved before unlocking, so that others do not take it while connect() waits
    // on the network without holding the mutex.
    ++open_;
    lock.unlock();
    try {
        return connect();
    } catch (...) {
        // Gives the slot back and wakes a waiter, which could otherwise sleep on although there is
        // room again.
        lock.lock();
        --open_;
        freed_.notify_one();
        throw;
    }
}

// `healthy` is the caller's verdict. When it is true but libpq reports a broken connection, only
// this one is closed; when it is false, the idle ones are closed as well.
void PgStore::release(PGconn* c, bool healthy) {
    std::lock_guard lock(mutex_);
    if (healthy && PQstatus(c) == CONNECTION_OK) {
        idle_.push_back(c);
    } else {
        PQfinish(c);
        --open_;
        // What dropped this one (a restart of the database) most likely dropped the idle ones.
        if (!healthy) {
            for (PGconn* idle : idle_) PQfinish(idle);
            open_ -= static_cast<int>(idle_.size());
            idle_.clear();
        }
    }
    // Several slots may have opened at once, so every waiter looks again.
    freed_.notify_all();
}

// `work` can run several times, each time after a rollback, so it must leave nothing behind
// outside the transaction that a second run would spoil.
void PgStore::transact(const Work& work, bool durable) {
    keep_owner_key();
    PGconn* c = acquire();
    for (int attempt = 1;; ++attempt) {
        bool begun = false;
        try {
            // Commits wait for the disk only when the reply promises something is stored.
            exec(c, durable ? "BEGIN" : "BEGIN; SET LOCAL synchronous_commit TO off");
            begun = true;
            Tx tx(c, owner_);
            // `work` must let a PgError pass through: PostgreSQL answers COMMIT in a failed
            // transaction with a silent rollback, and the caller would take that for success.
            work(tx);
            exec(c, "COMMIT");
            release(c, true);
            return;
        } catch (const PgError& e) {
            const bool alive = PQstatus(c) == CONNECTION_OK;
            if (alive) PQclear(PQexec(c, "ROLLBACK"));
            // A pooled connection that the database dropped (a restart, a time-out) fails at
            // its first use, before anything was done: take a new one.
            if (!alive && !begun && attempt < 3) {
                // Limited to failures before BEGIN succeeded. If the connection dies later,
                // perhaps during COMMIT, nobody knows whether the changes were stored, and a
                // second run could apply them twice.
                release(c, false);
                c = acquire();
                continue;
            }
            // The ROLLBACK above has left the connection ready for a new BEGIN. At most 20
            // attempts are made, without a pause; after that the database's error reaches the
            // caller.
            if (alive && e.retry() && attempt < 20) continue;
            release(c, alive);
            throw;
        } catch (...) {
            // Errors thrown by `work` itself land here: they undo the transaction and are never
            // retried.
            const bool alive = PQstatus(c) == CONNECTION_OK;
            if (alive) PQclear(PQexec(c, "ROLLBACK"));
            release(c, alive);
            throw;
        }
    }
}

std::string PgStore::describe() const {
    return where_;
}

void PgStore::upgrade() {
    transact(
        [](StoreTx& t) {
            // The cast holds because transact() passes nothing but a Tx.
            PGconn* c = static_cast<Tx&>(t).connection();
            // Servers started together upgrade one after the other.
            exec(c, UPGRADE_LOCK);
            exec(c, "CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
            // An empty table counts as version 0, so a new database runs every step.
            Result r = check(c, PQexec(c, "SELECT coalesce(max(version), 0) FROM schema_version"));
            const int have = std::atoi(PQgetvalue(r.get(), 0, 0));
            if (have > SCHEMA_VERSION) {
                throw std::runtime_error("the database was written by a newer tevra-cloud");
            }
            if (have == SCHEMA_VERSION) return;
            // With have = 1 only MIGRATIONS[1] runs. PostgreSQL's DDL is transactional, so a
            // failing step undoes the earlier ones too and the recorded version stays as it was.
            for (int v = have; v < SCHEMA_VERSION; ++v) {
                for (const char* sql : MIGRATIONS[static_cast<std::size_t>(v)]) exec(c, sql);
            }
            exec(c, "DELETE FROM schema_version");
            exec(c, ("INSERT INTO schema_version(version) VALUES(" +
                     std::to_string(SCHEMA_VERSION) + ")")
                        .c_str());
        },
        true);
}

}  // namespace tevra::server
