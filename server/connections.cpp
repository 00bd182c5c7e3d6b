/*
 * Accepts TCP connections, reads one request from each, has it answered and closes the connection
 * after the reply. One thread runs the asio loop and owns the connection list, the counts per
 * share and the phase changes; worker threads call the handler. A connection goes from admit()
 * through receive() to hand(), waits in queue_ for work(), and returns to the loop by a posted
 * reply(), which writes and closes. Only the queue and the busy counts are shared under the mutex.
 * bind() must succeed before run(), which blocks until stop() has been called and the last
 * connection is gone.
 */
#include "connections.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace tevra::server {

namespace {

using Clock = std::chrono::steady_clock;
using tcp = asio::ip::tcp;

// Turns fractional seconds from the limits into clock ticks, so 0.5 becomes half a second rather
// than being cut to 0.
Clock::duration seconds(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

// The numeric address and port of a socket address.
void name_of(const sockaddr_storage& sa, std::string& ip, int& port) {
    // Starts empty, so a socket address of another family yields an empty ip and leaves the
    // caller's port as it was.
    char host[INET6_ADDRSTRLEN] = "";
    if (sa.ss_family == AF_INET) {
        const auto& a = reinterpret_cast<const sockaddr_in&>(sa);
        inet_ntop(AF_INET, &a.sin_addr, host, sizeof host);
        port = ntohs(a.sin_port);
    } else if (sa.ss_family == AF_INET6) {
        const auto& a = reinterpret_cast<const sockaddr_in6&>(sa);
        inet_ntop(AF_INET6, &a.sin6_addr, host, sizeof host);
        port = ntohs(a.sin6_port);
    }
    ip = host;
}

constexpr std::string_view CONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";
// Longest request head read; httplib refuses longer lines long before.
constexpr std::size_t MAX_HEAD = 64 * 1024;
// After a reply to a client still sending a body nobody reads: how long and how much it may
// go on before the connection closes anyway.
constexpr double DRAIN_SECONDS = 2;
constexpr std::size_t DRAIN_BYTES = 8u << 20;
constexpr auto SWEEP = std::chrono::milliseconds(100);

}  // namespace

// Parses the address and prints it again, so that different spellings compare equal:
// "2001:DB8:0::1" becomes "2001:db8::1". Text that is no numeric address gives an empty string.
std::string normal_address(std::string_view s) {
    const std::string in(s);
    char out[INET6_ADDRSTRLEN] = "";
    in6_addr a6{};
    in_addr a4{};
    if (::inet_pton(AF_INET, in.c_str(), &a4) == 1) {
        inet_ntop(AF_INET, &a4, out, sizeof out);
    } else if (::inet_pton(AF_INET6, in.c_str(), &a6) == 1) {
        inet_ntop(AF_INET6, &a6, out, sizeof out);
    }
    return out;
}

// The key under which connections are counted. An IPv4 address stands for itself, but an IPv6
// client usually commands a whole /64, so the lower eight bytes are cleared: 2001:db8:1:2:3:4:5:6
// becomes "2001:db8:1:2::/64". Text that is not IPv6 comes back unchanged.
std::string share_of(std::string_view addr) {
    const std::string in(addr);
    in6_addr a6{};
    if (::inet_pton(AF_INET6, in.c_str(), &a6) != 1) return in;
    char out[INET6_ADDRSTRLEN] = "";
    // On a dual-stack socket IPv4 peers appear as ::ffff:a.b.c.d. Their first eight bytes are all
    // zero, so without this case they would all fall into the one share "::/64".
    if (IN6_IS_ADDR_V4MAPPED(&a6)) {
        inet_ntop(AF_INET, &a6.s6_addr[12], out, sizeof out);
        return out;
    }
    std::memset(&a6.s6_addr[8], 0, 8);
    inet_ntop(AF_INET6, &a6, out, sizeof out);
    return std::string(out) + "/64";
}

class ConnectionPool::Loop {
  public:
    Loop(const ConnectionLimits& limits, std::size_t max_body, Serve serve, std::string refusal,
         Serve at_once)
        : limits_(limits),
          max_body_(max_body),
          serve_(std::move(serve)),
          at_once_(std::move(at_once)),
          refusal_(std::move(refusal)),
          acceptor_(io_),
          sweeper_(io_),
          retry_(io_) {
        // The worker count must be settled first, because the default share is half of it: with 0
        // and 0 on a four-core machine this gives 8 workers and 4 per address. The share is then
        // kept between 1 and the worker count.
        limits_.workers = workers_for(limits);
        if (limits_.workers_per_address <= 0)
            limits_.workers_per_address = std::max(1, limits_.workers / 2);
        limits_.workers_per_address = std::min(limits_.workers_per_address, limits_.workers);
    }

