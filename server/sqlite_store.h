#pragma once
// The embedded store: one SQLite file, for a server run by a player for friends. Transactions
// take the file's write lock, so even two processes on one file stay consistent.
#include <mutex>
#include <string>
#include <vector>

#include "cloud_store.h"

struct sqlite3;

namespace tevra::server {

class SqliteStore final : public CloudStore {
  public:
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void transact(const Work& work, bool durable = false) override;
    std::string describe() const override { return "SQLite " + path_; }

  private:
    class Stmt;
    class Tx;
    void exec(const char* sql);
    void upgrade();
    // Settings, functions, layout and stale checks of a file just opened.
    void prepare();

    std::mutex mutex_;  // one transaction at a time on the one connection
    std::string path_;
    sqlite3* db_ = nullptr;
};

}  // namespace tevra::server
