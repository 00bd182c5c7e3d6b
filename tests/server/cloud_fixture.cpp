#include "cloud_fixture.h"

#include <curl/curl.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "test_database.h"

namespace tevra::test {

nlohmann::json RawReply::json() const {
    return nlohmann::json::parse(body, nullptr, false);
}

server::ServiceConfig CloudFixture::test_config() {
    server::ServiceConfig c;
    c.pin_cost = {1, 64, 1};
    c.max_save = 64 * 1024;
    return c;
}

void CloudFixture::SetUp() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("tevra-cloud-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    db_path_ = TestDatabase::fresh(dir_);
    start();
}

void CloudFixture::TearDown() {
    stop();
    std::filesystem::remove_all(dir_);
}

void CloudFixture::start() {
    ASSERT_TRUE(cloud_.start(db_path_, clock_, cfg_));
    http_ = std::make_unique<CurlHttp>();
}

void CloudFixture::stop() {
    if (!cloud_.running()) return;
    http_.reset();  // closes kept-alive connections, so the server need not wait them out
    cloud_.stop();
}

void CloudFixture::restart(const server::ServiceConfig& cfg) {
    stop();
    cfg_ = cfg;
    start();
}

nlohmann::json CloudFixture::post(const Pairs& fields) {
    return post_all(std::vector<Pairs>{fields}).front();
}

std::vector<nlohmann::json> CloudFixture::post_all(const std::vector<Pairs>& requests) {
    std::vector<Aimed> aimed;
    for (const Pairs& p : requests) aimed.emplace_back(url(), p);
    return post_all(aimed);
}

std::vector<nlohmann::json> CloudFixture::post_all(const std::vector<Aimed>& requests) {
    std::vector<nlohmann::json> out(requests.size());
    std::size_t done = 0;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        HttpRequest req;
        req.method = "POST";
        req.url = requests[i].first;
        req.timeout = 10;
        req.headers["Content-Type"] = "application/x-www-form-urlencoded";
        for (const auto& [k, v] : requests[i].second) {
            if (!req.body.empty()) req.body += '&';
            req.body += k + "=" + url_encode(v);
        }
        http_->request(req, [&out, &done, i](const HttpResponse& r) {
            EXPECT_EQ(r.result, 0) << r.error;
            out[i] = nlohmann::json::parse(r.body, nullptr, false);
            ++done;
        });
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (done < requests.size() && std::chrono::steady_clock::now() < end) {
        http_->poll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_EQ(done, requests.size());
    return out;
}

nlohmann::json CloudFixture::ping() {
    return raw("GET", "/cloud.php?a=ping").json();
}

namespace {
size_t collect(char* data, size_t size, size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, size * n);
    return size * n;
}
}  // namespace

RawReply CloudFixture::raw(const std::string& method, const std::string& path_and_query,
                           const std::string& body, const std::string& content_type,
                           const std::string& from, const std::vector<std::string>& more) {
    RawReply out;
    CURL* e = curl_easy_init();
    const std::string target = cloud_.origin() + path_and_query;
    curl_slist* headers = curl_slist_append(nullptr, ("Content-Type: " + content_type).c_str());
    headers = curl_slist_append(headers, "Expect:");
    for (const std::string& h : more) headers = curl_slist_append(headers, h.c_str());
    curl_easy_setopt(e, CURLOPT_URL, target.c_str());
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, 15L);
    if (method != "GET") {
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    if (!from.empty()) curl_easy_setopt(e, CURLOPT_INTERFACE, ("host!" + from).c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &out.body);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &collect);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &out.headers);
    const CURLcode rc = curl_easy_perform(e);
    EXPECT_EQ(rc, CURLE_OK) << curl_easy_strerror(rc);
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &out.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(e);
    return out;
}

Device CloudFixture::create(const std::string& pin) {
    const nlohmann::json r = post({{"a", "new"}, {"pin", pin}});
    EXPECT_EQ(r.value("ok", false), true) << r.dump();
    return {r.value("id", ""), pin, r.value("session", "")};
}

int CloudFixture::guess_at_once(const Device& d, const std::vector<std::string>& urls) {
    std::vector<Aimed> guesses;
    for (std::size_t i = 0; i < 24; ++i) {
        guesses.push_back({urls[i % urls.size()],
                           {{"a", "claim"}, {"id", d.id}, {"pin", std::to_string(1000 + i)}}});
    }
    int checked = 0;
    for (const nlohmann::json& r : post_all(guesses)) {
        const std::string e = r.value("error", "");
        EXPECT_TRUE(e == "auth" || e == "locked") << r.dump();
        checked += e == "auth";
    }
    return checked;
}

nlohmann::json CloudFixture::save(const Device& d, const std::string& data, long long base,
                                  bool force) {
    return post({{"a", "save"},
                 {"id", d.id},
                 {"pin", d.pin},
                 {"session", d.session},
                 {"data", data},
                 {"base", std::to_string(base)},
                 {"force", force ? "1" : "0"}});
}

std::string CloudFixture::snapshot() const {
    std::string out;
    for (const char* table :
         {"accounts ORDER BY id", "saves ORDER BY id", "addresses ORDER BY addr"})
        out += sql(std::string("SELECT * FROM ") + table) + "--\n";
    return out;
}

std::string CloudFixture::sql(const std::string& statement) const {
    return TestDatabase::query(db_path_, statement);
}

}  // namespace tevra::test