    int bind(const std::string& host, int port);
    bool run();
    void stop() {
        stopping_ = true;
        {
            // A worker tests stopping_ while holding the mutex. Taking it here means that the
            // worker either saw the flag or is already waiting, so the wake-up cannot fall between
            // its test and its sleep.
            std::lock_guard lock(mutex_);
            wake_.notify_all();
        }
        // May be called from another thread, while the sockets and the list belong to the loop, so
        // the closing itself is posted there.
        asio::post(io_, [this] { begin_stop(); });
    }

  private:
    // Phases only move forward. A connection in `handed` is in the queue or with a worker, and
    // neither the sweep nor an eviction touches it.
    enum class Phase : std::uint8_t { reading, handed, writing, draining };
    struct Conn {
        Conn(tcp::socket s, std::size_t max_body)
            : socket(std::move(s)), reader(MAX_HEAD, max_body) {}
        tcp::socket socket;
        // Its own place in conns_, so that close() can remove it without a search; list iterators
        // stay valid while other entries come and go.
        std::list<std::shared_ptr<Conn>>::iterator where;
        std::string addr, share;
        int port = 0;
        std::string in, out;
        std::size_t sent = 0;
        RequestReader reader;
        Phase phase = Phase::reading;
        bool closed = false;
        bool continue_sent = false;
        bool body_unread = false;
        bool peer_done = false;
        // head_at keeps its default value until the head is complete, and receive() uses that as
        // the mark. limit applies only to writing and draining.
        Clock::time_point accepted, head_at, last_io, limit;
        std::uint64_t bytes = 0;  // received, or drained after the reply
    };
    using Ptr = std::shared_ptr<Conn>;

    void accept();
    void admit(tcp::socket s);
    bool evict_slowest();
    void await_read(const Ptr& c);
    void readable(const Ptr& c);
    void receive(const Ptr& c);
    void drain(const Ptr& c);
    void hand(const Ptr& c);
    static Answer answer(const Conn& c, const Serve& serve);
    void reply(const Ptr& c, Answer a);
    void write(const Ptr& c);
    void close(const Ptr& c);
    void sweep();
    void begin_stop();
    void finish_if_idle();
    void work();
    bool take(Ptr& out);

    ConnectionLimits limits_;
    std::size_t max_body_;
    Serve serve_;
    Serve at_once_;
    std::string refusal_;
    asio::io_context io_;
    tcp::acceptor acceptor_;
    asio::steady_timer sweeper_;
    asio::steady_timer retry_;
    std::atomic<bool> stopping_{false};
    // One buffer serves every connection, because only the loop thread reads and the bytes are
    // appended or discarded before the next recv.
    char scratch_[64 * 1024];

    // The loop's own: every open connection, and how many each share holds.
    std::list<Ptr> conns_;
    std::unordered_map<std::string, int> open_;
    // Changed by the loop only, read by a scrape too.
    std::atomic<int> sending_{0};
    std::atomic<long> conn_count_{0};

  public:
    long open_count() const { return conn_count_; }
    long sending_count() const { return sending_; }

