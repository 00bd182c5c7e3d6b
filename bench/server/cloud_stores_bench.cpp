// 32 devices at once against one server on SQLite, one on PostgreSQL and three sharing one
// PostgreSQL: requests per second and the 99th percentile of their latency for `info`, and for
// `save` and `load` of a 1 MB code. Each device has its own account; like a load balancer
// without stickiness, a device's requests go to each server in turn. The PIN cost is the
// shipped one, with every server's cache of recent checks warmed first.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "cloud_server.h"
#include "cloud_service.h"
#include "cloud_store.h"
#include "core/clock.h"
#include "platform/http_curl.h"
#include "tests/server/test_database.h"

namespace {

using namespace tevra;
using Clock = std::chrono::steady_clock;

constexpr int DEVICES = 32;
enum Setup { SQLITE, POSTGRES, THREE_ON_POSTGRES };
enum Action { INFO, SAVE, LOAD };

// The servers of one setup, each with its own store (and so its own connections) on one
// database, on loopback.
class Farm {
  public:
    explicit Farm(int setup) {
        dir_ = std::filesystem::temp_directory_path() /
               ("tevra-cloud-stores-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        const std::string db = setup == SQLITE ? (dir_ / "bench.db").string()
                                               : test::TestDatabase::fresh_durable_postgres();
        server::ServiceConfig cfg;
        cfg.max_save = 2u << 20;
        // Every device comes from loopback, as from a proxy in front: one address for all.
        cfg.connections.trusted_proxy = "127.0.0.1";
        cfg.address_create_limit = DEVICES;
        cfg.address_fail_limit = 1000;
        for (int i = 0; i < (setup == THREE_ON_POSTGRES ? 3 : 1); ++i) {
            auto& s = servers_.emplace_back(std::make_unique<Server>());
            s->store =
                server::CloudStore::open(db, server::ConnectionPool::workers_for(cfg.connections));
            s->service = std::make_unique<server::CloudService>(*s->store, clock_, cfg);
            s->http = std::make_unique<server::CloudServer>(*s->service);
            s->url =
                "http://127.0.0.1:" + std::to_string(s->http->bind("127.0.0.1", 0)) + "/cloud.php";
            s->thread = std::thread([http = s->http.get()] { http->run(); });
        }
    }
    ~Farm() {
        http_.reset();
        for (auto& s : servers_) {
            s->http->stop();
            s->thread.join();
        }
        servers_.clear();
        std::filesystem::remove_all(dir_);
    }

    // Every body at once, the i-th to server (i + turn) % servers; the replies in order and
    // each request's time from sending to its reply.
    std::vector<nlohmann::json> round(const std::vector<std::string>& bodies, int turn,
                                      std::vector<double>* seconds = nullptr) {
        std::vector<nlohmann::json> replies(bodies.size());
        int left = static_cast<int>(bodies.size());
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            HttpRequest req;
            req.method = "POST";
            req.url = servers_[(i + static_cast<std::size_t>(turn)) % servers_.size()]->url;
            req.body = bodies[i];
            req.headers["Content-Type"] = "application/x-www-form-urlencoded";
            const auto sent = Clock::now();
            http_->request(req, [&, i, sent](const HttpResponse& r) {
                if (seconds) {
                    seconds->push_back(std::chrono::duration<double>(Clock::now() - sent).count());
                }
                replies[i] = nlohmann::json::parse(r.body, nullptr, false);
                --left;
            });
        }
        while (left > 0) {
            http_->poll();
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        return replies;
    }
    int size() const { return static_cast<int>(servers_.size()); }

  private:
    struct Server {
        std::unique_ptr<server::CloudStore> store;
        std::unique_ptr<server::CloudService> service;
        std::unique_ptr<server::CloudServer> http;
        std::string url;
        std::thread thread;
    };
    std::filesystem::path dir_;
    ManualClock clock_;
    std::vector<std::unique_ptr<Server>> servers_;
    std::unique_ptr<CurlHttp> http_ = std::make_unique<CurlHttp>();
};

bool all_ok(const std::vector<nlohmann::json>& replies) {
    return std::all_of(replies.begin(), replies.end(), [](const nlohmann::json& j) {
        const bool ok = j.is_object() && j.value("ok", false);
        return ok;
    });
}

void BM_Devices32(benchmark::State& state) {
    const auto action = static_cast<Action>(state.range(1));
    Farm farm(static_cast<int>(state.range(0)));
    // Base64 text needs no escaping except '+', '/' and '='; letters stand in for it.
    const std::string code = "TEVRA1:" + std::string((1u << 20) - 7, 'Q');

    const std::vector<nlohmann::json> made =
        farm.round(std::vector<std::string>(DEVICES, "a=new&pin=1234"), 0);
    std::vector<std::string> saves, loads, infos;
    for (const nlohmann::json& d : made) {
        const std::string account = "&id=" + d.value("id", "") + "&pin=1234";
        const std::string session = "&session=" + d.value("session", "");
        saves.push_back("a=save" + account + session + "&data=" + code + "&base=0&force=1");
        loads.push_back("a=load" + account);
        infos.push_back("a=info" + account + session);
    }
    const std::vector<std::string>& bodies = action == SAVE   ? saves
                                             : action == LOAD ? loads
                                                              : infos;
    // A save for every account to load, then every server checks every PIN once.
    bool ready = all_ok(made) && all_ok(farm.round(saves, 0));
    for (int turn = 0; turn < farm.size() && ready; ++turn)
        ready = all_ok(farm.round(bodies, turn));
    if (!ready) state.SkipWithError("accounts not ready");

    std::vector<double> seconds;
    int turn = 0;
    for (auto _ : state) {
        if (!all_ok(farm.round(bodies, ++turn, &seconds))) state.SkipWithError("request refused");
    }
    state.SetItemsProcessed(state.iterations() * DEVICES);
    if (!seconds.empty()) {
        std::sort(seconds.begin(), seconds.end());
        const std::size_t at = std::min(seconds.size() - 1, seconds.size() * 99 / 100);
        state.counters["p99_ms"] = seconds[at] * 1000.0;
    }
    state.counters["req/s"] = benchmark::Counter(static_cast<double>(state.iterations() * DEVICES),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Devices32)
    ->ArgNames({"store", "action"})
    ->ArgsProduct({{SQLITE, POSTGRES, THREE_ON_POSTGRES}, {INFO, SAVE, LOAD}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
