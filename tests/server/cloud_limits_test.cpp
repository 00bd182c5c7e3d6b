// Wrong PINs per account and failures per address: the guards of a 10,000-value PIN space.
#include "cloud_fixture.h"

using namespace tevra::test;
using nlohmann::json;

namespace {

std::string error_of(const json& r) {
    return r.value("ok", true) ? "" : r.value("error", "?");
}

}  // namespace

class CloudLimits : public CloudFixture {
  protected:
    json login(const Device& d, const std::string& pin) {
        return post({{"a", "claim"}, {"id", d.id}, {"pin", pin}});
    }
    void guess_wrong(const Device& d, int n) {
        for (int i = 0; i < n; ++i) ASSERT_EQ(error_of(login(d, "0000")), "auth") << i;
    }
};

TEST_F(CloudLimits, WrongPinsLockTheAccountForAGrowingTime) {
    const Device d = create("4321");
    guess_wrong(d, cfg_.account_fail_limit);

    // Now even the right PIN waits out the lock.
    json r = login(d, "4321");
    EXPECT_EQ(error_of(r), "locked");
    EXPECT_EQ(r["wait"], 60);
    clock_.advance(59);
    EXPECT_EQ(error_of(login(d, "4321")), "locked");
    clock_.advance(1);
    EXPECT_EQ(error_of(login(d, "4321")), "");

    // The next lock is twice as long.
    guess_wrong(d, cfg_.account_fail_limit);
    r = login(d, "4321");
    EXPECT_EQ(error_of(r), "locked");
    EXPECT_EQ(r["wait"], 120);
    clock_.advance(120);
    EXPECT_EQ(error_of(login(d, "4321")), "");
}

TEST_F(CloudLimits, RightPinDoesNotWipeTheCountButADayOfQuietDoes) {
    const Device d = create("4321");
    guess_wrong(d, cfg_.account_fail_limit - 1);
    // A player who is online cannot be used to reset a guesser's count.
    EXPECT_EQ(error_of(login(d, "4321")), "");
    guess_wrong(d, 1);
    EXPECT_EQ(error_of(login(d, "4321")), "locked");

    clock_.advance(60 + static_cast<double>(cfg_.fail_memory));
    guess_wrong(d, cfg_.account_fail_limit - 1);
    EXPECT_EQ(error_of(login(d, "4321")), "");
}

TEST_F(CloudLimits, ParallelGuessesCannotSlipPastTheLimit) {
    tevra::server::ServiceConfig c = cfg_;
    c.pin_cost = {2, 2048, 1};  // slow enough for the guesses to overlap
    restart(c);
    const Device d = create("4321");
    const int checked = guess_at_once(d, {url()});
    EXPECT_EQ(checked, c.account_fail_limit);
    EXPECT_EQ(error_of(login(d, "4321")), "locked");
}

TEST_F(CloudLimits, ACountLeftAtTheLimitWithoutALockHoldsNobody) {
    // What an earlier server left behind when it died in the middle of PIN checks.
    const Device d = create("4321");
    sql("UPDATE accounts SET fails = 7, locked_until = 0 WHERE id = " + d.id);
    EXPECT_EQ(error_of(login(d, "4321")), "");
    guess_wrong(d, cfg_.account_fail_limit);
    EXPECT_EQ(error_of(login(d, "4321")), "locked");
}

TEST_F(CloudLimits, LocksAreCappedAtTheLongestWait) {
    tevra::server::ServiceConfig c = cfg_;
    c.account_fail_limit = 1;
    c.lock_base = 1000;
    c.lock_max = 3000;
    c.address_fail_limit = 1000;
    restart(c);
    const Device d = create("4321");
    for (long long expect : {1000, 2000, 3000, 3000}) {
        guess_wrong(d, 1);
        const json r = login(d, "4321");
        EXPECT_EQ(r["wait"], expect);
        clock_.advance(static_cast<double>(expect));
    }
}

TEST_F(CloudLimits, ManyFailuresFromOneAddressGiveMuchos) {
    tevra::server::ServiceConfig c = cfg_;
    c.address_fail_limit = 3;
    restart(c);
    const Device mine = create("1111");
    // Spraying ids: each unknown id counts against the address.
    for (const char* id : {"111111111", "222222222", "333333333"}) {
        EXPECT_EQ(error_of(post({{"a", "load"}, {"id", id}, {"pin", "1234"}})), "auth");
    }
    EXPECT_EQ(error_of(login(mine, "1111")), "muchos");

    // Another address is not affected.
    const RawReply other = raw("POST", "/cloud.php", "a=claim&id=" + mine.id + "&pin=1111",
                               "application/x-www-form-urlencoded", "127.0.0.2");
    EXPECT_EQ(other.json()["ok"], true) << other.body;

    clock_.advance(static_cast<double>(c.address_window));
    EXPECT_EQ(error_of(login(mine, "1111")), "");
}