  private:
    // Shared with the workers.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Ptr> queue_;
    // Entries are erased when they fall to zero, so the map does not keep every share it has
    // served.
    std::unordered_map<std::string, int> busy_;  // per share: being answered
    std::vector<std::thread> workers_;
};

ConnectionPool::ConnectionPool(const ConnectionLimits& limits, std::size_t max_body, Serve serve,
                               std::string refusal, Serve at_once)
    : loop_(std::make_unique<Loop>(limits, max_body, std::move(serve), std::move(refusal),
                                   std::move(at_once))) {}

ConnectionPool::~ConnectionPool() = default;

// hardware_concurrency() may return 0 when the number is unknown; the minimum of 8 covers that
// too.
int ConnectionPool::workers_for(const ConnectionLimits& limits) {
    if (limits.workers > 0) return limits.workers;
    return std::max(8, static_cast<int>(std::thread::hardware_concurrency()));
}

int ConnectionPool::bind(const std::string& host, int port) {
    return loop_->bind(host, port);
}

bool ConnectionPool::run() {
    return loop_->run();
}

long ConnectionPool::open_connections() const {
    return loop_->open_count();
}

long ConnectionPool::sending_connections() const {
    return loop_->sending_count();
}

void ConnectionPool::stop() {
    loop_->stop();
}

// Returns the port really bound, which matters when port 0 lets the system choose, or -1 on
// failure. An empty host means every local interface.
int ConnectionPool::Loop::bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found) != 0)
        return -1;
    int listen_fd = -1;
    int family = AF_INET;
    // The resolver may offer several addresses; the first that can be both bound and listened on
    // wins, and the sockets that failed are closed on the way.
    for (addrinfo* a = found; a && listen_fd < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0) {
            listen_fd = fd;
            family = a->ai_family;
        } else {
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    if (listen_fd < 0) return -1;
    asio::error_code ec;
    // From here the acceptor owns the descriptor; only when the hand-over fails is it closed by
    // hand.
    acceptor_.assign(family == AF_INET6 ? tcp::v6() : tcp::v4(), listen_fd, ec);
    if (ec) {
        ::close(listen_fd);
        return -1;
    }
    sockaddr_storage sa{};
    socklen_t len = sizeof sa;
    ::getsockname(listen_fd, reinterpret_cast<sockaddr*>(&sa), &len);
    std::string ip;
    int bound = -1;
    name_of(sa, ip, bound);
    return bound;
}

// False means that nothing was bound. A stop() that came earlier makes it return true without
// starting a worker.
bool ConnectionPool::Loop::run() {
    if (!acceptor_.is_open()) return false;
    if (stopping_) return true;
    for (int i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { work(); });
    // Both calls queue their first asynchronous wait before io_.run(), which would return at once
    // if it found no work.
    accept();
    sweep();
    io_.run();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        wake_.notify_all();
    }
    for (auto& w : workers_) w.join();
    workers_.clear();
    return true;
}

// Each completion starts the next accept, so exactly one is pending at a time. A failure pauses
// 100 ms before the retry, since a lasting error would otherwise keep the loop spinning.
void ConnectionPool::Loop::accept() {
    acceptor_.async_accept([this](const asio::error_code& ec, tcp::socket s) {
        if (stopping_ || ec == asio::error::operation_aborted) return;
        if (!ec) {
            admit(std::move(s));
            return accept();
        }
        // Out of descriptors: the slowest sender makes room, or the loop waits a moment.
        if ((ec == asio::error::no_descriptors || ec.value() == ENFILE) && evict_slowest())
            return accept();
        retry_.expires_after(std::chrono::milliseconds(100));
        retry_.async_wait([this](const asio::error_code& e) {
            if (!e && !stopping_) accept();
        });
    });
}

void ConnectionPool::Loop::admit(tcp::socket s) {
    const int fd = s.native_handle();
    sockaddr_storage sa{};
    socklen_t len = sizeof sa;
    std::string addr;
    int port = 0;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&sa), &len) == 0) name_of(sa, addr, port);
    std::string share = share_of(addr);
    const bool proxy = !limits_.trusted_proxy.empty() && addr == limits_.trusted_proxy;
    // Tested before anything is counted, so a refused connection leaves nothing to undo. With
    // per_address at 32, the 33rd open connection of a share gets the refusal text, sent without
    // waiting for a slow peer.
    if (const auto it = open_.find(share);
        it != open_.end() && it->second >= limits_.per_address && !proxy) {
        ::send(fd, refusal_.data(), refusal_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::shutdown(fd, SHUT_WR);
        return;  // the socket closes as it goes
    }
    // At the limit one sender leaves before the newcomer is counted, so the total stays at the
    // limit instead of growing.
    if (sending_ >= limits_.max_sending) evict_slowest();
    ++open_[share];
    const int yes = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);  // no 40 ms wait on ACKs
    asio::error_code ec;
    // receive() and drain() call recv without a flag and read until EAGAIN; on a blocking socket
    // that would stall the loop for every client.
    s.non_blocking(true, ec);
    auto c = std::make_shared<Conn>(std::move(s), max_body_);
    c->addr = std::move(addr);
    c->share = std::move(share);
    c->port = port;
    c->accepted = c->last_io = Clock::now();
    // List entry and counts must be in place before receive(), which may close the connection or
    // hand it on at once and so take them back.
    c->where = conns_.insert(conns_.end(), c);
    ++conn_count_;
    ++sending_;
    receive(c);  // the request often came with the connection
}

