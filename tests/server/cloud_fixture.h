#pragma once
// A real tevra-cloud on an ephemeral loopback port with its own database and a manual
// clock, and a client that talks to it the way the game does.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "platform/http_curl.h"
#include "support/running_cloud.h"

namespace tevra::test {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct RawReply {
    long status = 0;
    std::string body;
    std::string headers;  // the head as received, lines ending in CRLF
    nlohmann::json json() const;
};

// A new account as the client keeps it.
struct Device {
    std::string id;
    std::string pin;
    std::string session;
};

class CloudFixture : public ::testing::Test {
  protected:
    // Cheap PIN hashes and a small save limit keep the tests fast.
    static server::ServiceConfig test_config();

    void SetUp() override;
    void TearDown() override;
    // Restarts on the same database file, optionally with other settings.
    void restart(const server::ServiceConfig& cfg);

    // A form POST built like the game's client builds it (keys plain, values encoded, in order).
    nlohmann::json post(const Pairs& fields);
    // Several at once, all in flight together; replies in request order.
    std::vector<nlohmann::json> post_all(const std::vector<Pairs>& requests);
    // The same, each request to its own endpoint.
    using Aimed = std::pair<std::string, Pairs>;
    std::vector<nlohmann::json> post_all(const std::vector<Aimed>& requests);
    nlohmann::json ping();
    // Any method, body and content type, optionally from another loopback address and with
    // more headers.
    RawReply raw(const std::string& method, const std::string& path_and_query,
                 const std::string& body = "",
                 const std::string& content_type = "application/x-www-form-urlencoded",
                 const std::string& from = "", const std::vector<std::string>& headers = {});

    Device create(const std::string& pin = "1234");
    // 24 wrong PINs at once, dealt in turn to the endpoints; how many were answered "auth"
    // (the rest must be "locked").
    int guess_at_once(const Device& d, const std::vector<std::string>& urls);
    nlohmann::json save(const Device& d, const std::string& data, long long base, bool force);
    // Every row of every table, to show that a refused request changed nothing.
    std::string snapshot() const;
    // Runs SQL on the server's database behind its back; the rows as text.
    std::string sql(const std::string& statement) const;

    std::string url() const { return cloud_.url(); }

    ManualClock clock_{1'800'000'000.0};
    server::ServiceConfig cfg_ = test_config();
    std::filesystem::path dir_;
    std::string db_path_;

  private:
    void start();
    void stop();

    std::unique_ptr<CurlHttp> http_;
    RunningCloud cloud_;
};

}  // namespace tevra::test
