// The cloud client against the real server on loopback: linking, automatic uploads, checks,
// conflicts, sessions, refusals, the account file and the server clock.
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "cloud_harness.h"
#include "core/config.h"
#include "core/fs.h"
#include "core/tr.h"
#include "game/staging.h"
#include "support/serve_loopback.h"

namespace tevra::test {
namespace {

using json = nlohmann::json;

// A director whose state the test can change without touching the city.
struct StubDirector final : DirectorLink {
    json state = {{"weather", "sol"}};
    json to_dict() const override { return state; }
    void from_dict(const json& d) override { state = d; }
    void reset() override { state = json::object(); }
};

class Client : public CloudClient {
  protected:
    // Logs in and waits; returns the reply handed to the callback.
    json login_on(Device& d, const std::string& id, const std::string& pin) {
        json out;
        d.cloud->login(id, pin, [&](const Cloud::Reply& r) { out = r; });
        settle();
        return out;
    }
    // A second device logs in to a's account, changes the city and uploads it, then is put
    // away (its next start would claim the session back).
    Device& save_elsewhere(Device& a) {
        Device& b = device();
        EXPECT_TRUE(login_on(b, a.cloud->id, "1234").value("ok", false));
        b.change(5000);
        b.cloud->leaving();
        settle();
        b.ticking = false;
        return b;
    }
};

TEST_F(Client, CreateLinksUploadsAndKeepsThePinOutOfTheFile) {
    Device& a = device();
    json reply;
    a.cloud->create("2468", [&](const Cloud::Reply& r) { reply = r; });
    settle();
    ASSERT_TRUE(reply.value("ok", false)) << reply.dump();
    EXPECT_EQ(reply.value("id", ""), a.cloud->id);
    EXPECT_EQ(a.cloud->id.size(), 9u);
    EXPECT_GT(a.cloud->synced_at, 0);
    EXPECT_EQ(a.http.count("new"), 1);
    EXPECT_EQ(a.http.count("save"), 1);
    EXPECT_NE(a.http.sent.back().body.find("&force=1"), std::string::npos);
    const std::string cfg = read_file(a.cloud->config_path()).value_or("");
    EXPECT_NE(cfg.find(a.cloud->id), std::string::npos);
    EXPECT_EQ(cfg.find("pin"), std::string::npos);
    EXPECT_EQ(cfg.find("2468"), std::string::npos);
    EXPECT_EQ(a.secrets.lookup(a.cloud->id), "2468");
    for (const auto& l : a.log) EXPECT_EQ(l.find("2468"), std::string::npos) << l;
    // The form carries the PIN: no redirect may hand it to another host.
    for (const HttpRequest& r : a.http.sent) EXPECT_TRUE(r.stay_on_host) << r.url;

    // Another device with the id and PIN gets the same city.
    Device& b = device();
    EXPECT_TRUE(login_on(b, a.cloud->id, "2468").value("ok", false));
    EXPECT_EQ(b.game->coins(), 2500);
    EXPECT_EQ(b.cloud->id, a.cloud->id);
}

TEST_F(Client, TenChangesGiveOneUploadEightSecondsAfterTheLast) {
    Device& a = device();
    create(a);
    pump(1.0);  // the start claim and its check
    const int before = a.http.count("save");
    double last = 0.0;
    for (int i = 0; i < 10; ++i) {
        a.change();
        last = clock_.unix_now();
        pump(1.0);
    }
    pump(6.5);
    EXPECT_EQ(a.http.count("save"), before);
    pump(1.0);
    ASSERT_EQ(a.http.count("save"), before + 1);
    EXPECT_NEAR(a.http.times("save").back() - last, Cloud::SAVE_DELAY, 0.51);
    pump(20.0);
    EXPECT_EQ(a.http.count("save"), before + 1);
}

TEST_F(Client, DirectorOnlyChangesAreNotUploaded) {
    Device& a = device();
    StubDirector dir;
    a.game->director = &dir;
    create(a);
    pump(1.0);
    const int before = a.http.count("save");
    dir.state = {{"weather", "tormenta"}, {"events", json::array({"fiesta"})}};
    a.game->stats_changed.emit();
    pump(12.0);
    EXPECT_EQ(a.http.count("save"), before);
    a.game->director = nullptr;
}

TEST_F(Client, LeavingUploadsAtOnce) {
    Device& a = device();
    create(a);
    pump(1.0);
    const int before = a.http.count("save");
    a.change();
    pump(0.5);
    a.cloud->leaving();
    settle();
    EXPECT_EQ(a.http.count("save"), before + 1);
    // Nothing changed since: leaving again sends nothing.
    a.cloud->leaving();
    settle();
    EXPECT_EQ(a.http.count("save"), before + 1);
}

TEST_F(Client, UploadRetriesThirtySecondsAfterTheServerWasDown) {
    Device& a = device();
    create(a);
    pump(1.0);
    stop_server();
    a.change();
    pump(8.0);
    const int failed = a.http.count("save");
    const double at = a.http.times("save").back();
    EXPECT_TRUE(std::any_of(a.log.begin(), a.log.end(),
                            [](const std::string& l) { return l == "Nube save: red"; }));
    start_server();
    pump(29.0);
    EXPECT_EQ(a.http.count("save"), failed);
    pump(1.5);
    ASSERT_EQ(a.http.count("save"), failed + 1);
    EXPECT_NEAR(a.http.times("save").back() - at, Cloud::RETRY_SECS, 0.51);
    EXPECT_FALSE(a.cloud->busy);
}

TEST_F(Client, NewerSaveIsLoadedWithTheNotice) {
    Device& a = device();
    create(a);
    Device& b = save_elsewhere(a);
    const long long coins = b.game->coins();
    int loaded = 0;
    a.restart_cloud();  // the next start claims the session back, then checks
    auto c = a.cloud->auto_loaded.connect([&] { ++loaded; });
    pump(1.0);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(a.game->coins(), coins);
    EXPECT_EQ(a.cloud->notice, tr("Partida actualizada desde la nube"));
    EXPECT_EQ(a.cloud->synced_at, b.cloud->synced_at);
}

TEST_F(Client, ConflictIsAskedOnceUntilARequestSucceeds) {
    Device& a = device();
    create(a);
    Device& b = save_elsewhere(a);
    Staging::coins(*a.game) += 77;  // a local change the cloud has not seen
    std::vector<long long> asked;
    a.restart_cloud();
    auto c = a.cloud->conflict.connect([&](long long at) { asked.push_back(at); });
    pump(0.5);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], b.cloud->synced_at);
    pump(65.0);  // two more checks see the same newer save
    EXPECT_GE(a.http.count("info"), 3);
    EXPECT_EQ(asked.size(), 1u);