// Drops the sender with the lowest average since it was accepted: 2000 bytes in 4 s is 500 a
// second and goes before 300 bytes in 0.1 s, which is 3000. Age is at least 1 ms to avoid dividing
// by zero. On a tie the older connection goes, as the list is in order of arrival. Returns false
// when nobody is sending.
bool ConnectionPool::Loop::evict_slowest() {
    const auto now = Clock::now();
    Ptr slowest;
    double lowest = 0;
    for (const Ptr& c : conns_) {
        if (c->phase != Phase::reading) continue;
        const double age = std::max(1e-3, std::chrono::duration<double>(now - c->accepted).count());
        const double rate = static_cast<double>(c->bytes) / age;
        if (!slowest || rate < lowest) {
            slowest = c;
            lowest = rate;
        }
    }
    if (slowest) close(slowest);
    return slowest != nullptr;
}

// Waits once for input; whoever wants more must ask again. The captured pointer keeps the Conn
// alive, and `closed` is tested because a completion may already be queued when the connection is
// closed.
void ConnectionPool::Loop::await_read(const Ptr& c) {
    c->socket.async_wait(tcp::socket::wait_read, [this, c](const asio::error_code& ec) {
        if (!ec && !c->closed) readable(c);
    });
}

void ConnectionPool::Loop::readable(const Ptr& c) {
    if (c->phase == Phase::reading) return receive(c);
    if (c->phase == Phase::draining) return drain(c);
}

// Reads until the request is whole or the socket has no more for now, then hands it on or waits
// again. The reader is given the whole input so far after each piece. A client that closes without
// sending a byte is simply dropped.
void ConnectionPool::Loop::receive(const Ptr& c) {
    const int fd = c->socket.native_handle();
    bool whole = false;
    while (!whole) {
        const ssize_t n = ::recv(fd, scratch_, sizeof scratch_, 0);
        if (n > 0) {
            c->in.append(scratch_, static_cast<std::size_t>(n));
            c->bytes += static_cast<std::uint64_t>(n);
            c->last_io = Clock::now();
            whole = c->reader.complete(c->in);
        } else if (n == 0) {
            // The client stopped sending: what came is the request, as httplib would take it.
            c->peer_done = true;
            if (c->in.empty()) return close(c);
            whole = c->reader.complete(c->in, true);
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            break;
        } else {
            return close(c);
        }
    }
    // Set once, when the head is first complete; from then on sweep() measures request_seconds
    // from here instead of head_seconds from the accept.
    if (c->reader.head_done() && c->head_at == Clock::time_point{}) {
        c->head_at = Clock::now();
        // A client that asked for leave to send its body is answered only while the body is still
        // missing. If the short line does not go out whole, the connection closes, since the real
        // reply would otherwise follow a broken fragment.
        if (!whole && c->reader.wants_continue()) {
            const ssize_t n =
                ::send(fd, CONTINUE.data(), CONTINUE.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n != static_cast<ssize_t>(CONTINUE.size())) return close(c);
            c->continue_sent = true;
        }
    }
    if (whole) return hand(c);
    await_read(c);
}

