#pragma once
// Puts a CloudService on the network: our own event loop (deadlines, rates,
// shares per address) gathers each request whole and hands it to httplib's
// request reader on a worker; the path "cloud.php" (also below a prefix, for a
// reverse proxy), form-encoded POSTs, the GET ping, JSON for every reply.
#include <memory>
#include <string>

#include "cloud_service.h"
#include "connections.h"

namespace tevra::server {

class CloudServer {
  public:
    explicit CloudServer(CloudService& service);
    ~CloudServer();
    CloudServer(const CloudServer&) = delete;
    CloudServer& operator=(const CloudServer&) = delete;

    // Binds and starts listening; port 0 picks a free port. Returns the port, or
    // -1.
    int bind(const std::string& host, int port);
    // Answers requests until stop(); call after bind().
    bool run();
    // Safe from any thread; run() returns once the requests in progress are
    // answered.
    void stop();

    // What the connections hold now, for the figures; any thread.
    Metrics::Connections connections() const;

    // The whole reply to one whole request, as a worker gives it; also without a network.
    Answer answer(const ReceivedRequest& req);

  private:
    class Http;

    CloudService& service_;
    std::unique_ptr<Http> http_;
    std::unique_ptr<ConnectionPool> pool_;
};

}  // namespace tevra::server
