/*
 * Hands tests empty databases and runs SQL on them, in SQLite or PostgreSQL. What a test gets is
 * only a string, a file path or a URI, and query() picks the library by its prefix. PostgreSQL
 * databases live in clusters held as function-local statics: each starts on first use, serves the
 * whole process and is removed at exit with its databases, so tests need not drop them.
 */
#include "test_database.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>

namespace tevra::test {

namespace {

// A PostgreSQL cluster of our own, alive from first use to the end of the process.
class Cluster {
  public:
    explicit Cluster(bool durable) {
        std::random_device rd;
        // The random number keeps directories apart when a process id comes round again or test
        // runs in separate containers share a temporary directory.
        dir_ = std::filesystem::temp_directory_path() /
               ("tevra-pg-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        // PostgreSQL refuses to run as root; CI runs as root, so the cluster then belongs to
        // the unprivileged account the Debian package makes.
        if (::geteuid() == 0) {
            // Ends in a space because it is put straight before each command; it stays empty for
            // an ordinary user. The change of owner must come before initdb, which then writes to
            // the directory as postgres.
            as_ = "runuser -u postgres -- ";
            run("chown postgres " + quoted(dir_.string()));
        }
        const std::string bin = TEVRA_PG_BINDIR;
        const std::string data = quoted((dir_ / "data").string());
        // Trust authentication is why uri() carries a user but no password.
        run(as_ + bin + "/initdb --no-sync -A trust -U tevra -E UTF8 --locale=C -D " + data + " >" +
            quoted((dir_ / "initdb.log").string()) + " 2>&1");
        // No TCP at all, and for tests no waiting for the disk: it is thrown away at exit.
        const std::string quick =
            durable ? "" : " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
        // -w waits until the server accepts connections, so a database can be created right after.
        // The socket goes into dir_, the same directory that uri() names as host; its path must
        // fit the system's short limit for Unix socket names.
        run(as_ + bin + "/pg_ctl -w -s -D " + data + " -l " +
            quoted((dir_ / "server.log").string()) + " -o \"-k " + dir_.string() +
            " -c listen_addresses='' -c max_connections=200" + quick + "\" start");
        started_ = true;
    }
    ~Cluster() {
        if (started_) {
            // An immediate stop skips the final checkpoint, which is fine as the files are deleted
            // next.
            std::system((as_ + TEVRA_PG_BINDIR + "/pg_ctl -s -m immediate -D " +
                         quoted((dir_ / "data").string()) + " stop")
                            .c_str());
        }
        std::error_code ec;
        // The overload with an error code reports failure without throwing, which a destructor
        // must not do.
        std::filesystem::remove_all(dir_, ec);
    }

    std::string uri(const std::string& db) const {
        return "postgresql:///" + db + "?host=" + dir_.string() + "&user=tevra";
    }
    std::string create_database() {
        const std::string name = "t" + std::to_string(++made_);
        // CREATE DATABASE needs a connection to some existing database; initdb always makes
        // "postgres". The counter gives t1, t2 and so on.
        TestDatabase::query(uri("postgres"), "CREATE DATABASE " + name);
        return uri(name);
    }

  private:
    static std::string quoted(const std::string& s) { return "'" + s + "'"; }
    static void run(const std::string& cmd) {
        if (std::system(cmd.c_str()) != 0) throw std::runtime_error("failed: " + cmd);
    }

    std::filesystem::path dir_;
    std::string as_;
    bool started_ = false;
    std::atomic<int> made_{0};
};

Cluster& cluster(bool durable) {
    if (!durable) {
        // Each static sits on its own path, so a run that never asks for the durable cluster
        // doesn't pay for starting it.
        static Cluster quick(false);
        return quick;
    }
    static Cluster slow(true);
    return slow;
}

std::string query_postgres(const std::string& uri, const std::string& sql) {
    // Owned before the status is checked, because a failed connection also returns an object that
    // must be finished.
    std::unique_ptr<PGconn, decltype(&PQfinish)> c(PQconnectdb(uri.c_str()), &PQfinish);
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error(std::string("connect: ") + PQerrorMessage(c.get()));
    std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(c.get(), sql.c_str()), &PQclear);
    const ExecStatusType st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error(sql + ": " + PQresultErrorMessage(r.get()));
    std::string out;
    for (int row = 0; row < PQntuples(r.get()); ++row) {
        for (int col = 0; col < PQnfields(r.get()); ++col) {
            // A row of 1 and NULL comes out as "1|NULL|" and a newline, the same form query_sqlite
            // gives.
            out += PQgetisnull(r.get(), row, col) ? "NULL" : PQgetvalue(r.get(), row, col);
            out += '|';
        }
        out += '\n';
    }
    return out;
}

std::string query_sqlite(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails, and it has to be closed.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path);
    }
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> guard(db, &sqlite3_close);
    // The server may hold a lock on the same file; wait up to five seconds for it instead of
    // failing at once.
    sqlite3_busy_timeout(db, 5000);
    std::string out;
    char* err = nullptr;
    // Captures nothing, so that it converts to the plain function pointer SQLite takes; the output
    // string arrives through the user pointer. Returning anything but 0 would abort the query.
    const auto row = [](void* user, int n, char** values, char**) {
        auto& s = *static_cast<std::string*>(user);
        for (int i = 0; i < n; ++i) s += std::string(values[i] ? values[i] : "NULL") + '|';
        s += '\n';
        return 0;
    };
    if (sqlite3_exec(db, sql.c_str(), row, &out, &err) != SQLITE_OK) {
        // Copied before the message is freed, since the exception needs it afterwards.
        const std::string why = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error(sql + ": " + why);
    }
    return out;
}

}  // namespace

bool TestDatabase::postgres() {
    const char* s = std::getenv("TEVRA_TEST_STORE");
    return s && std::string(s) == "postgresql";
}

std::string TestDatabase::fresh(const std::filesystem::path& dir) {
    if (!postgres()) {
        static std::atomic<int> n{0};
        // Only a new name: the file appears when something first opens it. The counter spans the
        // process, so calls with the same directory don't collide.
        return (dir / ("cloud-" + std::to_string(++n) + ".db")).string();
    }
    static std::mutex m;
    std::lock_guard lock(m);
    return cluster(false).create_database();
}

std::string TestDatabase::fresh_durable_postgres() {
    static std::mutex m;
    std::lock_guard lock(m);
    return cluster(true).create_database();
}

std::string TestDatabase::query(const std::string& where, const std::string& sql) {
    return where.starts_with("postgresql://") ? query_postgres(where, sql)
                                              : query_sqlite(where, sql);
}

}  // namespace tevra::test
