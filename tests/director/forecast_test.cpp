// The live forecast against a real web server on loopback.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "core/config.h"
#include "director_fixture.h"
#include "platform/http_curl.h"
#include "support/serve_loopback.h"

using namespace tevra;
using namespace tevra::testing;

namespace {

// Runs a director against an HTTP server on loopback and checks how it takes good, broken, odd and
// missing forecast replies. The server's handler notes the query it gets in the fixture's fields
// and answers with the status and body found there, so a test sets those before it starts the
// director. Time has two sides here: d().tick() moves the director's countdown to the next
// request, while pump() drives the client through http.poll() in real time until a condition
// holds.
class ForecastTest : public DirectorTest {
  protected:
    // Only the game is made here. Each test starts its own director, because the address to hand
    // over is known only once the server is listening.
    void SetUp() override {
        game_ = make();
        srv_.Get("/v1/forecast", [this](const httplib::Request& req, httplib::Response& res) {
            ++requests;
            query = req.params.count("current") ? req.get_param_value("current") : "";
            timezone = req.get_param_value("timezone");
            // The request is counted before this wait, so a test can see that it arrived although
            // no reply leaves until TearDown.
            if (silent) {
                std::unique_lock lock(mutex_);
                released_.wait(lock, [this] { return release_; });
            }
            res.status = status;
            res.set_content(body, "application/json");
        });
        served_.start(srv_);
        ASSERT_GT(served_.port(), 0);
    }
    void TearDown() override {
        {
            // The flag changes under the mutex so that a handler between testing it and going to
            // sleep can't miss the wake-up. The handler has to return before the server can finish
            // its threads, hence the release before stop().
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        DirectorTest::TearDown();
        served_.stop();
    }
    std::string host() const { return served_.url(); }
    void start_live() { start(7, &http, true, host()); }
    // The condition is tested once more after the loop, so one that came true during the last poll
    // still counts; false means the time ran out.
    bool pump(const std::function<bool()>& pred, int secs = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(secs);
        while (!pred() && std::chrono::steady_clock::now() < end) {
            http.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pred();
    }
    // This is also true at once when no request was ever sent, so the tests check the request
    // count beside it.
    bool answered() {
        return pump([this] { return http.in_flight() == 0; });
    }

    CurlHttp http;
    std::atomic<int> requests{0};
    std::atomic<int> status{200};
    // Code 61 means rain even at 35 degrees, so the default reply also shows that this code goes
    // before the heat.
    std::string body = R"({"current":{"weather_code":61,"temperature_2m":35.0,"cloud_cover":10}})";
    std::string query, timezone;
    std::atomic<bool> silent{false};

  private:
    httplib::Server srv_;
    testkit::ServeLoopback served_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

TEST_F(ForecastTest, GoodReplySetsTheLiveWeather) {
    start_live();  // the first request leaves with the first tick
    ASSERT_TRUE(answered());
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(query, "weather_code,temperature_2m,cloud_cover");
    EXPECT_EQ(timezone, "Europe/Madrid");
    EXPECT_EQ(d().weather(), WeatherId::Rain);
    EXPECT_TRUE(d().is_real());
    EXPECT_EQ(d().real_temp, 35.0);
    EXPECT_EQ(weathers.back(), "lluvia");
    // The next request waits for the 25-minute poll.
    for (int i = 0; i < 1499; ++i) d().tick();
    // After 1499 ticks the countdown is one short of 25 x 60 = 1500, so nothing may be out yet.
    EXPECT_EQ(http.in_flight(), 0);
    d().tick();
    ASSERT_TRUE(answered());
    EXPECT_EQ(requests, 2);
}

TEST_F(ForecastTest, FailedRepliesKeepTheRandomWeatherAndRetryInFiveMinutes) {
    struct Case {
        int status;
        std::string body;
        std::string line;
    };
    // The second number in the first line is the HTTP status. The other three replies arrive with
    // 200 but lack a usable "current" object: no JSON, no such key, or a number in its place.
    const std::vector<Case> cases{
        {500, "{}", "Tiempo real: sin respuesta (0/500), clima aleatorio"},
        {200, "no es json", "Tiempo real: respuesta rara"},
        {200, R"({"hourly":{}})", "Tiempo real: respuesta rara"},
        {200, R"({"current":3})", "Tiempo real: respuesta rara"},
    };
    for (const Case& c : cases) {
        status = c.status;
        body = c.body;
        log.clear();
        requests = 0;
        start_live();
        ASSERT_TRUE(answered());
        EXPECT_EQ(requests, 1);
        EXPECT_TRUE(logged(c.line)) << c.body;
        EXPECT_FALSE(d().is_real());
        EXPECT_FALSE(d().real_weather);
        // A failure shortens the wait to 5 x 60 = 300 ticks; the 299th must still send nothing.
        for (int i = 0; i < 299; ++i) d().tick();
        EXPECT_EQ(http.in_flight(), 0);
        d().tick();
        ASSERT_TRUE(answered());
        EXPECT_EQ(requests, 2);
    }
}

TEST_F(ForecastTest, AnUnknownCodeIsLoggedOnceAndReadByItsTemperatureAndClouds) {
    body = R"({"current":{"weather_code":123,"temperature_2m":18.0,"cloud_cover":80}})";
    start_live();
    ASSERT_TRUE(answered());
    EXPECT_EQ(d().real_weather, WeatherId::Clouds);
    const std::string line = "Tiempo real: código de tiempo desconocido 123";
    EXPECT_EQ(std::count(log.begin(), log.end(), line), 1);
    // The same code a poll later, within the minute of steady time: still one line.
    for (int i = 0; i < 1500; ++i) d().tick();
    ASSERT_TRUE(answered());
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), line), 1);
}

TEST_F(ForecastTest, EmptyCurrentReadsAsClearSky) {
    // An empty "current" is accepted, unlike a missing one: the absent values read as a clear sky
    // at 20 degrees.
    body = R"({"current":{}})";
    start_live();
    ASSERT_TRUE(answered());
    EXPECT_EQ(d().real_weather, WeatherId::Sun);
    EXPECT_EQ(d().real_temp, 20.0);
}

TEST_F(ForecastTest, OneRequestInFlightAndASilentServerTimesOut) {
    silent = true;
    start_live();
    ASSERT_TRUE(pump([this] { return requests == 1; }));
    d().fetch_real_weather();  // still pending: only re-arms the countdown
    // These ticks use up a whole retry wait, yet the pending request must remain the only one.
    for (int i = 0; i < 300; ++i) d().tick();
    EXPECT_EQ(http.in_flight(), 1);
    // The limit is above pump()'s usual 10 seconds because the client's own timeout has to expire
    // first.
    ASSERT_TRUE(pump([this] { return http.in_flight() == 0; }, 25));
    EXPECT_EQ(requests, 1);
    bool timed_out = false;
    for (const auto& l : log)
        timed_out |=
            l.rfind("Tiempo real: sin respuesta (", 0) == 0 && l.find("/0)") != std::string::npos;
    EXPECT_TRUE(timed_out);
    EXPECT_FALSE(d().is_real());
}

TEST_F(ForecastTest, HostComesFromTheDeviceSettings) {
    ConfigFile cfg;
    cfg.set("network", "forecast_host", host());
    ASSERT_TRUE(cfg.save(g().device_path()));
    start(7, &http, true);
    EXPECT_EQ(d().forecast_url(), host() + "/v1/forecast?" + Director::FORECAST_QUERY);
    ASSERT_TRUE(answered());
    EXPECT_EQ(requests, 1);
    // A setting that would steer the path falls back to the public service.
    cfg.set("network", "forecast_host", "evil.example/steal?x=");
    ASSERT_TRUE(cfg.save(g().device_path()));
    // Without a client or a display only the address is worked out, so the test sends nothing to
    // the public service.
    start(7, nullptr, false);
    EXPECT_EQ(d().forecast_url(),
              std::string("https://api.open-meteo.com/v1/forecast?") + Director::FORECAST_QUERY);
}

TEST_F(ForecastTest, WithoutDisplayNoRequestLeaves) {
    start(7, &http, false, host());
    // 2000 ticks go past both the 300-tick retry and the 1500-tick poll.
    for (int i = 0; i < 2000; ++i) d().tick();
    EXPECT_EQ(http.in_flight(), 0);
    http.poll();
    EXPECT_EQ(requests, 0);
}

}  // namespace