// Reads and throws away what the client still sends, until it stops, fails or reaches DRAIN_BYTES.
// bytes was set to zero in write(), so it counts only what came after the reply.
void ConnectionPool::Loop::drain(const Ptr& c) {
    const int fd = c->socket.native_handle();
    for (;;) {
        const ssize_t n = ::recv(fd, scratch_, sizeof scratch_, 0);
        if (n > 0) {
            c->bytes += static_cast<std::uint64_t>(n);
            if (c->bytes >= DRAIN_BYTES) return close(c);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return await_read(c);
        return close(c);
    }
}

// Runs on a worker, or on the loop for at_once_. The handler gets views into c.in, which must stay
// unchanged until it returns; reply() frees it only afterwards. Exceptions end here, because one
// leaving a worker thread would terminate the process.
Answer ConnectionPool::Loop::answer(const Conn& c, const Serve& serve) {
    try {
        return serve({std::string_view(c.in).substr(0, c.reader.size()), c.addr, c.port,
                      c.reader.body(), c.continue_sent});
    } catch (...) {
        return {};  // no reply: the connection just closes
    }
}

// Leaving `reading` and lowering sending_ belong together: close() lowers the count only for
// connections still reading, so each is subtracted once.
void ConnectionPool::Loop::hand(const Ptr& c) {
    c->phase = Phase::handed;
    --sending_;
    // Answered on the loop thread itself, without waiting for a free worker. Every other
    // connection waits meanwhile, so at_once_ must be quick.
    if (at_once_ && c->in.starts_with("GET ")) return reply(c, answer(*c, at_once_));
    std::lock_guard lock(mutex_);
    queue_.push_back(c);
    wake_.notify_one();
}

// Starts the writing phase with a fresh request_seconds limit. c->sent may already be above zero
// when a worker sent the beginning. An empty answer passes straight through write() to the close.
void ConnectionPool::Loop::reply(const Ptr& c, Answer a) {
    if (c->closed) return;
    c->in = std::string();
    c->out = std::move(a.bytes);
    c->body_unread = a.body_unread || c->reader.rest_unread();
    c->phase = Phase::writing;
    c->last_io = Clock::now();
    c->limit = c->last_io + seconds(limits_.request_seconds);
    write(c);
}

// Continues from c->sent and can be entered many times: if a worker sent 60000 of 100000 bytes,
// this begins at 60000. When the socket's buffer is full it waits until it is writable and comes
// back here.
void ConnectionPool::Loop::write(const Ptr& c) {
    const int fd = c->socket.native_handle();
    while (c->sent < c->out.size()) {
        const ssize_t n = ::send(fd, c->out.data() + c->sent, c->out.size() - c->sent,
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            c->sent += static_cast<std::size_t>(n);
            c->last_io = Clock::now();
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            c->socket.async_wait(tcp::socket::wait_write, [this, c](const asio::error_code& ec) {
                if (!ec && !c->closed) write(c);
            });
            return;
        } else {
            return close(c);
        }
    }
    ::shutdown(fd, SHUT_WR);
    // With the request fully read, or the client done sending, there is nothing left to drain.
    if (!c->body_unread || c->peer_done) return close(c);
    // Closing with unread bytes would reset the connection and could destroy the reply before
    // the client reads it; give the client a moment to see it and stop sending.
    c->out = std::string();
    c->phase = Phase::draining;
    c->bytes = 0;
    c->limit = Clock::now() + seconds(DRAIN_SECONDS);
    drain(c);
}

// The one way out for an admitted connection; a second call does nothing, so the counts fall once.
// Callers pass a pointer of their own rather than the list's element, which the erase destroys.
void ConnectionPool::Loop::close(const Ptr& c) {
    if (c->closed) return;
    c->closed = true;
    if (c->phase == Phase::reading) --sending_;
    asio::error_code ec;
    c->socket.close(ec);
    if (auto it = open_.find(c->share); it != open_.end() && --it->second <= 0) open_.erase(it);
    conns_.erase(c->where);
    --conn_count_;
    finish_if_idle();
}

// Runs about every 100 ms and enforces all the time limits, so a connection may outlive its
// deadline by roughly that much.
void ConnectionPool::Loop::sweep() {
    const auto now = Clock::now();
    const auto io = seconds(limits_.io_seconds);
    for (auto it = conns_.begin(); it != conns_.end();) {
        const Ptr c = *it++;  // close() takes it out of the list
        bool late = false;
        switch (c->phase) {
            case Phase::reading: {
                const auto age = now - c->accepted;
                late = now - c->last_io > io ||
                       (c->reader.head_done() ? now - c->head_at > seconds(limits_.request_seconds)
                                              : age > seconds(limits_.head_seconds));
                // The average includes idle time. At 500 bytes a second, a connection still
                // sending after 10 s must have delivered 5000 bytes, even if it was never silent
                // for long.
                if (age > seconds(limits_.rate_grace_seconds)) {
                    const double s = std::chrono::duration<double>(age).count();
                    late = late || static_cast<double>(c->bytes) < limits_.min_rate * s;
                }
                break;
            }
            // A worker may be using the connection, and closing its socket here would pull it away
            // mid-answer.
            case Phase::handed:
                break;
            case Phase::writing:
                late = now > c->limit || now - c->last_io > io;
                break;
            case Phase::draining:
                late = now > c->limit;
                break;
        }
        if (late) close(c);
    }
    // While stopping, the sweep goes on until the list is empty, so slow clients cannot hold up
    // the end beyond their limits.
    if (stopping_ && conns_.empty()) return;
    sweeper_.expires_after(SWEEP);
    sweeper_.async_wait([this](const asio::error_code& ec) {
        if (!ec) sweep();
    });
}

void ConnectionPool::Loop::begin_stop() {
    asio::error_code ec;
    acceptor_.close(ec);
    retry_.cancel();
    // Requests not yet started are dropped: nothing of them was answered.
    std::vector<Ptr> dropped;
    // Collected first and closed later, because close() erases from the list being walked.
    for (const Ptr& c : conns_) {
        if (c->phase == Phase::reading) dropped.push_back(c);
    }
    {
        std::lock_guard lock(mutex_);
        // Emptied under the mutex, so no worker can take a request that is about to be closed.
        // Requests already with a worker finish, and their replies still go out.
        dropped.insert(dropped.end(), queue_.begin(), queue_.end());
        queue_.clear();
    }
    for (const Ptr& c : dropped) close(c);
    // Needed when no connection was open, as otherwise the last close() makes this call.
    finish_if_idle();
}

// Ends io_.run() only once no connection is left. One held by a worker is still in the list, so
// the loop is there to receive its posted reply.
void ConnectionPool::Loop::finish_if_idle() {
    if (!stopping_ || !conns_.empty()) return;
    sweeper_.cancel();
    io_.stop();
}

// Call with the mutex held. Takes the oldest request whose share has a worker to spare: with a
// limit of 4, four of A's being answered and A, A, B queued, it takes B. The skipped ones keep
// their places.
bool ConnectionPool::Loop::take(Ptr& out) {
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        const Conn& c = **it;
        if (busy_[c.share] >= limits_.workers_per_address && c.addr != limits_.trusted_proxy)
            continue;
        out = std::move(*it);
        queue_.erase(it);
        return true;
    }
    return false;
}

