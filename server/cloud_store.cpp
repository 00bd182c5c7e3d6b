/*
 * Picks the database by the prefix of the string: a PostgreSQL URI opens PgStore, while anything
 * else is taken as a SQLite path.
 */
#include "cloud_store.h"

#include "pg_store.h"
#include "sqlite_store.h"

namespace tevra::server {

bool CloudStore::is_postgres(std::string_view where) {
    return where.starts_with("postgresql://") || where.starts_with("postgres://");
}

std::unique_ptr<CloudStore> CloudStore::open(const std::string& where, int connections) {
    if (is_postgres(where)) return std::make_unique<PgStore>(where, connections);
    return std::make_unique<SqliteStore>(where);
}

}  // namespace tevra::server