TEST_F(CloudLimits, AccountCreationIsLimitedPerAddress) {
    tevra::server::ServiceConfig c = cfg_;
    c.address_create_limit = 2;
    restart(c);
    create();
    create();
    EXPECT_EQ(error_of(post({{"a", "new"}, {"pin", "1234"}})), "muchos");
    clock_.advance(static_cast<double>(c.address_window));
    EXPECT_EQ(error_of(post({{"a", "new"}, {"pin", "1234"}})), "");
}

TEST_F(CloudLimits, BehindTheTrustedProxyEachClientHasItsOwnWindow) {
    tevra::server::ServiceConfig c = cfg_;
    c.address_fail_limit = 2;
    c.connections.trusted_proxy = "127.0.0.1";
    restart(c);
    const Device mine = create("1111");
    const auto claim = [&](const std::string& pin, const std::string& from,
                           const std::string& forwarded) {
        const RawReply r =
            raw("POST", "/cloud.php", "a=claim&id=" + mine.id + "&pin=" + pin,
                "application/x-www-form-urlencoded", from, {"X-Forwarded-For: " + forwarded});
        return error_of(r.json());
    };
    for (int i = 0; i < c.address_fail_limit; ++i)
        ASSERT_EQ(claim("0000", "127.0.0.1", "203.0.113.5"), "auth");
    struct Case {
        const char* from;
        const char* forwarded;
        const char* error;
    };
    const Case cases[] = {
        {"127.0.0.1", "203.0.113.5", "muchos"},
        {"127.0.0.1", "198.51.100.7", ""},
        // Only the address the proxy added counts; what the client wrote before it does not.
        {"127.0.0.1", "198.51.100.7, 203.0.113.5", "muchos"},
        {"127.0.0.1", "203.0.113.5, 198.51.100.7", ""},
        // Nobody else may name a client.
        {"127.0.0.2", "203.0.113.5", ""},
    };
    for (const Case& k : cases)
        EXPECT_EQ(claim("1111", k.from, k.forwarded), k.error) << k.from << " " << k.forwarded;
}

// Windows are kept as the connection limits count: an IPv6 client by its /64, an IPv4 one
// also when it comes mapped into IPv6. Rotating addresses in one network gains nothing.
TEST_F(CloudLimits, AddressesOfOneNetworkShareTheirWindows) {
    tevra::server::ServiceConfig c = cfg_;
    c.address_fail_limit = 1;
    c.address_create_limit = 1;
    c.connections.trusted_proxy = "127.0.0.1";
    restart(c);
    const auto from = [&](const std::string& client, const std::string& body) {
        const RawReply r = raw("POST", "/cloud.php", body, "application/x-www-form-urlencoded",
                               "127.0.0.1", {"X-Forwarded-For: " + client});
        return error_of(r.json());
    };
    const std::string guess = "a=load&id=111111111&pin=1234", fresh = "a=new&pin=1234";
    struct Case {
        const char* first;
        const char* second;
        bool shared;
    };
    const Case cases[] = {
        {"2001:db8:1:2::5", "2001:db8:1:2:ffff:ffff:ffff:ffff", true},
        {"2001:db8:1:2::5", "2001:DB8:1:2:0:0:0:9", true},
        {"203.0.113.5", "::ffff:203.0.113.5", true},
        {"::ffff:198.51.100.7", "198.51.100.7", true},
        {"2001:db8:1:2::5", "2001:db8:1:3::5", false},
        {"203.0.113.5", "203.0.113.6", false},
        {"::ffff:203.0.113.5", "::ffff:203.0.113.6", false},
    };
    for (const Case& k : cases) {
        clock_.advance(static_cast<double>(c.address_window));  // every case from fresh windows
        const std::string what = std::string(k.first) + " then " + k.second;
        ASSERT_EQ(from(k.first, guess), "auth") << what;
        EXPECT_EQ(from(k.second, guess), k.shared ? "muchos" : "auth") << what;
        ASSERT_EQ(from(k.first, fresh), "") << what;
        EXPECT_EQ(from(k.second, fresh), k.shared ? "muchos" : "") << what;
    }
}

TEST_F(CloudLimits, OnlyTheAllowedWebOriginMayReadReplies) {
    const auto allowed = [&](const std::string& body) {
        const RawReply r = raw("POST", "/cloud.php", body);
        const auto at = r.headers.find("Access-Control-Allow-Origin: ");
        if (at == std::string::npos) return std::string("none");
        return r.headers.substr(at + 29, r.headers.find('\r', at) - at - 29);
    };
    EXPECT_EQ(allowed("a=ping"), "none");
    for (const char* origin : {"*", "https://play.example.org"}) {
        tevra::server::ServiceConfig c = cfg_;
        c.allow_origin = origin;
        restart(c);
        // Refusals too, or the page could not tell the player what went wrong.
        for (const char* body : {"a=ping", "a=claim&id=123456789&pin=0000", "a=nonsense"})
            EXPECT_EQ(allowed(body), origin) << body;
    }
}