    // Keeping this device's city clears the question.
    json up;
    a.cloud->upload(true, [&](const Cloud::Reply& r) { up = r; });
    settle();
    EXPECT_TRUE(up.value("ok", false)) << up.dump();
    EXPECT_EQ(a.game->coins(), 2500 + 77);
}

TEST_F(Client, SecondDeviceClaimKicksTheFirstOnce) {
    Device& a = device();
    create(a);
    pump(1.0);
    Device& b = device();
    ASSERT_TRUE(login_on(b, a.cloud->id, "1234").value("ok", false));
    int kicks = 0;
    auto c = a.cloud->kicked.connect([&] { ++kicks; });
    // Two uploads from the screen in flight at once, both with the old session.
    a.change();
    a.cloud->upload(true, nullptr);
    a.cloud->upload(true, nullptr);
    settle();
    EXPECT_EQ(kicks, 1);
    EXPECT_TRUE(a.cloud->is_kicked);
    // Kicked, the automatic work and the uploads stop.
    const int saves = a.http.count("save"), checks = a.http.count("info");
    a.change();
    pump(70.0);
    a.cloud->upload(false, nullptr);
    a.cloud->leaving();
    settle();
    EXPECT_EQ(kicks, 1);
    EXPECT_EQ(a.http.count("save"), saves);
    EXPECT_EQ(a.http.count("info"), checks);
}

