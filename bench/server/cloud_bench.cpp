// Cloud-save throughput over loopback: 1 MB saves, `info` from many devices, and the cost of
// one PIN check.
#include <benchmark/benchmark.h>
#include <unistd.h>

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

namespace {

using namespace tevra;

// A server on loopback with one account holding a 1 MB save.
class Loopback {
  public:
    // The order matters: the port is bound before the thread starts, so port_ is known by the
    // first call, and port 0 lets the system pick a free one. The account must exist before the
    // upload, which needs its id and session, and the upload gives download() something to fetch.
    Loopback() {
        // The process id keeps runs going on at the same time out of each other's database.
        dir_ = std::filesystem::temp_directory_path() /
               ("tevra-cloud-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        server::ServiceConfig cfg;
        cfg.pin_cost = {1, 64, 1};  // the PIN check is measured on its own below
        // 2 MiB, twice the length of code_, so the save fits with room to spare.
        cfg.max_save = 2u << 20;
        store_ = server::CloudStore::open((dir_ / "bench.db").string());
        service_ = std::make_unique<server::CloudService>(*store_, clock_, cfg);
        server_ = std::make_unique<server::CloudServer>(*service_);
        port_ = server_->bind("127.0.0.1", 0);
        thread_ = std::thread([this] { server_->run(); });
        const nlohmann::json r = call("a=new&pin=1234");
        id_ = r.value("id", "");
        session_ = r.value("session", "");
        upload(true);
    }
    // The client goes first, then stop() lets run() return; without it join() would wait for good.
    // The directory is removed last, once the server thread no longer runs.
    ~Loopback() {
        http_.reset();
        server_->stop();
        thread_.join();
        std::filesystem::remove_all(dir_);
    }

    // False when the reply carries no true "ok". The base sent is always 0, and the callers here
    // pass force as true, so the same upload can be repeated.
    bool upload(bool force) {
        return call("a=save&id=" + id_ + "&pin=1234&session=" + session_ + "&data=" + code_ +
                    "&base=0&force=" + (force ? "1" : "0"))
            .value("ok", false);
    }
    // Keeps the session from the reply, since a later upload sends session_. Success is judged by
    // the length of the data alone; the content is not compared.
    bool download() {
        const nlohmann::json r = call("a=load&id=" + id_ + "&pin=1234");
        session_ = r.value("session", "");
        return r.value("data", "").size() == code_.size();
    }
    // Exactly 1,048,576 bytes: the 7-character prefix and 1,048,569 letters.
    std::size_t size() const { return code_.size(); }
    // Pause between polls: a tight loop, or a 60 Hz frame loop as in the game.
    void pace(std::chrono::microseconds frame) { frame_ = frame; }
    long long polls() const { return polls_; }

  private:
    // Makes the asynchronous client blocking by polling until the callback sets done. The callback
    // holds references to reply and done, which stay valid because the function does not return
    // before then. There is no time limit of its own here.
    nlohmann::json call(const std::string& body) {
        HttpRequest req;
        req.method = "POST";
        req.url = "http://127.0.0.1:" + std::to_string(port_) + "/cloud.php";
        req.body = body;
        req.headers["Content-Type"] = "application/x-www-form-urlencoded";
        std::string reply;
        bool done = false;
        http_->request(req, [&](const HttpResponse& r) {
            reply = r.body;
            done = true;
        });
        while (!done) {
            http_->poll();
            ++polls_;
            std::this_thread::sleep_for(frame_);
        }
        // With exceptions turned off, a reply that is not JSON gives a discarded value instead of
        // a parse error.
        return nlohmann::json::parse(reply, nullptr, false);
    }

    // Base64 text needs no escaping except '+', '/' and '='; letters stand in for it.
    std::string code_ = "TEVRA1:" + std::string((1u << 20) - 7, 'Q');
    std::filesystem::path dir_;
    ManualClock clock_;
    // Each of these three is built on a reference to the one before, so this order of declaration
    // makes them go in reverse: server, service, store.
    std::unique_ptr<server::CloudStore> store_;
    std::unique_ptr<server::CloudService> service_;
    std::unique_ptr<server::CloudServer> server_;
    std::unique_ptr<CurlHttp> http_ = std::make_unique<CurlHttp>();
    std::thread thread_;
    int port_ = 0;
    std::string id_, session_;
    std::chrono::microseconds frame_{50};
    long long polls_ = 0;
};

void BM_Upload1MB(benchmark::State& state) {
    Loopback lb;
    for (auto _ : state) {
        if (!lb.upload(true)) state.SkipWithError("upload refused");
    }
    // Counts the save code only, without the other form fields or the HTTP headers.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * lb.size()));
}
// Real time, because this thread mostly sleeps between polls while the server works on another;
// its CPU time would miss most of the transfer.
BENCHMARK(BM_Upload1MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Download1MB(benchmark::State& state) {
    Loopback lb;
    for (auto _ : state) {
        if (!lb.download()) state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * lb.size()));
}
BENCHMARK(BM_Download1MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// As the game sees it: one poll per 16 ms frame. The counter gives frames per download.
void BM_Download1MBFramePaced(benchmark::State& state) {
    Loopback lb;
    // Set after the constructor, so account creation and the first upload still poll every 50
    // microseconds.
    lb.pace(std::chrono::microseconds(16'667));
    // Leaves out the polls spent on set-up. With 120 polls over 10 iterations, the counter shows
    // 12.
    const long long before = lb.polls();
    for (auto _ : state) {
        if (!lb.download()) state.SkipWithError("download failed");
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(lb.polls() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Download1MBFramePaced)->Unit(benchmark::kMillisecond)->UseRealTime();

// `info` from 16 devices at once at the shipped PIN cost, with the cache of recent PIN checks
// off (every request pays Argon2id) and on. One iteration is one request from each device.
void BM_Info16Clients(benchmark::State& state) {
    constexpr int clients = 16;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tevra-cloud-info-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ManualClock clock;
    server::ServiceConfig cfg;
    // All the accounts are created from the loopback address, so the limit must admit every one of
    // them.
    cfg.address_create_limit = clients;
    if (state.range(0) == 0) cfg.pin_cache_size = 0;
    auto store = server::CloudStore::open((dir / "bench.db").string());
    auto service = std::make_unique<server::CloudService>(*store, clock, cfg);
    server::CloudServer server(*service);
    const int port = server.bind("127.0.0.1", 0);
    std::thread thread([&] { server.run(); });
    auto http = std::make_unique<CurlHttp>();

    // Every body at once; true when every reply is ok.
    const auto round = [&](const std::vector<std::string>& bodies,
                           std::vector<nlohmann::json>* replies = nullptr) {
        // Counts the replies still due; an empty list returns true at once. When replies is given
        // it must already have one slot per body, as the callback assigns by index.
        int left = static_cast<int>(bodies.size());
        bool all_ok = true;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            HttpRequest req;
            req.method = "POST";
            req.url = "http://127.0.0.1:" + std::to_string(port) + "/cloud.php";
            req.body = bodies[i];
            req.headers["Content-Type"] = "application/x-www-form-urlencoded";
            // The index is captured by value because it changes before the reply arrives; the rest
            // can be references, since the wait below outlasts every callback.
            http->request(req, [&, i](const HttpResponse& r) {
                const nlohmann::json j = nlohmann::json::parse(r.body, nullptr, false);
                all_ok = all_ok && j.is_object() && j.value("ok", false);
                if (replies) (*replies)[i] = j;
                --left;
            });
        }
        while (left > 0) {
            http->poll();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return all_ok;
    };

    std::vector<nlohmann::json> made(clients);
    const bool created = round(std::vector<std::string>(clients, "a=new&pin=1234"), &made);
    std::vector<std::string> infos;
    for (const nlohmann::json& d : made) {
        infos.push_back("a=info&id=" + d.value("id", "") +
                        "&pin=1234&session=" + d.value("session", ""));
    }
    // Besides checking the accounts, this untimed round has each PIN checked once, so with the
    // cache on the loop starts warm. It is not sent when creation failed.
    if (!created || !round(infos)) state.SkipWithError("accounts not ready");
    for (auto _ : state) {
        if (!round(infos)) state.SkipWithError("info refused");
    }
    // Items are requests, 16 to an iteration, so the rate reads as requests per second.
    state.SetItemsProcessed(state.iterations() * clients);

    // The client closes first, then the server thread must finish before the service and the store
    // it works with are destroyed. The store goes before its directory is deleted.
    http.reset();
    server.stop();
    thread.join();
    service.reset();
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Info16Clients)
    ->ArgName("cache")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The time every authenticated request spends checking the PIN at the shipped cost.
void BM_PinCheckShippedCost(benchmark::State& state) {
    const server::PinHasher hasher;
    // Hashed once outside the loop, so only verify() is timed, and with the matching PIN.
    const std::string hash = hasher.hash("1234");
    for (auto _ : state) benchmark::DoNotOptimize(hasher.verify(hash, "1234"));
}
BENCHMARK(BM_PinCheckShippedCost)->Unit(benchmark::kMillisecond);

}  // namespace
