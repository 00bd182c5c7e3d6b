// Two servers on one database, as behind a load balancer: each with its own connections, PIN
// cache and workers, so only what the store holds is shared.
#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "cloud_fixture.h"
#include "test_database.h"

using namespace tevra::test;
using nlohmann::json;

namespace {

std::string error_of(const json& r) {
    return r.value("ok", true) ? "" : r.value("error", "?");
}

std::string code(int n) {
    return "TEVRA1:" + std::string(200, 'A') + std::to_string(n);
}

}  // namespace

class SharedStore : public CloudFixture {
  protected:
    void SetUp() override {
        CloudFixture::SetUp();
        start_second(cfg_);
    }
    void TearDown() override {
        second_.stop();
        CloudFixture::TearDown();
    }
    void start_second(const tevra::server::ServiceConfig& c) {
        second_.stop();
        ASSERT_TRUE(second_.start(db_path_, clock_, c));
    }
    // Server 0 is the fixture's own, server 1 the second one.
    std::string at(int server) const { return server == 0 ? url() : second_.url(); }
    json post_to(int server, const Pairs& fields) {
        return post_all({Aimed{at(server), fields}})[0];
    }
    json claim(int server, const Device& d, const std::string& pin) {
        return post_to(server, {{"a", "claim"}, {"id", d.id}, {"pin", pin}});
    }
    // Each server checks the PIN once, so a burst that follows is served from their caches:
    // more full checks in flight at once than the lock-out allows are refused as guesses.
    void pin_known_to_both(const Device& d) {
        for (int server = 0; server < 2; ++server) ASSERT_EQ(error_of(info(server, d)), "");
    }
    json info(int server, const Device& d) {
        return post_to(server,
                       {{"a", "info"}, {"id", d.id}, {"pin", d.pin}, {"session", d.session}});
    }
    static Pairs save_fields(const Device& d, const std::string& data, long long base, bool force) {
        return {{"a", "save"},
                {"id", d.id},
                {"pin", d.pin},
                {"session", d.session},
                {"data", data},
                {"base", std::to_string(base)},
                {"force", force ? "1" : "0"}};
    }

    RunningCloud second_;
};

TEST_F(SharedStore, ASaveThroughOneIsLoadedThroughTheOther) {
    const Device phone = create();
    const json saved = post_to(0, save_fields(phone, code(1), 0, false));
    ASSERT_EQ(error_of(saved), "");
    const json loaded = post_to(1, {{"a", "load"}, {"id", phone.id}, {"pin", phone.pin}});
    ASSERT_EQ(error_of(loaded), "");
    EXPECT_EQ(loaded["data"], code(1));
    EXPECT_EQ(loaded["saved_at"], saved["saved_at"]);
    // The load took the session, whichever server the phone asks next.
    EXPECT_EQ(error_of(info(0, phone)), "session");
    EXPECT_EQ(error_of(info(1, phone)), "session");
}

TEST_F(SharedStore, AClaimThroughOneMakesTheOtherRefuseTheOldSession) {
    Device phone = create();
    ASSERT_EQ(error_of(info(1, phone)), "");
    Device desk = phone;
    desk.session = claim(0, desk, desk.pin)["session"];
    EXPECT_EQ(error_of(info(1, phone)), "session");
    EXPECT_EQ(error_of(post_to(1, save_fields(phone, code(2), 0, true))), "session");
    EXPECT_EQ(error_of(post_to(1, save_fields(desk, code(3), 0, true))), "");
}

TEST_F(SharedStore, OfClaimsAtOnceOnBothExactlyOneSessionHolds) {
    const Device d = create();
    pin_known_to_both(d);
    std::vector<Aimed> claims;
    for (int i = 0; i < 16; ++i)
        claims.push_back({at(i % 2), {{"a", "claim"}, {"id", d.id}, {"pin", d.pin}}});
    int holding = 0;
    for (const json& r : post_all(claims)) {
        ASSERT_EQ(error_of(r), "") << r.dump();
        Device mine = d;
        mine.session = r["session"];
        holding += error_of(info(0, mine)) == "" && error_of(info(1, mine)) == "";
    }
    EXPECT_EQ(holding, 1);
}

TEST_F(SharedStore, WrongPinsSpreadOverBothLockTheAccount) {
    const Device d = create("4321");
    for (int i = 0; i < cfg_.account_fail_limit; ++i)
        ASSERT_EQ(error_of(claim(i % 2, d, "0000")), "auth") << i;
    EXPECT_EQ(error_of(claim(0, d, "4321")), "locked");
    EXPECT_EQ(error_of(claim(1, d, "4321")), "locked");
}

