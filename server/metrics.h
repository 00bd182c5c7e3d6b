#pragma once
// The server's figures for Prometheus: requests by action and result, their latency, PIN
// checks, store errors and the bytes of saves, rendered in the text exposition format. Served
// only by MetricsServer, on an address of its own, never on the public port. Thread-safe.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tevra::server {

class Metrics {
  public:
    static constexpr std::array<std::string_view, 8> ACTIONS = {"ping", "new",   "save",   "load",
                                                                "info", "claim", "delete", "other"};
    static constexpr std::array<std::string_view, 10> RESULTS = {
        "ok",      "peticion", "auth",  "locked", "muchos",
        "session", "newer",    "vacia", "grande", "interno"};
    // Upper bounds of the latency buckets, in seconds (a full PIN check takes tens of ms).
    static constexpr std::array<double, 12> BUCKETS = {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                       0.1,   0.25,   0.5,   1,    2.5,   10};

    // One request answered by the rules; an unknown action or result counts as "other".
    void request(std::string_view action, std::string_view result, double seconds);
    void pin_check_started() { ++pin_checks_running_; }
    void pin_check_ended() {
        --pin_checks_running_;
        ++pin_checks_;
    }
    void pin_cache_hit() { ++pin_cache_hits_; }
    void store_error() { ++store_errors_; }
    void saved(std::size_t bytes) { saved_bytes_ += bytes; }
    void loaded(std::size_t bytes) { loaded_bytes_ += bytes; }

    // What the connections hold at the moment of a scrape.
    struct Connections {
        long open = 0;
        long sending = 0;
    };
    std::string render(const Connections& now) const;

  private:
    using Counter = std::atomic<std::uint64_t>;
    std::array<std::array<Counter, RESULTS.size()>, ACTIONS.size()> requests_{};
    std::array<std::array<Counter, BUCKETS.size()>, ACTIONS.size()> buckets_{};
    std::array<Counter, ACTIONS.size()> micros_{};  // the histograms' sums
    std::atomic<long> pin_checks_running_{0};
    Counter pin_checks_{0}, pin_cache_hits_{0}, store_errors_{0}, saved_bytes_{0}, loaded_bytes_{0};
};

// GET /metrics on its own listener; every other request gets 404.
class MetricsServer {
  public:
    using Render = std::function<std::string()>;
    explicit MetricsServer(Render render);
    ~MetricsServer();
    MetricsServer(const MetricsServer&) = delete;
    MetricsServer& operator=(const MetricsServer&) = delete;

    // Binds and starts serving on a thread of its own; port 0 picks one. Returns it, or -1.
    int start(const std::string& host, int port);
    void stop();

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tevra::server
