/*
 * Counts requests by action and result and writes the counts as Prometheus text, served by a small
 * HTTP server of its own. render() takes no lock and reads the counters one after another, so a
 * page is not a snapshot of one instant. MetricsServer knows nothing of Metrics: it calls the
 * function given to its constructor for each GET of /metrics. start() binds first and then listens
 * on a thread that stop() joins.
 */
#include "metrics.h"

#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace tevra::server {

namespace {

// An unknown name gets the last place, which the caller cannot tell from a match on the last name.
// N must be at least 1.
template <std::size_t N>
std::size_t index_of(const std::array<std::string_view, N>& names, std::string_view name) {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? N - 1 : static_cast<std::size_t>(it - names.begin());
}

// At most six significant digits: 0.25 gives "0.25", 1234567 gives "1.23457e+06".
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// The help text goes in unescaped, so it must hold no line break or backslash.
void header(std::string& out, const char* name, const char* type, const char* help) {
    out += "# HELP ";
    out += name;
    out += " ";
    out += help;
    out += "\n# TYPE ";
    out += name;
    out += " ";
    out += type;
    out += "\n";
}

void sample(std::string& out, const char* name, std::uint64_t value) {
    out += name;
    out += " " + std::to_string(value) + "\n";
}

}  // namespace

void Metrics::request(std::string_view action, std::string_view result, double seconds) {
    // "other" stands last in both lists; a result outside them is a refusal nobody listed.
    const std::size_t a = index_of(ACTIONS, action);
    std::size_t r = index_of(RESULTS, result);
    // Only "interno" may keep the last place; whatever else index_of put there counts as
    // "peticion".
    if (r == RESULTS.size() - 1 && result != "interno") r = index_of(RESULTS, "peticion");
    ++requests_[a][r];
    for (std::size_t b = 0; b < BUCKETS.size(); ++b) {
        // Buckets are cumulative, as Prometheus expects: with bounds of 0.1, 0.5 and 1, a request
        // of 0.3 s would add to the last two.
        if (seconds <= BUCKETS[b]) ++buckets_[a][b];
    }
    // The sum is kept in whole microseconds: 0.25 s adds 250000, and a negative time adds 0.
    micros_[a] += static_cast<std::uint64_t>(std::max(0.0, seconds) * 1e6);
}

std::string Metrics::render(const Connections& now) const {
    std::string out;
    header(out, "tevra_cloud_requests_total", "counter",
           "Requests answered, by action and result (ok or the error sent).");
    for (std::size_t a = 0; a < ACTIONS.size(); ++a) {
        for (std::size_t r = 0; r < RESULTS.size(); ++r) {
            const std::uint64_t n = requests_[a][r];
            // Pairs not seen yet are left out, while the histogram below covers every action, even
            // at zero.
            if (n == 0) continue;
            out += "tevra_cloud_requests_total{action=\"" + std::string(ACTIONS[a]) +
                   "\",result=\"" + std::string(RESULTS[r]) + "\"} " + std::to_string(n) + "\n";
        }
    }
    header(out, "tevra_cloud_request_duration_seconds", "histogram",
           "Time to answer a request once it was whole, by action.");
    for (std::size_t a = 0; a < ACTIONS.size(); ++a) {
        const std::string label = "action=\"" + std::string(ACTIONS[a]) + "\"";
        std::uint64_t count = 0;
        // Each request has exactly one result, so this sum also counts those slower than the last
        // bound, which only "+Inf" includes.
        for (const Counter& c : requests_[a]) count += c;
        for (std::size_t b = 0; b < BUCKETS.size(); ++b) {
            out += "tevra_cloud_request_duration_seconds_bucket{" + label + ",le=\"" +
                   number(BUCKETS[b]) + "\"} " + std::to_string(buckets_[a][b].load()) + "\n";
        }
        out += "tevra_cloud_request_duration_seconds_bucket{" + label + ",le=\"+Inf\"} " +
               std::to_string(count) + "\n";
        out += "tevra_cloud_request_duration_seconds_sum{" + label + "} " +
               number(static_cast<double>(micros_[a].load()) / 1e6) + "\n";
        out += "tevra_cloud_request_duration_seconds_count{" + label + "} " +
               std::to_string(count) + "\n";
    }
    header(out, "tevra_cloud_connections_open", "gauge", "Client connections open.");
    sample(out, "tevra_cloud_connections_open", static_cast<std::uint64_t>(now.open));
    header(out, "tevra_cloud_connections_sending", "gauge",
           "Connections whose request is still coming in.");
    sample(out, "tevra_cloud_connections_sending", static_cast<std::uint64_t>(now.sending));
    header(out, "tevra_cloud_pin_checks_in_flight", "gauge", "Full PIN checks running.");
    // The count is signed: without the floor at 0, a passing -1 would be written as
    // 18446744073709551615.
    sample(out, "tevra_cloud_pin_checks_in_flight",
           static_cast<std::uint64_t>(std::max(0L, pin_checks_running_.load())));
    header(out, "tevra_cloud_pin_checks_total", "counter", "Full PIN checks finished.");
    sample(out, "tevra_cloud_pin_checks_total", pin_checks_);
    header(out, "tevra_cloud_pin_cache_hits_total", "counter",
           "Right PINs believed from the cache of recent checks, without a full check.");
    sample(out, "tevra_cloud_pin_cache_hits_total", pin_cache_hits_);
    header(out, "tevra_cloud_store_errors_total", "counter",
           "Requests that failed in the database (answered interno).");
    sample(out, "tevra_cloud_store_errors_total", store_errors_);
    header(out, "tevra_cloud_saved_bytes_total", "counter", "Bytes of saves stored.");
    sample(out, "tevra_cloud_saved_bytes_total", saved_bytes_);
    header(out, "tevra_cloud_loaded_bytes_total", "counter", "Bytes of saves sent by load.");
    sample(out, "tevra_cloud_loaded_bytes_total", loaded_bytes_);
    return out;
}

class MetricsServer::Impl {
  public:
    httplib::Server http;
    std::thread thread;
};

MetricsServer::MetricsServer(Render render) : impl_(std::make_unique<Impl>()) {
    // httplib deletes the pool itself; its single thread answers one scrape at a time.
    impl_->http.new_task_queue = [] { return new httplib::ThreadPool(1); };
    impl_->http.Get("/metrics", [render](const httplib::Request&, httplib::Response& res) {
        res.set_content(render(), "text/plain; version=0.0.4; charset=utf-8");
    });
}

// Destroying a thread that is still joinable would end the program.
MetricsServer::~MetricsServer() {
    stop();
}

int MetricsServer::start(const std::string& host, int port) {
    if (port == 0) {
        port = impl_->http.bind_to_any_port(host);
        if (port <= 0) return -1;
    } else if (!impl_->http.bind_to_port(host, port)) {
        return -1;
    }
    // listen_after_bind() blocks until the server stops, hence the thread; a failed bind was
    // already returned to the caller.
    impl_->thread = std::thread([this] { impl_->http.listen_after_bind(); });
    return port;
}

void MetricsServer::stop() {
    // This makes listen_after_bind() return; joining first would wait forever. A second call, as
    // from the destructor, finds nothing to join.
    impl_->http.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace tevra::server