void ConnectionPool::Loop::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        Ptr c;
        // The test itself takes the request, under the same lock. stopping_ comes first, so on a
        // stop c stays empty and the worker leaves.
        wake_.wait(lock, [&] { return stopping_ || take(c); });
        if (!c) return;  // stopping
        const std::string share = c->share;
        // Counted before the lock is released, so that other workers see it in take() and the
        // share cannot exceed its limit.
        ++busy_[share];
        lock.unlock();
        // The loop leaves a handed connection alone until its answer comes back.
        Answer a = answer(*c, serve_);
        // Most replies fit in the socket's buffer: written here at once, the client need not
        // wait for the loop to have its turn. The loop writes whatever is left.
        const int fd = c->socket.native_handle();
        std::size_t sent = 0;
        while (sent < a.bytes.size()) {
            const ssize_t n = ::send(fd, a.bytes.data() + sent, a.bytes.size() - sent,
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
            } else if (n >= 0 || errno != EINTR) {
                // A full buffer and a real error both end the attempt; write() on the loop tries
                // again and finds out which it was.
                break;
            }
        }
        // No further request is read on this connection, so the client can be told at once that
        // the reply is complete.
        if (sent == a.bytes.size()) ::shutdown(fd, SHUT_WR);
        // The phase, the counts and the close belong to the loop, so the worker only passes on the
        // answer and how much of it has been sent.
        asio::post(io_, [this, c, sent, a = std::move(a)]() mutable {
            c->sent = sent;
            reply(c, std::move(a));
        });
        lock.lock();
        if (--busy_[share] <= 0) busy_.erase(share);
        wake_.notify_all();  // a request of this share may now have its turn
    }
}

}  // namespace tevra::server