TEST_F(SharedStore, ParallelGuessesOnBothCannotSlipPastTheLimit) {
    tevra::server::ServiceConfig c = cfg_;
    c.pin_cost = {2, 2048, 1};  // slow enough for the guesses to overlap
    restart(c);
    start_second(c);
    const Device d = create("4321");
    const int checked = guess_at_once(d, {at(0), at(1)});
    EXPECT_EQ(checked, c.account_fail_limit);
    EXPECT_EQ(error_of(claim(1, d, "4321")), "locked");
}

TEST_F(SharedStore, FailuresFromOneAddressCountOnBoth) {
    tevra::server::ServiceConfig c = cfg_;
    c.address_fail_limit = 4;
    restart(c);
    start_second(c);
    const Device mine = create("1111");
    for (int i = 0; i < c.address_fail_limit; ++i)
        ASSERT_EQ(
            error_of(post_to(
                i % 2, {{"a", "load"}, {"id", "11111111" + std::to_string(i)}, {"pin", "1234"}})),
            "auth");
    EXPECT_EQ(error_of(claim(0, mine, "1111")), "muchos");
    EXPECT_EQ(error_of(claim(1, mine, "1111")), "muchos");
}

TEST_F(SharedStore, SavesAtOnceOnBothStayOrderedAndNoneAcknowledgedIsLost) {
    const Device d = create();
    const long long first = post_to(0, save_fields(d, code(0), 0, true))["saved_at"];
    pin_known_to_both(d);

    // Forced saves in the same second: every one is stored, each later than the one before.
    std::vector<Aimed> forced;
    for (int i = 1; i <= 20; ++i)
        forced.push_back({at(i % 2), save_fields(d, code(i), first, true)});
    std::set<long long> stamps;
    long long newest = first;
    int newest_code = 0;
    const std::vector<json> acks = post_all(forced);
    for (std::size_t i = 0; i < acks.size(); ++i) {
        ASSERT_EQ(error_of(acks[i]), "") << acks[i].dump();
        const long long at = acks[i]["saved_at"];
        EXPECT_GT(at, first);
        EXPECT_TRUE(stamps.insert(at).second) << "two saves stamped " << at;
        if (at > newest) newest = at, newest_code = static_cast<int>(i) + 1;
    }
    json loaded = post_to(1, {{"a", "load"}, {"id", d.id}, {"pin", d.pin}});
    EXPECT_EQ(loaded["data"], code(newest_code));
    EXPECT_EQ(loaded["saved_at"], newest);

    // Unforced saves on the same base: one wins, every other is told of the newer save.
    Device now = d;
    now.session = loaded["session"];
    std::vector<Aimed> racing;
    for (int i = 0; i < 20; ++i)
        racing.push_back({at(i % 2), save_fields(now, code(100 + i), newest, false)});
    int stored = -1;
    long long stored_at = 0;
    const std::vector<json> replies = post_all(racing);
    for (std::size_t i = 0; i < replies.size(); ++i) {
        const std::string e = error_of(replies[i]);
        if (e == "") {
            EXPECT_EQ(stored, -1) << "two saves on one base were both stored";
            stored = static_cast<int>(i);
            stored_at = replies[i]["saved_at"];
        } else {
            EXPECT_EQ(e, "newer") << replies[i].dump();
        }
    }
    ASSERT_GE(stored, 0);
    EXPECT_GT(stored_at, newest);
    loaded = post_to(0, {{"a", "load"}, {"id", d.id}, {"pin", d.pin}});
    EXPECT_EQ(loaded["data"], code(100 + stored));
    EXPECT_EQ(loaded["saved_at"], stored_at);
}

TEST_F(SharedStore, BothCarryOnWhenTheDatabaseDropsTheirConnections) {
    if (!TestDatabase::postgres()) GTEST_SKIP() << "a SQLite file has no connections to drop";
    tevra::server::ServiceConfig c = cfg_;
    c.pin_cost = {2, 2048, 1};  // slow enough for the guesses to overlap
    restart(c);
    start_second(c);
    const Device d = create("4321");
    sql("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
        "WHERE pid <> pg_backend_pid() AND datname = current_database()");
    // Each server looks for its lost key once a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(error_of(info(0, d)), "");
    EXPECT_EQ(error_of(info(1, d)), "");
    // Checks in flight count again under the servers' new keys.
    EXPECT_EQ(guess_at_once(d, {at(0), at(1)}), c.account_fail_limit);
}
