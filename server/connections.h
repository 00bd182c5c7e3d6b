#pragma once
// The cloud server's own accept loop and workers in front of httplib. Each connection gets
// deadlines for its whole request rather than for each read, one address may hold only so many
// connections and so many workers, and the rest of the workers stay free for everybody else:
// a handful of clients trickling bytes cannot stop the server.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "connection_limits.h"

namespace tevra::server {

// A connection as httplib reads and writes it, with deadlines instead of per-read time-outs.
class DeadlineStream final : public httplib::Stream {
  public:
    using Clock = std::chrono::steady_clock;
    DeadlineStream(int fd, std::string addr, int port, const ConnectionLimits& limits);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return fd_; }

    // The head is in: the body gets the request's time from now.
    void head_done();
    // The body is in: the reply gets the request's time from now.
    void body_done();

  private:
    bool wait(short events, Clock::time_point limit) const;

    int fd_;
    std::string addr_;
    int port_;
    ConnectionLimits limits_;
    Clock::time_point read_limit_;
    Clock::time_point write_limit_;
    char buf_[16 * 1024];
    std::size_t off_ = 0, len_ = 0;
};

class ConnectionPool {
  public:
    // Serves one accepted connection; the pool closes it afterwards.
    using Serve = std::function<void(int fd, const std::string& addr, int port)>;

    // `refusal` is the whole HTTP reply sent to a connection over its address's share.
    ConnectionPool(const ConnectionLimits& limits, Serve serve, std::string refusal);
    // The number of workers a pool with these limits runs.
    static int workers_for(const ConnectionLimits& limits);
    ~ConnectionPool();
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    // Binds and listens; port 0 picks a free port. Returns the port, or -1.
    int bind(const std::string& host, int port);
    // Accepts and serves until stop(); the connections being served are finished first.
    bool run();
    // Safe from any thread, also before run().
    void stop();

  private:
    struct Waiting {
        int fd = -1;
        std::string addr;
        int port = 0;
    };
    void accept_one();
    void work();
    // The oldest waiting connection whose address has a worker to spare.
    bool take(Waiting& out);

    ConnectionLimits limits_;
    Serve serve_;
    std::string refusal_;
    int listen_fd_ = -1;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Waiting> waiting_;
    std::unordered_map<std::string, int> open_;  // per address: waiting or being served
    std::unordered_map<std::string, int> busy_;  // per address: being served
    std::vector<std::thread> workers_;
};

// An IP address written the way peers' addresses are (so "::FFFF:1.2.3.4" and "1.2.3.4" stay
// apart but "0:0::1" becomes "::1"); "" when `s` is not a numeric IPv4 or IPv6 address.
std::string normal_address(std::string_view s);

// Closes a served connection so that its reply arrives: the sending side first, then, when
// the client may still be sending a body nobody read, a short wait for it to stop.
void close_connection(int fd, bool body_unread);

}  // namespace tevra::server
