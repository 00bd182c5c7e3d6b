// The cloud-save protocol end to end: real HTTP over loopback against a real tevra-cloud.
#include <memory>
#include <mutex>
#include <regex>

#include "cloud_fixture.h"

using namespace tevra::test;
using nlohmann::json;

namespace {

// An export code of exactly n characters.
std::string code(std::size_t n, char fill = 'A') {
    // n must be at least 7, the length of the prefix: a smaller n wraps around as an unsigned
    // value and the string constructor throws. For example, code(9) is "TEVRA1:AA".
    return "TEVRA1:" + std::string(n - 7, fill);
}

// Empty means success, and so does a reply that has no "ok" at all. A refusal that carries no
// error text gives "?", so it can't pass for success when a test compares with "".
std::string error_of(const json& r) {
    return r.value("ok", true) ? "" : r.value("error", "?");
}

}  // namespace

TEST_F(CloudFixture, PingGivesTheServerTime) {
    const json r = ping();
    EXPECT_EQ(r["ok"], true);
    EXPECT_EQ(r["time"], 1'800'000'000);
    clock_.advance(42.7);
    // The manual clock now stands at 1'800'000'042.7; the reply carries whole seconds with the
    // fraction dropped, not rounded up to 43.
    EXPECT_EQ(ping()["time"], 1'800'000'042);
}

TEST_F(CloudFixture, NewAccountsGetDistinctNineDigitIdsAndLongSessions) {
    const Device a = create("1234");
    // The same PIN on purpose: neither the id nor the session may follow from the PIN alone.
    const Device b = create("1234");
    EXPECT_TRUE(std::regex_match(a.id, std::regex("[1-9][0-9]{8}"))) << a.id;
    EXPECT_NE(a.id, b.id);
    EXPECT_TRUE(std::regex_match(a.session, std::regex("[0-9a-f]{32,}"))) << a.session;
    EXPECT_NE(a.session, b.session);
}

TEST_F(CloudFixture, SaveThenLoadOnAnotherDevice) {
    const Device a = create("87654321");
    // The right PIN on an account without a save gives "vacia", not "auth". This refused load must
    // not take the session either: the info request that follows still succeeds with the session
    // from the account's creation.
    EXPECT_EQ(post({{"a", "load"}, {"id", a.id}, {"pin", a.pin}})["error"], "vacia");
    EXPECT_EQ(
        post({{"a", "info"}, {"id", a.id}, {"pin", a.pin}, {"session", a.session}})["saved_at"], 0);

    const json saved = save(a, code(500), 0, true);
    ASSERT_EQ(saved["ok"], true) << saved.dump();
    EXPECT_EQ(saved["saved_at"], 1'800'000'000);
    EXPECT_EQ(saved["time"], 1'800'000'000);

    clock_.advance(10);
    const json loaded = post({{"a", "load"}, {"id", a.id}, {"pin", a.pin}});
    ASSERT_EQ(loaded["ok"], true);
    EXPECT_EQ(loaded["data"], code(500));
    EXPECT_EQ(loaded["saved_at"], 1'800'000'000);
    // Each successful load hands out a new session, which the info request below must use in place
    // of the one from the account's creation.
    const std::string session = loaded["session"];
    EXPECT_NE(session, a.session);
    EXPECT_EQ(post({{"a", "info"}, {"id", a.id}, {"pin", a.pin}, {"session", session}})["saved_at"],
              1'800'000'000);
}

TEST_F(CloudFixture, SavesOfEitherCodeFormAreKept) {
    Device a = create();
    // Both saves are forced with base 0, because on the second pass the account already holds a
    // save and an unforced base of 0 would be refused as "newer".
    for (const std::string data : {"TEVRA2:QUJD", "TEVRA1:QUJE"}) {
        ASSERT_EQ(error_of(save(a, data, 0, true)), "") << data;
        const json loaded = post({{"a", "load"}, {"id", a.id}, {"pin", a.pin}});
        EXPECT_EQ(loaded["data"], data);
        // The load above has just replaced the session, so without this line the next save would
        // be refused with "session".
        a.session = loaded["session"];
    }
    EXPECT_EQ(error_of(save(a, "TEVRA3:QUJF", 0, true)), "peticion");
}

TEST_F(CloudFixture, NewestClaimWinsAndOlderSessionsAreTurnedAway) {
    Device phone = create();
    ASSERT_EQ(save(phone, code(100), 0, true)["ok"], true);
    // The copy shares id, PIN and session with the phone; only the claim below gives the desk a
    // session of its own and ends the phone's.
    Device desk = phone;
    const json claimed = post({{"a", "claim"}, {"id", desk.id}, {"pin", desk.pin}});
    ASSERT_EQ(claimed["ok"], true);
    desk.session = claimed["session"];

    // Both the base and the force flag would let this save through, so the refusal can come only
    // from the session: force overrides a newer save, never a lost session.
    EXPECT_EQ(error_of(save(phone, code(100, 'B'), 1'800'000'000, true)), "session");
    EXPECT_EQ(
        error_of(post(
            {{"a", "info"}, {"id", phone.id}, {"pin", phone.pin}, {"session", phone.session}})),
        "session");
    // Unforced, with the time of the phone's first save as base. It passes only if the phone's
    // refused attempt left the stored time as it was.
    EXPECT_EQ(error_of(save(desk, code(100, 'C'), 1'800'000'000, false)), "");

    // A load takes the session too.
    const json loaded = post({{"a", "load"}, {"id", phone.id}, {"pin", phone.pin}});
    ASSERT_EQ(loaded["data"], code(100, 'C'));
    EXPECT_EQ(error_of(post(
                  {{"a", "info"}, {"id", desk.id}, {"pin", desk.pin}, {"session", desk.session}})),
              "session");
    phone.session = loaded["session"];
    // The base has to come from the load's reply. The desk's save fell in the same second as the
    // first one and was stamped later than the clock, so 1'800'000'000 would now be out of date.
    EXPECT_EQ(error_of(save(phone, code(100, 'D'), loaded["saved_at"], false)), "");
}

TEST_F(CloudFixture, DeviceWithoutSessionMaySaveGuardedByBase) {
    Device d = create();
    // With no session to check, the base alone decides. Base 0 fits an account that has no save
    // yet; the second attempt with base 0 is behind the stored time and is refused, even though
    // its data is the same.
    d.session = "";
    const json first = save(d, code(64), 0, false);
    ASSERT_EQ(first["ok"], true);
    EXPECT_EQ(error_of(save(d, code(64), 0, false)), "newer");
}

TEST_F(CloudFixture, UploadOverANewerSaveIsRefusedUnlessForced) {
    Device a = create();
    const long long t1 = save(a, code(80, 'A'), 0, true)["saved_at"];
    // Another device loads, changes and saves within the same second.
    const json other = post({{"a", "load"}, {"id", a.id}, {"pin", a.pin}});
    Device b{a.id, a.pin, other["session"]};
    // The clock stands still throughout this test, so the server can't stamp a save with the bare
    // clock time: it must move past the stored one, or the two saves would look alike to a device
    // that compares times.
    const long long t2 = save(b, code(80, 'B'), t1, false)["saved_at"];
    EXPECT_GT(t2, t1);

    // The load above took the session away from a. Claiming it back makes sure that the next save
    // is judged by its base and not turned away with "session".
    a.session = post({{"a", "claim"}, {"id", a.id}, {"pin", a.pin}})["session"];
    const json refused = save(a, code(80, 'C'), t1, false);
    EXPECT_EQ(error_of(refused), "newer");
    // The refusal reports the time of the save that is in the way, here t2 and not the base that
    // was sent.
    EXPECT_EQ(refused["saved_at"], t2);
    EXPECT_EQ(post({{"a", "load"}, {"id", a.id}, {"pin", a.pin}})["data"], code(80, 'B'));

    // Checking the stored data with a load has again replaced the session, so a needs another
    // claim before it can save.
    a.session = post({{"a", "claim"}, {"id", a.id}, {"pin", a.pin}})["session"];
    const json forced = save(a, code(80, 'C'), t1, true);
    ASSERT_EQ(forced["ok"], true);
    // A forced save also gets a later time than the one it replaces, so a device still holding t2
    // as its base will be told "newer".
    EXPECT_GT(forced["saved_at"].get<long long>(), t2);
    EXPECT_EQ(post({{"a", "load"}, {"id", a.id}, {"pin", a.pin}})["data"], code(80, 'C'));
}

TEST_F(CloudFixture, SavesOverTheLimitAreRefusedAsTooLarge) {
    const Device a = create();
    // Taken after the account exists, so the comparison below shows that the refused save changed
    // nothing in the database.
    const std::string before = snapshot();
    EXPECT_EQ(error_of(save(a, code(cfg_.max_save + 1), 0, true)), "grande");
    EXPECT_EQ(snapshot(), before);
    // The limit counts the whole code, prefix included, and is inclusive: exactly max_save
    // characters pass, one more is refused.
    EXPECT_EQ(error_of(save(a, code(cfg_.max_save), 0, true)), "");

    // A body far beyond anything acceptable is refused by the server unread.
    const RawReply huge = raw("POST", "/cloud.php", "a=save&data=" + std::string(1 << 20, 'A'));
    EXPECT_EQ(huge.status, 413);
    EXPECT_EQ(huge.json()["error"], "grande");
}

TEST_F(CloudFixture, AccountErrorsTable) {
    const Device a = create("1234");
    ASSERT_EQ(save(a, code(40), 0, true)["ok"], true);
    // An account that has never saved, so that "vacia" can be told from "auth" with a correct PIN.
    const Device empty = create("5555");
    struct Case {
        Pairs fields;
        const char* error;
    };
    // A wrong PIN and an unknown id give the same "auth", so a reply doesn't tell whether an
    // account exists. The id "012345678" has nine digits and counts as well formed, though no
    // account can start with 0; eight digits, ten digits or a letter are "peticion". The first
    // save row leaves out "force", which has to be sent even when it is off.
    const std::vector<Case> cases = {
        {{{"a", "load"}, {"id", a.id}, {"pin", "9999"}}, "auth"},
        {{{"a", "load"}, {"id", "123123123"}, {"pin", "1234"}}, "auth"},
        {{{"a", "load"}, {"id", "012345678"}, {"pin", "1234"}}, "auth"},
        {{{"a", "load"}, {"id", empty.id}, {"pin", "5555"}}, "vacia"},
        {{{"a", "claim"}, {"id", a.id}, {"pin", "12345"}}, "auth"},
        {{{"a", "delete"}, {"id", a.id}, {"pin", "0000"}}, "auth"},
        {{{"a", "info"}, {"id", a.id}, {"pin", "1234"}, {"session", "ab12"}}, "session"},
        {{{"a", "new"}, {"pin", "123"}}, "peticion"},
        {{{"a", "new"}, {"pin", "123456789"}}, "peticion"},
        {{{"a", "new"}}, "peticion"},
        {{{"a", "load"}, {"id", a.id}}, "peticion"},
        {{{"a", "load"}, {"pin", "1234"}}, "peticion"},
        {{{"a", "info"}, {"id", a.id}, {"pin", "1234"}}, "peticion"},
        {{{"a", "save"},
          {"id", a.id},
          {"pin", "1234"},
          {"session", a.session},
          {"data", code(9)},
          {"base", "0"}},
         "peticion"},
        {{{"a", "save"},
          {"id", a.id},
          {"pin", "1234"},
          {"session", a.session},
          {"data", "not a code"},
          {"base", "0"},
          {"force", "1"}},
         "peticion"},
        {{{"a", "save"},
          {"id", a.id},
          {"pin", "1234"},
          {"session", a.session},
          {"data", code(9)},
          {"base", "-5"},
          {"force", "1"}},
         "peticion"},
        {{{"a", "save"},
          {"id", a.id},
          {"pin", "1234"},
          {"session", a.session},
          {"data", code(9)},
          {"base", "0"},
          {"force", "yes"}},
         "peticion"},
        {{{"a", "load"}, {"id", "12345678"}, {"pin", "1234"}}, "peticion"},
        {{{"a", "load"}, {"id", "1234567890"}, {"pin", "1234"}}, "peticion"},
        {{{"a", "load"}, {"id", "12345678x"}, {"pin", "1234"}}, "peticion"},
        {{{"a", "guardar"}, {"id", a.id}, {"pin", "1234"}}, "peticion"},
        {{{"id", a.id}, {"pin", "1234"}}, "peticion"},
    };
    for (const Case& c : cases) {
        const json r = post(c.fields);
        EXPECT_EQ(r["ok"], false) << r.dump();
        EXPECT_EQ(r.value("error", ""), c.error) << json(c.fields).dump();
        // Refusals carry the server's time too, as a whole number.
        EXPECT_TRUE(r["time"].is_number_integer());
    }
    // None of the refused saves and deletes touched the stored data, and the three wrong PINs
    // tried on this account don't keep the right one out.
    EXPECT_EQ(post({{"a", "load"}, {"id", a.id}, {"pin", "1234"}})["data"], code(40));
}

TEST_F(CloudFixture, DeleteRemovesTheAccountAndItsSave) {
    const Device a = create();
    ASSERT_EQ(save(a, code(40), 0, true)["ok"], true);
    EXPECT_EQ(post({{"a", "delete"}, {"id", a.id}, {"pin", a.pin}})["ok"], true);
    // A deleted account answers just as one that never existed.
    EXPECT_EQ(error_of(post({{"a", "load"}, {"id", a.id}, {"pin", a.pin}})), "auth");
    EXPECT_EQ(snapshot().find(code(40)), std::string::npos);
}

TEST_F(CloudFixture, PinsAndSessionsAreNeverStoredInClear) {
    const Device a = create("24681357");
    const std::string db = snapshot();
    EXPECT_EQ(db.find("24681357"), std::string::npos);
    EXPECT_EQ(db.find(a.session), std::string::npos);
    // Shows that the snapshot does hold the hashed credentials; without it, the two searches above
    // would also pass on a snapshot that lacks the accounts.
    EXPECT_NE(db.find("$argon2id$"), std::string::npos);
}

TEST_F(CloudFixture, SavesSurviveARestart) {
    const Device a = create();
    ASSERT_EQ(save(a, code(300), 0, true)["ok"], true);
    restart(cfg_);
    EXPECT_EQ(post({{"a", "load"}, {"id", a.id}, {"pin", a.pin}})["data"], code(300));
}

TEST_F(CloudFixture, ARepeatedFailureIsLoggedOnceAMinute) {
    // Held by shared pointers because the server keeps a copy of the log function, which may
    // outlive this test's locals. The mutex is needed because the server can log from its own
    // threads while the test reads.
    auto lines = std::make_shared<std::vector<std::string>>();
    auto guard = std::make_shared<std::mutex>();
    tevra::server::ServiceConfig c = cfg_;
    c.log = [lines, guard](const std::string& line) {
        std::lock_guard lock(*guard);
        lines->push_back(line);
    };
    restart(c);
    // Created while the table still exists, so the claims below fail on the database and not on an
    // unknown account.
    const Device d = create("1234");
    // The accounts gone behind the server's back: every login fails inside the server.
    sql("ALTER TABLE accounts RENAME TO accounts_gone");
    const auto logged = [&] {
        std::lock_guard lock(*guard);
        return *lines;
    };
    const Pairs claim = {{"a", "claim"}, {"id", d.id}, {"pin", "1234"}};
    // The clock doesn't move here: the first failure is written and the other 29 are only counted.
    for (int i = 0; i < 30; ++i) ASSERT_EQ(post(claim).value("error", ""), "interno");
    ASSERT_EQ(logged().size(), 1u);
    EXPECT_EQ(logged()[0].find("(repetido"), std::string::npos) << logged()[0];

    clock_.advance(30);
    ASSERT_EQ(post(claim).value("error", ""), "interno");
    EXPECT_EQ(logged().size(), 1u);
    // Now 61 seconds after the first line. The count takes in the 29 early repeats, the one at 30
    // seconds and the one that triggers this line: 29 + 1 + 1 = 31.
    clock_.advance(31);
    ASSERT_EQ(post(claim).value("error", ""), "interno");
    ASSERT_EQ(logged().size(), 2u);
    EXPECT_EQ(logged()[1], logged()[0] + " (repetido 31 veces)");
    sql("ALTER TABLE accounts_gone RENAME TO accounts");
}