TEST_F(Client, WrongPinAndLockedAccount) {
    Device& a = device();
    create(a, "1111");
    Device& b = device();
    json r = login_on(b, a.cloud->id, "2222");
    EXPECT_EQ(r.value("error", ""), "auth");
    EXPECT_EQ(Cloud::error_text("auth"), tr("ID o PIN incorrectos"));
    EXPECT_FALSE(b.cloud->linked());
    for (int i = 0; i < 4; ++i) login_on(b, a.cloud->id, "2222");
    r = login_on(b, a.cloud->id, "1111");
    EXPECT_EQ(r.value("error", ""), "locked");
    EXPECT_EQ(Cloud::error_text("locked"),
              tr("Demasiados intentos con esa cuenta: espera unos minutos"));
    EXPECT_FALSE(b.cloud->linked());
}

TEST_F(Client, DataThatTheLoginPinCannotOpenKeepsTheAccount) {
    Device& a = device();
    create(a, "1111");
    const std::string first = a.cloud->id;
    // A second account whose stored save was made under another password.
    Device& b = device();
    create(b, "3333");
    const std::string saved_data = b.game->export_code("4444");
    HttpRequest req;
    req.method = "POST";
    req.url = url();
    req.headers["Content-Type"] = "application/x-www-form-urlencoded";
    req.body = "a=save&id=" + b.cloud->id + "&pin=3333&session=" + url_encode(b.cloud->session) +
               "&data=" + url_encode(saved_data) + "&base=0&force=1";
    json stored;
    b.http.request(req,
                   [&](const HttpResponse& r) { stored = json::parse(r.body, nullptr, false); });
    settle();
    ASSERT_TRUE(stored.value("ok", false)) << stored.dump();

    Staging::coins(*a.game) = 4321;
    const json r = login_on(a, b.cloud->id, "3333");
    EXPECT_EQ(r.value("error", ""), "datos");
    EXPECT_EQ(r.value("text", ""), tr("Contraseña incorrecta o partida dañada"));
    EXPECT_EQ(a.cloud->id, first);
    EXPECT_EQ(a.cloud->pin, "1111");
    EXPECT_EQ(a.game->coins(), 4321);
    EXPECT_EQ(a.secrets.lookup(first), "1111");
}

TEST_F(Client, EarlierAccountFileWithPinIsMigrated) {
    Device& a = device();
    create(a, "5678");
    const std::string id = a.cloud->id;
    const long long synced = a.cloud->synced_at;
    Device& b = device();
    ASSERT_TRUE(write_file_atomic(b.cloud->config_path(),
                                  "[cloud]\nid = " + id + "\npin = 5678\nsynced_at = " +
                                      std::to_string(synced) + "\nhash = 0\n"));
    b.restart_cloud();
    EXPECT_TRUE(b.cloud->linked());
    EXPECT_EQ(b.cloud->pin, "5678");
    EXPECT_EQ(b.secrets.lookup(id), "5678");
    const std::string cfg = read_file(b.cloud->config_path()).value_or("");
    EXPECT_EQ(cfg.find("pin"), std::string::npos) << cfg;
    EXPECT_EQ(cfg.find("5678"), std::string::npos) << cfg;
    pump(0.5);  // the start claim works with the migrated PIN
    EXPECT_FALSE(b.cloud->session.empty());
    EXPECT_EQ(b.http.count("claim"), 1);
}

