// The store makes its tables on first start, upgrades older layouts in place, and leaves alone a
// database that a newer server wrote.
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <stdexcept>

#include "cloud_store.h"
#include "test_database.h"

using tevra::server::CloudStore;
using tevra::server::SCHEMA_VERSION;
using tevra::server::StoreTx;
using tevra::test::TestDatabase;

// Each test gets a directory and database of its own. The tests reach that database in two ways:
// through CloudStore, as a server does, and through TestDatabase::query, which sets up or reads
// rows without the store's help.
class Schema : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        // The process id and a random number keep test processes running at the same time out of
        // each other's directories.
        dir_ = std::filesystem::temp_directory_path() /
               ("tevra-schema-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        db_ = TestDatabase::fresh(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string version() const {
        // The result is text with a bar after the column and a newline after the row, so comparing
        // it with the number plus "|\n" also proves that the table holds exactly one row.
        return TestDatabase::query(db_, "SELECT version FROM schema_version");
    }

    std::filesystem::path dir_;
    std::string db_;
};

TEST_F(Schema, ANewDatabaseGetsTheCurrentLayoutOnce) {
    CloudStore::open(db_);
    // The second open finds the tables already made, as a restarted server would. Had it added its
    // version again, the query would return two rows.
    CloudStore::open(db_);
    EXPECT_EQ(version(), std::to_string(SCHEMA_VERSION) + "|\n");
}

TEST_F(Schema, ADatabaseFromANewerServerIsLeftAlone) {
    CloudStore::open(db_);
    // One above the current version is the smallest number that this server must not touch.
    const std::string newer = std::to_string(SCHEMA_VERSION + 1);
    TestDatabase::query(db_, "UPDATE schema_version SET version = " + newer);
    EXPECT_THROW(CloudStore::open(db_), std::runtime_error);
    // Throwing is not enough: the version must still be the newer one, so the refused open has not
    // marked the database as its own.
    EXPECT_EQ(version(), newer + "|\n");
}

TEST_F(Schema, AFileFromBeforeVersionsKeepsItsAccountsAndSaves) {
    if (TestDatabase::postgres()) GTEST_SKIP() << "PostgreSQL databases always had a version";
    // The layout of the first servers, with one account and its save.
    TestDatabase::query(db_, R"(
        CREATE TABLE accounts(id INTEGER PRIMARY KEY, pin_hash TEXT NOT NULL,
            session_hash TEXT NOT NULL, fails INTEGER NOT NULL DEFAULT 0,
            lock_level INTEGER NOT NULL DEFAULT 0, locked_until INTEGER NOT NULL DEFAULT 0,
            last_fail INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL);
        CREATE TABLE saves(id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
            data TEXT NOT NULL, saved_at INTEGER NOT NULL);
        CREATE TABLE addresses(addr TEXT PRIMARY KEY, window_start INTEGER NOT NULL,
            fails INTEGER NOT NULL, creates INTEGER NOT NULL);
        INSERT INTO accounts(id, pin_hash, session_hash, created_at) VALUES(123456789, 'h', 's', 1);
        INSERT INTO saves VALUES(123456789, 'TEVRA1:QUJD', 77);)");
    // The handmade layout has no schema_version table, so opening it has to recognise the old
    // tables, upgrade them and record the current version.
    const auto store = CloudStore::open(db_);
    EXPECT_EQ(version(), std::to_string(SCHEMA_VERSION) + "|\n");
    store->with([](StoreTx& tx) {
        // A failed assertion leaves only this lambda, which is enough to skip the reads that
        // depend on the account.
        ASSERT_TRUE(tx.account(123456789, false));
        EXPECT_EQ(tx.save(123456789)->data, "TEVRA1:QUJD");
        // The 77 was inserted by hand above, so an upgrade that stamped old saves with the current
        // time would fail here.
        EXPECT_EQ(tx.saved_at(123456789), 77);
        // The newer tables are there too.
        EXPECT_EQ(tx.checks_of_account(123456789, 0), 0);
    });
}
