#pragma once
// The project's own cloud-save server run for a test: its database (a file or PostgreSQL), the
// service on the test's clock and the web server on a loopback port, served from a thread until
// stopped.
#include <memory>
#include <string>
#include <thread>

#include "cloud_server.h"
#include "cloud_service.h"
#include "cloud_store.h"
#include "core/clock.h"

namespace tevra::test {

class RunningCloud {
  public:
    RunningCloud() = default;
    ~RunningCloud() { stop(); }
    RunningCloud(const RunningCloud&) = delete;
    RunningCloud& operator=(const RunningCloud&) = delete;

    // Starts on `db_path` (a file or a postgresql:// URI); port 0 takes a free one. False when the
    // port cannot be bound.
    bool start(const std::string& db_path, const Clock& clock, const server::ServiceConfig& cfg,
               int port = 0) {
        stop();
        store_ = server::CloudStore::open(db_path);
        service_ = std::make_unique<server::CloudService>(*store_, clock, cfg);
        server_ = std::make_unique<server::CloudServer>(*service_);
        const int bound = server_->bind("127.0.0.1", port);
        if (bound <= 0) return false;
        port_ = bound;
        thread_ = std::thread([this] { server_->run(); });
        return true;
    }
    void stop() {
        if (!server_) return;
        server_->stop();
        if (thread_.joinable()) thread_.join();
        server_.reset();
        service_.reset();
        store_.reset();
    }
    bool running() const { return server_ != nullptr; }
    // The last port served, kept after a stop so a restart can come back on it.
    int port() const { return port_; }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url() const { return origin() + "/cloud.php"; }

  private:
    std::unique_ptr<server::CloudStore> store_;
    std::unique_ptr<server::CloudService> service_;
    std::unique_ptr<server::CloudServer> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace tevra::test
