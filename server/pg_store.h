#pragma once
// The shared store: PostgreSQL through libpq, for any number of servers behind a load balancer.
// Each process keeps a small pool of connections; each action is one READ COMMITTED
// transaction that locks the account row (and the address) it changes, and is run again when
// the database reports a serialization failure or a deadlock.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "cloud_store.h"

struct pg_conn;

namespace tevra::server {

class PgStore final : public CloudStore {
  public:
    // `uri` must not hold a password: libpq takes it from PGPASSWORD or PGPASSFILE.
    PgStore(const std::string& uri, int connections);
    ~PgStore() override;
    PgStore(const PgStore&) = delete;
    PgStore& operator=(const PgStore&) = delete;

    void transact(const Work& work, bool durable = false) override;
    std::string describe() const override;

  private:
    class Tx;
    pg_conn* connect();
    pg_conn* acquire();
    void release(pg_conn* c, bool healthy);
    void upgrade();
    void close_all();
    // Takes this process's key for its PIN checks, held on a connection of its own.
    void take_owner_key();
    // Takes a new key when the database has dropped that connection; looks once a second.
    void keep_owner_key();

    std::string uri_;
    std::string where_;  // host and database, for messages; never the URI itself
    int max_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<pg_conn*> idle_;
    int open_ = 0;
    std::mutex owner_mutex_;
    pg_conn* owner_conn_ = nullptr;  // guarded by owner_mutex_
    std::chrono::steady_clock::time_point next_owner_check_;
    std::atomic<int> owner_{0};
};

}  // namespace tevra::server
