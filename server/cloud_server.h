#pragma once
// Puts a CloudService on the network: our own connection pool (deadlines,
// shares per address) feeding httplib's request reader, the path "cloud.php"
// (also below a prefix, for a reverse proxy), form-encoded POSTs, the GET ping,
// JSON for every reply.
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

  private:
    class Http;
    void serve(int fd, const std::string& addr, int port);

    CloudService& service_;
    std::unique_ptr<Http> http_;
    std::unique_ptr<ConnectionPool> pool_;
};

}  // namespace tevra::server