TEST_F(Client, ADamagedPinFileIsKeptAsideAndThePinTypedAgain) {
    Device& a = device();
    create(a, "5678");
    const std::string id = a.cloud->id;
    const std::string torn = "{\"" + id + "\": \"56";
    ASSERT_TRUE(write_file_atomic(a.secrets.path(), torn));
    const int claims = a.http.count("claim");
    a.restart_cloud();
    EXPECT_TRUE(a.cloud->linked());
    EXPECT_EQ(a.cloud->pin, "");
    const std::string kept = a.cloud->pin_lost();
    ASSERT_FALSE(kept.empty());
    const std::string name = std::filesystem::path(kept).filename().string();
    EXPECT_EQ(name.rfind("credentials.broken-", 0), 0u) << name;
    EXPECT_EQ(name.size(), std::string("credentials.broken-20231114-221320.json").size()) << name;
    EXPECT_EQ(read_file(kept), torn);
    struct stat st {};
    ASSERT_EQ(::stat(kept.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    pump(1.0);
    EXPECT_EQ(a.http.count("claim"), claims);  // no attempt spent on a PIN it does not have

    json reply;
    a.cloud->retype_pin("0000", [&](const Cloud::Reply& r) { reply = r; });
    settle();
    EXPECT_EQ(reply.value("error", ""), "auth");
    EXPECT_EQ(a.cloud->pin_lost(), kept);
    a.cloud->retype_pin("5678", [&](const Cloud::Reply& r) { reply = r; });
    settle();
    ASSERT_TRUE(reply.value("ok", false)) << reply.dump();
    EXPECT_TRUE(a.cloud->pin_lost().empty());
    EXPECT_EQ(a.cloud->pin, "5678");
    EXPECT_FALSE(a.cloud->session.empty());
    EXPECT_EQ(a.secrets.lookup(id), "5678");
    EXPECT_EQ(read_file(kept), torn);  // the damaged copy is never written over

    // Damaged again in the same second: kept under its own name.
    ASSERT_TRUE(write_file_atomic(a.secrets.path(), "garbage"));
    FileSecretStore again(a.dir);
    EXPECT_EQ(again.lookup(id), std::nullopt);
    EXPECT_NE(again.set_aside(), kept);
    EXPECT_EQ(read_file(again.set_aside()), "garbage");
    EXPECT_EQ(read_file(kept), torn);
}

TEST_F(Client, ServerClockFromHalfTheRoundTrip) {
    Device& a = device();
    server_clock_.set(clock_.unix_now() + 101.0);
    a.cloud->sync_time();
    clock_.advance(2.0);  // the reply is taken two seconds after sending
    settle();
    EXPECT_DOUBLE_EQ(a.game->server_offset(), 100.0);
    EXPECT_EQ(a.http.count("ping"), 1);
    pump(Cloud::CLOCK_SECS);
    EXPECT_EQ(a.http.count("ping"), 2);
}

TEST_F(Client, PlainHttpToAnotherHostIsRefused) {
    Device& a = device("http://cloud.example.com/cloud.php");
    json r;
    a.cloud->login("123456789", "97531", [&](const Cloud::Reply& rep) { r = rep; });
    EXPECT_EQ(r.value("error", ""), "red");
    a.cloud->create("97531", [&](const Cloud::Reply& rep) { r = rep; });
    pump(1.0);
    EXPECT_TRUE(a.http.sent.empty());
    EXPECT_FALSE(a.cloud->linked());
    const auto refusals = std::count_if(a.log.begin(), a.log.end(), [](const std::string& l) {
        return l.find("HTTP sin cifrar") != std::string::npos;
    });
    EXPECT_EQ(refusals, 1);
    for (const auto& l : a.log) EXPECT_EQ(l.find("97531"), std::string::npos) << l;
}

// A loopback endpoint that answers every request with a redirect to `to`, counting requests.
class Redirector {
  public:
    Redirector(int code, std::string to) {
        srv_.Post("/cloud.php", [this, code, to](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_redirect(to, code);
        });
        served_.start(srv_);
    }
    std::string url() const { return served_.url("/cloud.php"); }
    std::atomic<int> hits = 0;

  private:
    httplib::Server srv_;
    testkit::ServeLoopback served_;  // after srv_: stops it before it goes
};

// A loopback port that listens but is never answered: whether anything tried to connect.
struct Trap {
    Trap() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), len);
        ::listen(fd, 8);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        url = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/cloud.php";
    }
    ~Trap() { ::close(fd); }
    bool touched() const {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }
    int fd = -1;
    std::string url;
};

