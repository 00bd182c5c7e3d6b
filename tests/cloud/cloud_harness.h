#pragma once
// The cloud client against a real tevra-cloud in-process on a loopback port. Devices share one
// manual device clock; the frame timers are driven with dt and every request is waited for, so
// game time is deterministic.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cloud/cloud.h"
#include "core/audio.h"
#include "core/clock.h"
#include "platform/http_curl.h"
#include "platform/secret_store.h"
#include "server/test_database.h"
#include "support/running_cloud.h"

namespace tevra::test {

// The real client, noting which actions it sent and when (device time).
class CountingHttp final : public Http {
  public:
    explicit CountingHttp(const Clock& clock) : clock_(clock) {}
    void request(const HttpRequest& req, Callback done) override;
    void poll() override { real_.poll(); }
    int in_flight() const override { return real_.in_flight(); }
    int count(const std::string& action) const;
    std::vector<double> times(const std::string& action) const;
    std::vector<HttpRequest> sent;

  private:
    const Clock& clock_;
    CurlHttp real_;
    std::vector<std::pair<std::string, double>> actions_;
};

// One game on one device: its data directory, credential file, client and log.
struct Device {
    Device(const Clock& clock, const std::string& url);
    ~Device();
    // A fresh start of the client on the same directory (the game keeps running).
    void restart_cloud();
    // A change the player would make: money moves and the HUD hears of it.
    void change(long long coins = 10);

    std::string dir;
    std::string url;
    const Clock& clock;
    SilentAudio audio;
    std::vector<std::string> log;
    std::unique_ptr<Game> game;
    CountingHttp http;
    FileSecretStore secrets;
    std::unique_ptr<Cloud> cloud;
    bool ticking = true;  // whether pump() runs this device's frame timers
};

class CloudClient : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    void start_server();
    void stop_server();

    Device& device(const std::string& url = "");
    // Advances both clocks and every device's timers by `secs` in steps, waiting out requests.
    void pump(double secs, double step = 0.5);
    // Polls every device until no request is in flight.
    void settle();
    std::string url() const { return cloud_.url(); }
    // Links `d` to a new account and waits for the first upload.
    void create(Device& d, const std::string& pin = "1234");

    ManualClock clock_{1'700'000'000.0};
    ManualClock server_clock_{1'700'000'000.0};
    std::vector<std::unique_ptr<Device>> devices_;

  private:
    std::string db_dir_;
    std::string db_;  // a file in db_dir_, or a PostgreSQL database
    RunningCloud cloud_;
};

}  // namespace tevra::test
