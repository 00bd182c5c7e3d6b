#pragma once
// The cloud server's connections: one event loop reads every request without blocking and
// hands only whole ones to the workers, then writes their replies. A connection costs the loop a
// few hundred bytes while it sends, and no worker: clients trickling bytes from any number of
// addresses cannot stop the server. Each request has deadlines for the whole of it, a minimum
// rate, one address (an IPv6 /64) may hold only so many connections and workers, and the
// connections still sending are capped together; at the cap the slowest one makes room.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "connection_limits.h"
#include "request_reader.h"

namespace tevra::server {

// A whole request as the loop received it, for a worker to answer.
struct ReceivedRequest {
    std::string_view bytes;  // the head and the body, exactly as they arrived
    std::string addr;        // the peer's address and port
    int port = 0;
    RequestReader::Body body = RequestReader::Body::none;  // how its headers frame the body
    bool continue_sent = false;  // the loop already told the client "100 Continue"
};

// What a worker gives back: the whole reply to write.
struct Answer {
    std::string bytes;
    // The client may still be sending a body nobody read: after the reply it gets a moment to
    // see it and stop, so closing does not reset the connection under the reply.
    bool body_unread = false;
};

class ConnectionPool {
  public:
    using Serve = std::function<Answer(const ReceivedRequest&)>;

    // `refusal` is the whole HTTP reply sent to a connection over its address's share;
    // bodies beyond `max_body` are not read. `at_once`, when given, answers GET requests on the
    // loop itself: only for answers that never wait on anything (the clock ping), which then
    // never queue behind the workers.
    ConnectionPool(const ConnectionLimits& limits, std::size_t max_body, Serve serve,
                   std::string refusal, Serve at_once = {});
    // The number of workers a pool with these limits runs.
    static int workers_for(const ConnectionLimits& limits);
    ~ConnectionPool();
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    // Binds and listens; port 0 picks a free port. Returns the port, or -1.
    int bind(const std::string& host, int port);
    // Accepts and serves until stop(); the requests being answered are finished first.
    bool run();
    // Safe from any thread, also before run().
    void stop();
    // Connections open now, and those of them whose request is still coming in; any thread.
    long open_connections() const;
    long sending_connections() const;

  private:
    class Loop;
    std::unique_ptr<Loop> loop_;
};

// An IP address written the way peers' addresses are (so "::FFFF:1.2.3.4" and "1.2.3.4" stay
// apart but "0:0::1" becomes "::1"); "" when `s` is not a numeric IPv4 or IPv6 address.
std::string normal_address(std::string_view s);

// Whose share a peer's address counts against: an IPv4 address itself (also when mapped into
// IPv6), or the /64 network of an IPv6 address, which one host or one customer usually holds
// whole.
std::string share_of(std::string_view addr);

}  // namespace tevra::server
