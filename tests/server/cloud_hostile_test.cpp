// Requests our client never sends: each gets a clear refusal and changes nothing stored.
#include "cloud_fixture.h"

using namespace tevra::test;
using nlohmann::json;

// Each test runs between a snapshot of the store and its comparison, so a test body checks only
// the replies. A refused request that still wrote something fails in TearDown, whichever test sent
// it.
class CloudHostile : public CloudFixture {
  protected:
    void SetUp() override {
        CloudFixture::SetUp();
        a_ = create("1234");
        // A forced save gives the account known data to lose. If it fails, the assertion ends
        // SetUp before the snapshot is taken and the test body does not run.
        ASSERT_EQ(save(a_, "TEVRA1:QUJD", 0, true)["ok"], true);
        // Taken last, or the new account and its save would themselves count as changes.
        before_ = snapshot();
    }
    void TearDown() override {
        // Compared before the load below, because a successful load takes over the session and so
        // changes the store.
        EXPECT_EQ(snapshot(), before_);
        // The right PIN must still open the account, so the refused requests have not locked it
        // either.
        EXPECT_EQ(post({{"a", "load"}, {"id", a_.id}, {"pin", "1234"}})["data"], "TEVRA1:QUJD");
        CloudFixture::TearDown();
    }
    void expect_refused(const RawReply& r, long status, const char* error) {
        // The defaults are chosen to fail: a reply without "ok" reads as true and one without
        // "error" as empty, so neither passes for a refusal.
        EXPECT_EQ(r.status, status) << r.body;
        const json j = r.json();
        EXPECT_EQ(j.value("ok", true), false) << r.body;
        EXPECT_EQ(j.value("error", ""), error) << r.body;
        EXPECT_TRUE(j.contains("time"));
    }
    Device a_;
    std::string before_;
};

TEST_F(CloudHostile, SqlInEveryField) {
    const std::vector<std::string> payloads = {"' OR '1'='1", "1; DROP TABLE accounts; --",
                                               "\" OR 1=1 --", "%' --", "123456789' --"};
    const std::vector<std::string> keys = {"a", "id", "pin", "session", "data", "base", "force"};
    for (const std::string& bad : payloads) {
        for (const std::string& key : keys) {
            // A complete forced save with the right PIN and session, which would replace QUJD with
            // QUJE. Only one field is spoiled at a time, so the refusal must come from that field:
            // 5 payloads in 7 fields make 35 requests.
            Pairs f = {{"a", "save"},           {"id", a_.id},           {"pin", "1234"},
                       {"session", a_.session}, {"data", "TEVRA1:QUJE"}, {"base", "0"},
                       {"force", "1"}};
            for (auto& [k, v] : f) {
                if (k == key) v = bad;
            }
            const json r = post(f);
            // A malformed PIN or id is refused as a bad request, not answered with "auth" like a
            // wrong guess.
            EXPECT_EQ(r.value("error", ""), "peticion") << key << " = " << bad;
        }
    }
}

TEST_F(CloudHostile, MalformedBodies) {
    const std::string good = "a=load&id=" + a_.id + "&pin=1234";
    const std::vector<std::string> bodies = {
        "",
        "a=load&id=" + a_.id + "&pin=1234&pin=9999",  // a key twice
        "a=load&id=" + a_.id + "&pin=12%3",           // broken escape
        "a=load&id=" + a_.id + "&pin=12%zz",
        "a=lo%00ad&id=" + a_.id + "&pin=1234",
        "a=load&id=" + a_.id + "&pin=" + std::string(100'000, '1'),
        "a=load&id=" + std::string(100'000, '9') + "&pin=1234",
        "a=save&id=" + a_.id + "&pin=1234&session=" + std::string(5000, 'a') +
            "&data=TEVRA1:QUJE&base=0&force=1",
        "a=save&id=" + a_.id + "&pin=1234&session=" + a_.session +
            "&data=TEVRA1:QUJE&base=99999999999999999999999&force=1",
    };
    for (const std::string& b : bodies) {
        expect_refused(raw("POST", "/cloud.php", b), 400, "peticion");
    }
    // The valid load stays intact at the front, so only the hundred extra fields, k0 to k99, can
    // cause the refusal.
    std::string many = good;
    for (int i = 0; i < 100; ++i) many += "&k" + std::to_string(i) + "=1";
    expect_refused(raw("POST", "/cloud.php", many), 400, "peticion");
    // Form fields in any other body type are not read.
    expect_refused(raw("POST", "/cloud.php", good, "application/json"), 400, "peticion");
}

TEST_F(CloudHostile, WrongMethodsPathsAndActions) {
    // The id and PIN are right, so a server that acted on any of these requests would delete the
    // account and TearDown would notice.
    const std::string body = "a=delete&id=" + a_.id + "&pin=1234";
    expect_refused(raw("GET", "/cloud.php?" + body), 405, "peticion");
    expect_refused(raw("PUT", "/cloud.php", body), 405, "peticion");
    expect_refused(raw("DELETE", "/cloud.php", body), 405, "peticion");
    expect_refused(raw("GET", "/cloud.php"), 400, "peticion");
    // Ping is allowed by GET, yet naming the action twice is refused instead of one value being
    // picked.
    expect_refused(raw("GET", "/cloud.php?a=ping&a=nada"), 400, "peticion");
    expect_refused(raw("GET", "/cloud.php?a=nada"), 400, "peticion");
    expect_refused(raw("POST", "/cloud.php", "a=nada&id=" + a_.id + "&pin=1234"), 400, "peticion");
    expect_refused(raw("POST", "/admin.php", body), 404, "peticion");
    expect_refused(raw("GET", "/../../etc/passwd"), 404, "peticion");
    // Behind a reverse proxy the endpoint may sit below a prefix.
    EXPECT_EQ(raw("GET", "/juegos/tevra/cloud.php?a=ping").json()["ok"], true);
}
