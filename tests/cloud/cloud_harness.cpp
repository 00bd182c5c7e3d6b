/*
 * Builds the devices and the server that the cloud tests run on, and drives both by hand. pump()
 * moves the device clock and the server clock one step, ticks the clients, then has settle() poll
 * until their requests are answered, so a step normally begins with nothing in flight. Requests go
 * out through CountingHttp, which notes each action before the real client sends it. Devices go
 * before the server at teardown, and the server before its database directory.
 */
#include "cloud_harness.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>

#include "game/staging.h"

namespace tevra::test {

namespace {
// mkdtemp() writes the chosen name over the X's, so it needs a mutable buffer of our own. Failure
// gives an empty string.
std::string temp_dir(const char* tag) {
    std::string tmpl =
        (std::filesystem::temp_directory_path() / (std::string("tevra-") + tag + "-XXXXXX"))
            .string();
    return ::mkdtemp(tmpl.data()) ? tmpl : std::string();
}
}  // namespace

void CountingHttp::request(const HttpRequest& req, Callback done) {
    std::string action = "ping";
    if (req.method == "POST") {
        const auto end = req.body.find('&');
        // Skips a one-letter key and its '=': in "a=push&id=1" the '&' is at 6, so substr(2, 4)
        // gives "push". A body of one field runs to its end.
        action = req.body.substr(2, end == std::string::npos ? std::string::npos : end - 2);
    }
    actions_.emplace_back(action, clock_.unix_now());
    sent.push_back(req);
    real_.request(req, std::move(done));
}

int CountingHttp::count(const std::string& action) const {
    return static_cast<int>(times(action).size());
}

std::vector<double> CountingHttp::times(const std::string& action) const {
    std::vector<double> out;
    for (const auto& [a, t] : actions_)
        if (a == action) out.push_back(t);
    return out;
}

Device::Device(const Clock& c, const std::string& u)
    : dir(temp_dir("cloud-dev")), url(u), clock(c), http(c), secrets(dir) {
    game = std::make_unique<Game>(GameEnv{clock, audio, dir, PlatformInfo{}, 7,
                                          [this](const std::string& l) { log.push_back(l); }});
    restart_cloud();
}

Device::~Device() {
    // The client holds a reference to the game, so it goes first. Both must be gone before their
    // directory is removed.
    cloud.reset();
    game.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void Device::restart_cloud() {
    // Without this, make_unique would build the new client while the old one still worked on the
    // same game and directory.
    cloud.reset();
    cloud = std::make_unique<Cloud>(CloudEnv{*game, http, secrets, clock, dir, url});
}

void Device::change(long long coins) {
    Staging::coins(*game) += coins;
    game->mark_dirty();
    game->stats_changed.emit();
}

void CloudClient::SetUp() {
    db_dir_ = temp_dir("cloud-db");
    db_ = TestDatabase::fresh(db_dir_);
    start_server();
}

void CloudClient::TearDown() {
    devices_.clear();
    stop_server();
    std::error_code ec;
    std::filesystem::remove_all(db_dir_, ec);
}

void CloudClient::start_server() {
    server::ServiceConfig cfg;
    cfg.pin_cost = {1, 64, 1};  // cheap hashes keep the tests fast
    cfg.max_save = 1 << 20;
    // Back on the same port after a stop, where the devices expect it.
    ASSERT_TRUE(cloud_.start(db_, server_clock_, cfg, cloud_.port()));
}

void CloudClient::stop_server() {
    cloud_.stop();
}

Device& CloudClient::device(const std::string& u) {
    // Held by pointer, so references handed out earlier stay valid when the vector grows.
    devices_.push_back(std::make_unique<Device>(clock_, u.empty() ? url() : u));
    return *devices_.back();
}

void CloudClient::settle() {
    // Real time, since the manual clocks stand still here. A stuck request ends the wait after 20
    // seconds instead of hanging the run.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        int busy = 0;
        for (auto& d : devices_) {
            d->http.poll();
            busy += d->http.in_flight();
        }
        if (busy == 0 || std::chrono::steady_clock::now() > end) break;
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
}

void CloudClient::pump(double secs, double step) {
    // The margin absorbs rounding: ten steps of 0.1 add up to just under 1.0 and would otherwise
    // cause an eleventh. A span that is no multiple of the step is overshot, 0.7 by 0.5 giving
    // 1.0.
    for (double t = 0.0; t < secs - 1e-9; t += step) {
        clock_.advance(step);
        server_clock_.advance(step);
        for (auto& d : devices_)
            if (d->ticking) d->cloud->update(step);
        settle();
    }
}

void CloudClient::create(Device& d, const std::string& pin) {
    bool done = false;
    d.cloud->create(pin, [&](const Cloud::Reply& r) {
        EXPECT_TRUE(r.value("ok", false)) << r.dump();
        done = true;
    });
    settle();
    settle();
    ASSERT_TRUE(done);
}

}  // namespace tevra::test
