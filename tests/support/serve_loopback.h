#pragma once
// Serves a test's own web server on a free loopback port from a thread of its own, until
// stopped or destroyed. Connections are short (one request each, the accept loop woken every
// 100 ms) so a stop is never held up by an idle client.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace tevra::testkit {

class ServeLoopback {
  public:
    // Binds and starts `srv`; port() is 0 when no port could be bound.
    void start(httplib::Server& srv) {
        srv_ = &srv;
        srv.set_idle_interval(0, 100000);
        srv.set_keep_alive_max_count(1);
        port_ = srv.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return;
        thread_ = std::thread([&srv] { srv.listen_after_bind(); });
        // stop() is a no-op until the server runs, so nobody may stop it before that.
        while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ServeLoopback() = default;
    ~ServeLoopback() { stop(); }
    ServeLoopback(const ServeLoopback&) = delete;
    ServeLoopback& operator=(const ServeLoopback&) = delete;

    void stop() {
        if (!thread_.joinable()) return;
        srv_->stop();
        thread_.join();
    }
    int port() const { return port_; }
    // "<scheme>://127.0.0.1:<port><path>"
    std::string url(const std::string& path = "", const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server* srv_ = nullptr;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace tevra::testkit
