#include "connections.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tevra::server {

namespace {

using Clock = DeadlineStream::Clock;

Clock::time_point after(double seconds) {
    return Clock::now() +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// The numeric address and port of a socket address.
void name_of(const sockaddr_storage& sa, std::string& ip, int& port) {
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

}  // namespace

DeadlineStream::DeadlineStream(int fd, std::string addr, int port, const ConnectionLimits& limits)
    : fd_(fd),
      addr_(std::move(addr)),
      port_(port),
      limits_(limits),
      read_limit_(after(limits.head_seconds)),
      write_limit_(read_limit_) {}

void DeadlineStream::head_done() {
    read_limit_ = write_limit_ = after(limits_.request_seconds);
}

void DeadlineStream::body_done() {
    write_limit_ = after(limits_.request_seconds);
}

bool DeadlineStream::wait(short events, Clock::time_point limit) const {
    for (;;) {
        const auto now = Clock::now();
        if (now >= limit) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - now);
        const auto io = std::chrono::milliseconds(static_cast<long>(limits_.io_seconds * 1000));
        pollfd p{fd_, events, 0};
        const int n =
            ::poll(&p, 1, static_cast<int>(std::max<long>(1, std::min(left, io).count())));
        if (n > 0) return true;
        if (n == 0 && left > io) return false;  // one read or write waited too long
        if (n < 0 && errno != EINTR) return false;
    }
}

bool DeadlineStream::is_readable() const {
    return off_ < len_ || wait(POLLIN, read_limit_);
}

bool DeadlineStream::is_writable() const {
    return wait(POLLOUT, write_limit_);
}

ssize_t DeadlineStream::read(char* ptr, size_t size) {
    if (off_ == len_) {
        if (!wait(POLLIN, read_limit_)) return -1;
        const ssize_t n = ::recv(fd_, buf_, sizeof buf_, 0);
        if (n <= 0) return n;
        off_ = 0;
        len_ = static_cast<std::size_t>(n);
    }
    const std::size_t n = std::min(size, len_ - off_);
    std::memcpy(ptr, buf_ + off_, n);
    off_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t DeadlineStream::write(const char* ptr, size_t size) {
    if (!is_writable()) return -1;
    return ::send(fd_, ptr, size, MSG_NOSIGNAL);
}

void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    ip = addr_;
    port = port_;
}

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage sa{};
    socklen_t len = sizeof sa;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len) == 0) name_of(sa, ip, port);
}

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

void close_connection(int fd, bool body_unread) {
    ::shutdown(fd, SHUT_WR);
    if (body_unread) {
        // Closing with unread bytes would reset the connection and could destroy the reply
        // before the client reads it; give the client a moment to see it and stop sending.
        const auto limit = after(2.0);
        char sink[16 * 1024];
        std::size_t drained = 0;
        while (drained < (8u << 20) && Clock::now() < limit) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            const ssize_t n = ::recv(fd, sink, sizeof sink, 0);
            if (n <= 0) break;
            drained += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
}

ConnectionPool::ConnectionPool(const ConnectionLimits& limits, Serve serve, std::string refusal)
    : limits_(limits), serve_(std::move(serve)), refusal_(std::move(refusal)) {
    limits_.workers = workers_for(limits);
    if (limits_.workers_per_address <= 0)
        limits_.workers_per_address = std::max(1, limits_.workers / 2);
    limits_.workers_per_address = std::min(limits_.workers_per_address, limits_.workers);
}

ConnectionPool::~ConnectionPool() {
    stop();
    if (listen_fd_ >= 0) ::close(listen_fd_);
}

int ConnectionPool::workers_for(const ConnectionLimits& limits) {
    if (limits.workers > 0) return limits.workers;
    return std::max(8, static_cast<int>(std::thread::hardware_concurrency()));
}

int ConnectionPool::bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found) != 0)
        return -1;
    for (addrinfo* a = found; a && listen_fd_ < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0)
            listen_fd_ = fd;
        else
            ::close(fd);
    }
    ::freeaddrinfo(found);
    if (listen_fd_ < 0) return -1;
    sockaddr_storage sa{};
    socklen_t len = sizeof sa;
    ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&sa), &len);
    std::string ip;
    int bound = -1;
    name_of(sa, ip, bound);
    return bound;
}

bool ConnectionPool::run() {
    if (listen_fd_ < 0) return false;
    for (int i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { work(); });
    // Wakes every 100 ms to see a stop.
    while (!stopping_) {
        pollfd p{listen_fd_, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) accept_one();
    }
    wake_.notify_all();
    for (auto& w : workers_) w.join();
    workers_.clear();
    std::lock_guard lock(mutex_);
    for (const Waiting& w : waiting_) ::close(w.fd);  // never started: nothing to answer
    waiting_.clear();
    open_.clear();
    return true;
}

void ConnectionPool::stop() {
    stopping_ = true;
    wake_.notify_all();
}

void ConnectionPool::accept_one() {
    sockaddr_storage sa{};
    socklen_t len = sizeof sa;
    const int fd = ::accept4(listen_fd_, reinterpret_cast<sockaddr*>(&sa), &len, SOCK_CLOEXEC);
    if (fd < 0) return;
    const int yes = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);  // no 40 ms wait on ACKs
    Waiting w{fd, "", 0};
    name_of(sa, w.addr, w.port);
    {
        std::lock_guard lock(mutex_);
        int& open = open_[w.addr];
        if (open < limits_.per_address || w.addr == limits_.trusted_proxy) {
            ++open;
            waiting_.push_back(std::move(w));
            wake_.notify_one();
            return;
        }
    }
    ::send(fd, refusal_.data(), refusal_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

bool ConnectionPool::take(Waiting& out) {
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        if (busy_[it->addr] >= limits_.workers_per_address && it->addr != limits_.trusted_proxy)
            continue;
        out = std::move(*it);
        waiting_.erase(it);
        return true;
    }
    return false;
}

void ConnectionPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        Waiting w;
        wake_.wait(lock, [&] { return stopping_ || take(w); });
        if (w.fd < 0) return;  // stopping
        ++busy_[w.addr];
        lock.unlock();
        serve_(w.fd, w.addr, w.port);
        lock.lock();
        if (--busy_[w.addr] <= 0) busy_.erase(w.addr);
        if (--open_[w.addr] <= 0) open_.erase(w.addr);
        wake_.notify_all();  // a connection of this address may now have its turn
    }
}

}  // namespace tevra::server
