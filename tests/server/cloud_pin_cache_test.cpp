// A right PIN checked recently is believed without a new Argon2id run; everything else still
// pays the full check and counts exactly as before.

#include <atomic>

#include "cloud_fixture.h"
#include "pin_cache.h"
#include "pin_hash.h"

using namespace tevra::test;
using nlohmann::json;

class CloudPinCache : public CloudFixture {
  protected:
    void SetUp() override {
        CloudFixture::SetUp();
        tevra::server::ServiceConfig c = cfg_;
        c.on_pin_check = [this] { checks_ += 1; };
        restart(c);
    }
    std::string info(const Device& d, const std::string& pin) {
        const json r = post({{"a", "info"}, {"id", d.id}, {"pin", pin}, {"session", d.session}});
        return r.value("ok", false) ? "" : r.value("error", "?");
    }
    // Full checks made by the requests inside `f`.
    template <typename F>
    int checks_during(F f) {
        const int before = checks_;
        f();
        return checks_ - before;
    }
    // Changes the account's row behind the server's back.
    void update(const Device& d, const std::string& set) {
        sql("UPDATE accounts SET " + set + " WHERE id = " + d.id);
    }

    std::atomic<int> checks_{0};
};

TEST_F(CloudPinCache, PeriodicChecksPayOneArgon2idRunPerTimeOut) {
    const Device d = create("4321");
    EXPECT_EQ(checks_during([&] { EXPECT_EQ(info(d, "4321"), ""); }), 1);
    EXPECT_EQ(checks_during([&] {
                  for (int i = 0; i < 9; ++i) {
                      EXPECT_EQ(info(d, "4321"), "");
                      clock_.advance(30);
                  }
              }),
              0);
    // Still fresh one second before the time-out, gone at it: then one full check again.
    clock_.advance(static_cast<double>(cfg_.pin_cache_ttl) - 271);
    EXPECT_EQ(checks_during([&] { EXPECT_EQ(info(d, "4321"), ""); }), 0);
    clock_.advance(1);
    EXPECT_EQ(checks_during([&] { EXPECT_EQ(info(d, "4321"), ""); }), 1);
    EXPECT_EQ(checks_during([&] { EXPECT_EQ(info(d, "4321"), ""); }), 0);
}

TEST_F(CloudPinCache, AWrongPinIsCheckedCountedAndForgetsTheRightOne) {
    const Device d = create("4321");
    ASSERT_EQ(info(d, "4321"), "");
    for (const char* wrong : {"0000", "43210", "4322"}) {
        EXPECT_EQ(checks_during([&] { EXPECT_EQ(info(d, wrong), "auth") << wrong; }), 1);
        // The right PIN pays the full check again after any failure.
        EXPECT_EQ(checks_during([&] { EXPECT_EQ(info(d, "4321"), ""); }), 1);
    }
    // Those three counted: two more lock the account, and the right PIN waits it out.
    EXPECT_EQ(info(d, "0000"), "auth");
    EXPECT_EQ(info(d, "0000"), "auth");
    EXPECT_EQ(checks_during([&] { EXPECT_EQ(info(d, "4321"), "locked"); }), 0);
    clock_.advance(static_cast<double>(cfg_.lock_base));
    EXPECT_EQ(checks_during([&] { EXPECT_EQ(info(d, "4321"), ""); }), 1);
}

TEST_F(CloudPinCache, ACachedPinStillWaitsOutALock) {
    const Device d = create("4321");
    ASSERT_EQ(info(d, "4321"), "");
    const auto now = static_cast<long long>(clock_.unix_now());
    update(d, "locked_until = " + std::to_string(now + 60));
    EXPECT_EQ(checks_during([&] { EXPECT_EQ(info(d, "4321"), "locked"); }), 0);
}

TEST_F(CloudPinCache, ANewPinHashOrADeletedAccountNeverMatches) {
    const Device d = create("4321");
    ASSERT_EQ(info(d, "4321"), "");
    update(d, "pin_hash = '" + tevra::server::PinHasher(cfg_.pin_cost).hash("8765") + "'");
    EXPECT_EQ(checks_during([&] { EXPECT_EQ(info(d, "4321"), "auth"); }), 1);
    EXPECT_EQ(checks_during([&] { EXPECT_EQ(info(d, "8765"), ""); }), 1);
    EXPECT_EQ(checks_during([&] { EXPECT_EQ(info(d, "8765"), ""); }), 0);

    ASSERT_EQ(post({{"a", "delete"}, {"id", d.id}, {"pin", "8765"}})["ok"], true);
    EXPECT_EQ(checks_during([&] { EXPECT_EQ(info(d, "8765"), "auth"); }), 1);
}

TEST_F(CloudPinCache, TurnedOffEveryRequestPaysTheFullCheck) {
    tevra::server::ServiceConfig c = cfg_;
    c.pin_cache_size = 0;
    restart(c);
    const Device d = create("4321");
    EXPECT_EQ(checks_during([&] {
                  for (int i = 0; i < 3; ++i) EXPECT_EQ(info(d, "4321"), "");
              }),
              3);
}

TEST(PinCache, HoldsAtMostItsCapacityDroppingTheOldestCheck) {
    tevra::server::PinCache cache(300, 2);
    const std::string hash = "$argon2id$stand-in";
    cache.remember(1, hash, "1111", 1000);
    cache.remember(2, hash, "2222", 1010);
    cache.remember(1, hash, "1111", 1020);  // a newer check of the same account takes no room
    EXPECT_EQ(cache.size(), 2u);
    cache.remember(3, hash, "3333", 1030);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_FALSE(cache.recent(2, hash, "2222", 1030));
    EXPECT_TRUE(cache.recent(1, hash, "1111", 1030));
    EXPECT_TRUE(cache.recent(3, hash, "3333", 1030));
    EXPECT_FALSE(cache.recent(3, hash, "1111", 1030));
    EXPECT_FALSE(cache.recent(3, hash + "x", "3333", 1030));
}