TEST_F(Client, RedirectToPlainHttpIsNoConnectionAndKeepsThePin) {
    // First onto a loopback trap, which shows that nothing connects; only then to another host
    // (a documentation address that no packet may reach).
    Trap trap;
    for (const std::string& to : {trap.url, std::string("http://192.0.2.1/cloud.php")}) {
        for (const int code : {307, 302}) {
            SCOPED_TRACE(std::to_string(code) + " " + to);
            Redirector redirector(code, to);
            Device& a = device(redirector.url());
            json r;
            a.cloud->login("123456789", "97531", [&](const Cloud::Reply& rep) { r = rep; });
            settle();
            EXPECT_EQ(r.value("ok", true), false);
            EXPECT_EQ(r.value("error", ""), "red");
            EXPECT_EQ(Cloud::error_text("red"), tr("No hay conexión con el servidor"));
            EXPECT_EQ(redirector.hits, 1);
            EXPECT_FALSE(a.cloud->linked());
            for (const auto& l : a.log) EXPECT_EQ(l.find("97531"), std::string::npos) << l;
            ASSERT_FALSE(trap.touched());
        }
    }
}

TEST_F(Client, AClaimThatFoundNoServerIsTriedAgainAndSavingResumes) {
    Device& a = device();
    create(a);
    pump(1.0);
    stop_server();
    const int claims = a.http.count("claim");
    a.restart_cloud();
    int changes = 0;
    auto c = a.cloud->changed.connect([&] { ++changes; });
    pump(0.5);
    ASSERT_EQ(a.http.count("claim"), claims + 1);
    EXPECT_EQ(changes, 1);  // the screens redraw: the request is over
    EXPECT_FALSE(a.cloud->busy);
    EXPECT_TRUE(a.cloud->session.empty());
    EXPECT_TRUE(a.cloud->claim_waiting());
    EXPECT_EQ(a.cloud->claim_error(), "red");
    // Nothing is uploaded while the session is missing.
    const int saves = a.http.count("save");
    a.change();
    pump(20.0);
    EXPECT_EQ(a.http.count("save"), saves);
    EXPECT_EQ(a.http.count("claim"), claims + 1) << "the retry waits its 30 s";
    // The server is back: the next try takes the session, and the change goes up.
    start_server();
    pump(30.0);
    EXPECT_EQ(a.http.count("claim"), claims + 2);
    EXPECT_FALSE(a.cloud->session.empty());
    EXPECT_FALSE(a.cloud->claim_waiting());
    EXPECT_EQ(a.cloud->claim_error(), "");
    EXPECT_GT(a.http.count("save"), saves);
}

TEST_F(Client, ARefusedClaimIsNotTriedAgain) {
    Device& a = device();
    create(a);
    pump(1.0);
    a.cloud->session.clear();
    a.cloud->pin = "9999";  // the PIN was changed elsewhere
    const int claims = a.http.count("claim");
    a.cloud->claim();
    pump(1.0);
    EXPECT_EQ(a.cloud->claim_error(), "auth");
    EXPECT_TRUE(a.cloud->claim_waiting());
    pump(90.0);
    EXPECT_EQ(a.http.count("claim"), claims + 1) << "retrying would lock the account";
}

}  // namespace
}  // namespace tevra::test
