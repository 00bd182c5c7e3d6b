// The tevra-cloud program itself: its options, serving, and stopping cleanly on SIGTERM.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "test_database.h"

namespace {

// `env` adds NAME=VALUE entries to the test's own environment.
pid_t spawn(const std::vector<std::string>& args, const std::string& out_file,
            const std::string& err_file = "/dev/null", const std::vector<std::string>& env = {}) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&fa, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    posix_spawn(&pid, TEVRA_CLOUD_BIN, &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

int exit_code(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int free_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

size_t keep(char* d, size_t s, size_t n, void* u) {
    static_cast<std::string*>(u)->append(d, s * n);
    return s * n;
}

// A GET, or a form POST when `form` is given; "" when no reply came.
std::string get(const std::string& url, const char* form = nullptr) {
    std::string body;
    CURL* e = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_TIMEOUT, 2L);
    if (form) curl_easy_setopt(e, CURLOPT_POSTFIELDS, form);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &keep);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &body);
    const CURLcode rc = curl_easy_perform(e);
    curl_easy_cleanup(e);
    return rc == CURLE_OK ? body : "";
}

// Waits until the server at `origin` answers its ping.
bool answers(const std::string& origin) {
    for (int i = 0; i < 500; ++i) {
        if (get(origin + "/cloud.php?a=ping").find("\"ok\":true") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class CloudCli : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tevra-cloud-cli-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        out_ = (dir_ / "out.txt").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    static std::string read(const std::string& path) {
        std::string text;
        std::FILE* f = std::fopen(path.c_str(), "r");
        char buf[4096];
        while (std::size_t n = f ? std::fread(buf, 1, sizeof buf, f) : 0) text.append(buf, n);
        if (f) std::fclose(f);
        return text;
    }
    std::filesystem::path dir_;
    std::string out_;
};

}  // namespace

TEST_F(CloudCli, HelpExplainsEveryOption) {
    EXPECT_EQ(exit_code(spawn({"tevra-cloud", "--help"}, out_)), 0);
    const std::string text = read(out_);
    for (const char* opt :
         {"--host", "--port", "--db", "--max-save", "--trust-proxy", "--allow-origin", "--metrics",
          "--log-format", "PGPASSFILE", "127.0.0.1"}) {
        EXPECT_NE(text.find(opt), std::string::npos) << opt;
    }
}

TEST_F(CloudCli, APasswordInTheDatabaseUriIsRefusedAndNeverShown) {
    const std::string err = (dir_ / "err.txt").string();
    for (const char* uri : {"postgresql://tevra:hunter2@127.0.0.1:1/tevra",
                            "postgresql://tevra@127.0.0.1:1/tevra?password=hunter2"}) {
        EXPECT_EQ(exit_code(spawn({"tevra-cloud", "--db", uri}, out_, err)), 1) << uri;
        const std::string said = read(err);
        EXPECT_NE(said.find("PGPASSFILE"), std::string::npos) << said;
        EXPECT_EQ(said.find("hunter2"), std::string::npos) << said;
    }
}

TEST_F(CloudCli, BadOptionsAreRefused) {
    for (std::vector<std::string> args :
         std::vector<std::vector<std::string>>{{"--port", "http"},
                                               {"--port", "70000"},
                                               {"--max-save", "-1"},
                                               {"--db"},
                                               {"--trust-proxy", "proxy.example.org"},
                                               {"--trust-proxy"},
                                               {"--allow-origin", "play.example.org"},
                                               {"--allow-origin", "https://a.org\r\nX: y"},
                                               {"--allow-origin", "https://a.org/path"},
                                               {"--metrics", "9787"},
                                               {"--metrics", "localhost:9787"},
                                               {"--metrics", "::1:9787"},
                                               {"--metrics", "127.0.0.1:0"},
                                               {"--log-format", "syslog"},
                                               {"--log-format"},
                                               {"--what"}}) {
        args.insert(args.begin(), "tevra-cloud");
        EXPECT_EQ(exit_code(spawn(args, out_)), 2) << args[1];
    }
}

TEST_F(CloudCli, ServesUntilSigterm) {
    const int port = free_port();
    const std::string db = (dir_ / "cloud.db").string();
    const pid_t pid = spawn({"tevra-cloud", "--port", std::to_string(port), "--db", db}, out_);
    ASSERT_GT(pid, 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/cloud.php?a=ping";
    std::string reply;
    for (int i = 0; i < 100 && reply.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        reply = get(url);
    }
    EXPECT_NE(reply.find("\"ok\":true"), std::string::npos) << reply;
    ::kill(pid, SIGTERM);
    EXPECT_EQ(exit_code(pid), 0);
    EXPECT_TRUE(std::filesystem::exists(db));
}

TEST_F(CloudCli, KillsDuringPinChecksLockNobodyOut) {
    const std::string origin = "http://127.0.0.1:" + std::to_string(free_port());
    const std::vector<std::string> cmd = {"tevra-cloud", "--port", origin.substr(17), "--db",
                                          tevra::test::TestDatabase::fresh(dir_)};
    pid_t pid = spawn(cmd, out_);
    ASSERT_TRUE(answers(origin));
    const std::string url = origin + "/cloud.php";
    std::vector<std::string> logins;
    for (int i = 0; i < 8; ++i) {
        const auto r = nlohmann::json::parse(get(url, "a=new&pin=2468"), nullptr, false);
        ASSERT_TRUE(r.is_object() && r.contains("id")) << r.dump();
        logins.push_back("a=claim&id=" + r["id"].get<std::string>() + "&pin=2468");
    }
    // Every player logs in with the right PIN at once, and the server dies while it checks.
    std::mt19937 pick(24);
    for (int round = 0; round < 100; ++round) {
        std::vector<std::thread> players;
        for (const std::string& form : logins)
            players.emplace_back([&url, &form] { get(url, form.c_str()); });
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(pick)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        for (auto& p : players) p.join();
        pid = spawn(cmd, out_);
        ASSERT_TRUE(answers(origin)) << "round " << round;
    }
    for (const std::string& form : logins) {
        const std::string reply = get(url, form.c_str());
        EXPECT_NE(reply.find("\"ok\":true"), std::string::npos) << reply;
    }
    ::kill(pid, SIGTERM);
    EXPECT_EQ(exit_code(pid), 0);
}

TEST_F(CloudCli, TwoProgramsOnOneDatabaseServeOneSetOfAccounts) {
    const std::string db = tevra::test::TestDatabase::fresh(dir_);
    std::vector<std::string> origins;
    std::vector<pid_t> pids;
    for (int i = 0; i < 2; ++i) {
        origins.push_back("http://127.0.0.1:" + std::to_string(free_port()));
        pids.push_back(spawn({"tevra-cloud", "--port", origins[i].substr(17), "--db", db}, out_));
        ASSERT_TRUE(answers(origins[i]));
    }
    const auto call = [&](int i, const std::string& form) {
        return nlohmann::json::parse(get(origins[i] + "/cloud.php", form.c_str()), nullptr, false);
    };
    const nlohmann::json made = call(0, "a=new&pin=2468");
    const std::string id = made.value("id", "");
    const std::string account = "&id=" + id + "&pin=2468";
    const std::string first = "&session=" + made.value("session", "");
    EXPECT_EQ(call(0, "a=save" + account + first + "&data=TEVRA2:QUJD&base=0&force=0")["ok"], true);
    const nlohmann::json loaded = call(1, "a=load" + account);
    EXPECT_EQ(loaded["data"], "TEVRA2:QUJD");
    EXPECT_EQ(call(0, "a=info" + account + first)["error"], "session");
    EXPECT_EQ(call(0, "a=info" + account + "&session=" + loaded.value("session", ""))["ok"], true);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(call(i % 2, "a=claim&id=" + id + "&pin=0000")["error"], "auth") << i;
    EXPECT_EQ(call(0, "a=claim" + account)["error"], "locked");
    EXPECT_EQ(call(1, "a=claim" + account)["error"], "locked");
    for (const pid_t pid : pids) {
        ::kill(pid, SIGTERM);
        EXPECT_EQ(exit_code(pid), 0);
    }
}

TEST_F(CloudCli, TellsSystemdOnceItListensAndWhenItStops) {
    // The service manager's end of NOTIFY_SOCKET.
    const std::string path = (dir_ / "notify").string();
    const int sock = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    const timeval wait{10, 0};
    ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    const auto message = [sock] {
        char buf[512];
        const ssize_t n = ::recv(sock, buf, sizeof buf, 0);
        return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
    };

    const std::string origin = "http://127.0.0.1:" + std::to_string(free_port());
    const pid_t pid =
        spawn({"tevra-cloud", "--port", origin.substr(17), "--db", (dir_ / "cloud.db").string()},
              out_, "/dev/null", {"NOTIFY_SOCKET=" + path});
    const std::string ready = message();
    EXPECT_NE(ready.find("READY=1"), std::string::npos) << ready;
    EXPECT_NE(ready.find("STATUS=serving " + origin + "/cloud.php"), std::string::npos) << ready;
    // Ready means listening: the first request after it is answered.
    EXPECT_NE(get(origin + "/cloud.php?a=ping").find("\"ok\":true"), std::string::npos);
    ::kill(pid, SIGTERM);
    EXPECT_EQ(message(), "STOPPING=1");
    EXPECT_EQ(exit_code(pid), 0);
    ::close(sock);
}

TEST_F(CloudCli, LinesForTheJournalCarryALevelAndNoTimeOfTheirOwn) {
    const std::string err = (dir_ / "err.txt").string();
    const auto run = [&](const std::vector<std::string>& extra,
                         const std::vector<std::string>& env) {
        const std::string origin = "http://127.0.0.1:" + std::to_string(free_port());
        std::vector<std::string> args = {"tevra-cloud", "--port", origin.substr(17), "--db",
                                         (dir_ / "cloud.db").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const pid_t pid = spawn(args, out_, err, env);
        EXPECT_TRUE(answers(origin));
        ::kill(pid, SIGTERM);
        EXPECT_EQ(exit_code(pid), 0);
        std::vector<std::string> lines;
        std::istringstream text(read(err));
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        EXPECT_EQ(lines.size(), 2u) << read(err);  // serving, stopping
        return lines;
    };
    const std::regex journal(R"(<6>(serving|stopping) .*)");
    const std::regex plain(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d (serving|stopping) .*)");
    for (const auto& line : run({"--log-format", "journal"}, {}))
        EXPECT_TRUE(std::regex_match(line, journal)) << line;
    for (const auto& line : run({}, {})) EXPECT_TRUE(std::regex_match(line, plain)) << line;

    // Started by systemd: JOURNAL_STREAM names the very stream standard error is.
    struct stat st {};
    ASSERT_EQ(::stat(err.c_str(), &st), 0);
    const std::string stream = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    for (const auto& line : run({}, {"JOURNAL_STREAM=" + stream}))
        EXPECT_TRUE(std::regex_match(line, journal)) << line;
    // A stream handed down to a child whose standard error went elsewhere is not the journal.
    for (const auto& line : run({}, {"JOURNAL_STREAM=" + std::to_string(st.st_dev) + ":1"}))
        EXPECT_TRUE(std::regex_match(line, plain)) << line;
    // And asked for plainly, under systemd too.
    for (const auto& line : run({"--log-format", "plain"}, {"JOURNAL_STREAM=" + stream}))
        EXPECT_TRUE(std::regex_match(line, plain)) << line;
}

namespace {

// The samples of a scrape, "name{labels}" to value.
std::map<std::string, double> scrape(const std::string& url) {
    std::map<std::string, double> samples;
    std::istringstream text(get(url));
    for (std::string line; std::getline(text, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto space = line.rfind(' ');
        samples[line.substr(0, space)] = std::stod(line.substr(space + 1));
    }
    return samples;
}

long status_of(const std::string& url) {
    std::string body;
    CURL* e = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_TIMEOUT, 2L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &keep);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &body);
    long status = 0;
    if (curl_easy_perform(e) == CURLE_OK) curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(e);
    return status;
}

}  // namespace

TEST_F(CloudCli, FiguresForPrometheusMoveWithTheRequestsAndStayOffThePublicPort) {
    const std::string origin = "http://127.0.0.1:" + std::to_string(free_port());
    const std::string figures = "127.0.0.1:" + std::to_string(free_port());
    const std::string metrics = "http://" + figures + "/metrics";
    const pid_t pid = spawn({"tevra-cloud", "--port", origin.substr(17), "--db",
                             tevra::test::TestDatabase::fresh(dir_), "--metrics", figures},
                            out_);
    ASSERT_TRUE(answers(origin));
    const auto before = scrape(metrics);
    EXPECT_EQ(before.at("tevra_cloud_saved_bytes_total"), 0);
    EXPECT_GE(before.at("tevra_cloud_requests_total{action=\"ping\",result=\"ok\"}"), 1);

    const std::string url = origin + "/cloud.php";
    const auto made = nlohmann::json::parse(get(url, "a=new&pin=2468"), nullptr, false);
    const std::string account = "&id=" + made.value("id", "") + "&pin=2468";
    const std::string save = "a=save" + account + "&session=" + made.value("session", "") +
                             "&data=TEVRA2:QUJDREVG&base=0&force=0";
    get(url, save.c_str());
    get(url, ("a=load" + account).c_str());
    get(url, ("a=claim&id=" + made.value("id", "") + "&pin=0000").c_str());
    get(url, ("a=claim" + account).c_str());  // a full check, then remembered
    get(url, ("a=info" + account + "&session=stale").c_str());
    get(url, "a=what");

    auto after = scrape(metrics);
    const auto requests = [&](const char* action, const char* result) {
        return after["tevra_cloud_requests_total{action=\"" + std::string(action) + "\",result=\"" +
                     result + "\"}"];
    };
    EXPECT_EQ(requests("new", "ok"), 1);
    EXPECT_EQ(requests("save", "ok"), 1);
    EXPECT_EQ(requests("load", "ok"), 1);
    EXPECT_EQ(requests("claim", "auth"), 1);
    EXPECT_EQ(requests("claim", "ok"), 1);
    EXPECT_EQ(requests("info", "peticion"), 1);
    EXPECT_EQ(requests("other", "peticion"), 1);
    EXPECT_EQ(after["tevra_cloud_saved_bytes_total"], 15);
    EXPECT_EQ(after["tevra_cloud_loaded_bytes_total"], 15);
    // The save checked its PIN in full and the load found it remembered; the wrong PIN made
    // it forgotten, so the right claim checked it in full again. None is running now.
    EXPECT_EQ(after["tevra_cloud_pin_checks_total"], 3);
    EXPECT_EQ(after["tevra_cloud_pin_cache_hits_total"], 1);
    EXPECT_EQ(after["tevra_cloud_pin_checks_in_flight"], 0);
    EXPECT_EQ(after["tevra_cloud_store_errors_total"], 0);
    EXPECT_EQ(after["tevra_cloud_request_duration_seconds_count{action=\"claim\"}"], 2);
    EXPECT_EQ(after["tevra_cloud_request_duration_seconds_bucket{action=\"claim\",le=\"+Inf\"}"],
              2);
    EXPECT_GT(after["tevra_cloud_request_duration_seconds_sum{action=\"claim\"}"], 0);

    // A remembered PIN is a cache hit, not another check.
    get(url, ("a=info" + account + "&session=" + made.value("session", "")).c_str());
    after = scrape(metrics);
    EXPECT_EQ(after["tevra_cloud_pin_cache_hits_total"], 2);
    EXPECT_EQ(after["tevra_cloud_pin_checks_total"], 3);

    // A client halfway through its request is open and still sending.
    const int slow = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(std::stoi(origin.substr(17))));
    ASSERT_EQ(::connect(slow, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::send(slow, "POST /cloud.php HTTP/1.1\r\n", 26, 0);
    for (int i = 0; i < 100 && scrape(metrics)["tevra_cloud_connections_sending"] < 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    after = scrape(metrics);
    EXPECT_EQ(after["tevra_cloud_connections_sending"], 1);
    // The connections of the requests before may still be closing.
    EXPECT_GE(after["tevra_cloud_connections_open"], 1);
    ::close(slow);
    for (int i = 0; i < 100 && scrape(metrics)["tevra_cloud_connections_open"] > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    after = scrape(metrics);
    EXPECT_EQ(after["tevra_cloud_connections_open"], 0);
    EXPECT_EQ(after["tevra_cloud_connections_sending"], 0);

    // The public port never shows them, and the figures' port serves nothing else.
    EXPECT_EQ(status_of(origin + "/metrics"), 404);
    EXPECT_EQ(get(origin + "/metrics").find("tevra_cloud_"), std::string::npos);
    EXPECT_EQ(status_of("http://" + figures + "/cloud.php?a=ping"), 404);
    ::kill(pid, SIGTERM);
    EXPECT_EQ(exit_code(pid), 0);
}

TEST_F(CloudCli, WithoutTheOptionNoFiguresAreServedAnywhere) {
    const std::string origin = "http://127.0.0.1:" + std::to_string(free_port());
    const pid_t pid = spawn(
        {"tevra-cloud", "--port", origin.substr(17), "--db", (dir_ / "cloud.db").string()}, out_);
    ASSERT_TRUE(answers(origin));
    EXPECT_EQ(status_of(origin + "/metrics"), 404);
    ::kill(pid, SIGTERM);
    EXPECT_EQ(exit_code(pid), 0);
}

namespace {

struct Reply {
    long status = 0;
    std::string body;
};

// An HTTPS request through the proxy from the loopback address `from`, trusting `ca`.
Reply through(const std::string& url, const std::string& ca, const std::string& from,
              const std::string& form, const std::vector<std::string>& headers = {}) {
    Reply r;
    CURL* e = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(e, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(e, CURLOPT_INTERFACE, from.c_str());
    if (!form.empty()) curl_easy_setopt(e, CURLOPT_POSTFIELDS, form.c_str());
    curl_slist* list = nullptr;
    for (const auto& h : headers) list = curl_slist_append(list, h.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &keep);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &r.body);
    if (curl_easy_perform(e) == CURLE_OK) curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status);
    curl_slist_free_all(list);
    curl_easy_cleanup(e);
    return r;
}

std::string error_of(const Reply& r) {
    const auto j = nlohmann::json::parse(r.body, nullptr, false);
    return j.is_object() ? j.value("error", j.value("ok", false) ? "ok" : "?") : "not json";
}

}  // namespace

// The set-up the server's README shows: nginx terminating TLS in front of three servers on one
// PostgreSQL database, naming each client in X-Forwarded-For.
TEST_F(CloudCli, BehindNginxThreeServersShareOneDatabaseAndLimitEachClient) {
    if (!tevra::test::TestDatabase::postgres()) GTEST_SKIP() << "three servers need PostgreSQL";
    const char* nginx = "/usr/sbin/nginx";
    if (::access(nginx, X_OK) != 0) GTEST_SKIP() << "nginx (Debian's package) is not installed";
    const std::string d = dir_.string();
    const std::string key = d + "/key.pem", cert = d + "/cert.pem";
    const std::string make_cert =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "
        "/CN=localhost -addext subjectAltName=IP:127.0.0.1 -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(make_cert.c_str()) != 0) GTEST_SKIP() << "openssl could not make a certificate";

    const std::string db = tevra::test::TestDatabase::fresh(dir_);
    std::vector<pid_t> servers;
    std::string upstream;
    for (int i = 0; i < 3; ++i) {
        const std::string origin = "http://127.0.0.1:" + std::to_string(free_port());
        servers.push_back(spawn({"tevra-cloud", "--port", origin.substr(17), "--db", db,
                                 "--max-save", "65536", "--trust-proxy", "127.0.0.1"},
                                out_));
        ASSERT_TRUE(answers(origin));
        upstream += "    server " + origin.substr(7) + ";\n";
    }
    const int port = free_port();
    std::string conf = "pid " + d + "/nginx.pid;\nerror_log " + d + "/error.log;\n" +
                       (::geteuid() == 0 ? "user root;\n" : "") +
                       "worker_processes 1;\nevents { worker_connections 256; }\nhttp {\n"
                       "  access_log off;\n";
    for (const char* t : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
        conf += "  " + std::string(t) + "_temp_path " + d + "/" + t + ";\n";
    conf += "  upstream tevra_cloud {\n" + upstream +
            "    keepalive 32;\n  }\n"
            "  server {\n    listen 127.0.0.1:" +
            std::to_string(port) + " ssl;\n    server_name localhost;\n" + "    ssl_certificate " +
            cert + ";\n    ssl_certificate_key " + key + ";\n" +
            // Three times --max-save, plus room for the other fields.
            "    client_max_body_size 256k;\n"
            "    location = /cloud.php {\n"
            "      proxy_pass http://tevra_cloud;\n      proxy_http_version 1.1;\n"
            "      proxy_set_header Connection \"\";\n"
            "      proxy_set_header X-Forwarded-For $remote_addr;\n    }\n  }\n}\n";
    {
        std::FILE* f = std::fopen((d + "/nginx.conf").c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs(conf.c_str(), f);
        std::fclose(f);
    }
    std::vector<char*> argv;
    std::vector<std::string> args = {
        "nginx", "-p", d, "-e", d + "/error.log", "-c", d + "/nginx.conf", "-g", "daemon off;"};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t proxy = -1;
    ASSERT_EQ(posix_spawn(&proxy, nginx, nullptr, nullptr, argv.data(), environ), 0);
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/cloud.php";
    bool up = false;
    for (int i = 0; i < 200 && !up; ++i) {
        up = through(url + "?a=ping", cert, "127.0.0.2", "").status == 200;
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ASSERT_TRUE(up) << read(d + "/error.log");

    // Saves and loads, whichever server takes each request.
    const auto made = nlohmann::json::parse(through(url, cert, "127.0.0.2", "a=new&pin=2468").body,
                                            nullptr, false);
    ASSERT_TRUE(made.is_object() && made.contains("id")) << made.dump();
    const std::string account = "&id=" + made.value("id", "") + "&pin=2468";
    const std::string session = "&session=" + made.value("session", "");
    EXPECT_EQ(
        error_of(through(url, cert, "127.0.0.2",
                         "a=save" + account + session + "&data=TEVRA2:QUJDREVG&base=0&force=0")),
        "ok");
    for (int i = 0; i < 3; ++i) {
        const auto loaded = nlohmann::json::parse(
            through(url, cert, "127.0.0.2", "a=load" + account).body, nullptr, false);
        EXPECT_EQ(loaded.value("data", ""), "TEVRA2:QUJDREVG") << i;
    }

    // Ten new accounts from one client's address, over any of the servers, use up its window;
    // another client is not held to it.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(error_of(through(url, cert, "127.0.0.3", "a=new&pin=1357")), "ok") << i;
    EXPECT_EQ(error_of(through(url, cert, "127.0.0.3", "a=new&pin=1357")), "muchos");
    EXPECT_EQ(error_of(through(url, cert, "127.0.0.4", "a=new&pin=1357")), "ok");
    // What a client writes in X-Forwarded-For itself changes nothing: the proxy names it.
    EXPECT_EQ(
        error_of(through(url, cert, "127.0.0.3", "a=new&pin=1357", {"X-Forwarded-For: 127.0.0.9"})),
        "muchos");
    EXPECT_EQ(
        error_of(through(url, cert, "127.0.0.4", "a=new&pin=1357", {"X-Forwarded-For: 127.0.0.3"})),
        "ok");

    // A save over --max-save is refused by the server; a body over the proxy's cap by nginx.
    const std::string big =
        "a=save" + account + session + "&base=0&force=0&data=TEVRA2:" + std::string(70000, 'A');
    const Reply refused = through(url, cert, "127.0.0.2", big);
    EXPECT_EQ(refused.status, 413);
    EXPECT_EQ(error_of(refused), "grande");
    const Reply huge = through(url, cert, "127.0.0.2", big + std::string(300000, 'A'));
    EXPECT_EQ(huge.status, 413);

    ::kill(proxy, SIGTERM);
    ::waitpid(proxy, nullptr, 0);
    for (const pid_t pid : servers) {
        ::kill(pid, SIGTERM);
        EXPECT_EQ(exit_code(pid), 0);
    }
}
