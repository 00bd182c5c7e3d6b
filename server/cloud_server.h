#pragma once
// Puts a CloudService on the network with cpp-httplib: the path "cloud.php" (also below a
// prefix, for a reverse proxy), form-encoded POSTs, the GET ping, JSON for every reply.
#include <atomic>
#include <memory>
#include <string>

#include "cloud_service.h"

namespace tevra::server {

class CloudServer {
  public:
    explicit CloudServer(CloudService& service);
    ~CloudServer();
    CloudServer(const CloudServer&) = delete;
    CloudServer& operator=(const CloudServer&) = delete;

    // Binds and starts listening; port 0 picks a free port. Returns the port, or -1.
    int bind(const std::string& host, int port);
    // Answers requests until stop(); call after bind().
    bool run();
    // Safe from any thread; run() returns once the requests in progress are answered.
    void stop();

  private:
    class Listener;
    std::unique_ptr<Listener> http_;
    // A stop() may come before run() has started listening; these close that gap.
    std::atomic<bool> stop_wanted_{false};
    std::atomic<bool> run_entered_{false};
    std::atomic<bool> run_done_{false};
    std::atomic<bool> stop_sent_{false};
};

}  // namespace tevra::server
