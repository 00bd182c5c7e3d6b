#pragma once
// The database a test's cloud server runs on. By default a SQLite file in the test's own
// directory; with TEVRA_TEST_STORE=postgresql, a fresh database in a throw-away PostgreSQL
// cluster that the test binary starts on a Unix socket in a temporary directory (on first use)
// and stops when it exits.
#include <filesystem>
#include <string>

namespace tevra::test {

class TestDatabase {
  public:
    // True when this run's servers use PostgreSQL.
    static bool postgres();
    // A new, empty database: a file under `dir`, or a postgresql:// URI.
    static std::string fresh(const std::filesystem::path& dir);
    // A new, empty PostgreSQL database whatever the run's store, in a cluster that waits for
    // the disk as a real one does (the tests' cluster does not): for measurements.
    static std::string fresh_durable_postgres();
    // Runs `sql` on a database made by fresh(); the rows, each value followed by '|' and each
    // row by a newline. Throws on an error.
    static std::string query(const std::string& where, const std::string& sql);
};

}  // namespace tevra::test
