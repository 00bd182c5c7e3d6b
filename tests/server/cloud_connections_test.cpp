// Clients that hold connections open, trickle their requests or announce huge bodies: the real
// server over real loopback sockets keeps answering everybody else, and refuses early.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "cloud_fixture.h"

using namespace tevra::test;
using Clock = std::chrono::steady_clock;

namespace {

// A raw TCP connection to the server from a chosen loopback address.
class Socket {
  public:
    Socket(int port, const char* from = "127.0.0.1") {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &a.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        a.sin_port = htons(static_cast<uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~Socket() { ::close(fd_); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    bool connected() const { return connected_; }
    bool send(const std::string& s) {
        return ::send(fd_, s.data(), s.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(s.size());
    }
    // Whether something (data or the end) arrives within `ms`.
    bool readable(int ms) const {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    // Everything until the server closes, or `ms` passes.
    std::string reply(int ms) {
        std::string out;
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        char buf[4096];
        while (Clock::now() < end && readable(50)) {
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }
    int fd() const { return fd_; }

  private:
    int fd_ = -1;
    bool connected_ = false;
};

const std::string HEAD_START = "POST /cloud.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";

}  // namespace

class CloudConnections : public CloudFixture {
  protected:
    int port() const { return std::stoi(url().substr(url().rfind(':') + 1)); }
};

TEST_F(CloudConnections, SlowClientsOfOneAddressLeaveTheOthersServed) {
    // Fifty connections that started a request and went quiet, as a client sending one byte
    // every few seconds looks between its bytes.
    std::vector<std::unique_ptr<Socket>> slow;
    for (int i = 0; i < 50; ++i) {
        slow.push_back(std::make_unique<Socket>(port()));
        ASSERT_TRUE(slow.back()->connected());
        slow.back()->send(HEAD_START.substr(0, 10));
    }
    // The ones beyond the address's share are told so at once.
    const int extra = 50 - cfg_.connections.per_address;
    std::vector<bool> answered(slow.size());
    int refused = 0;
    for (int round = 0; round < 100 && refused < extra; ++round) {
        for (std::size_t i = 0; i < slow.size(); ++i) {
            if (answered[i] || !slow[i]->readable(0)) continue;
            answered[i] = true;
            refused += slow[i]->reply(200).find("\"muchos\"") != std::string::npos;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(refused, extra);

    for (const char* from : {"127.0.0.2", "127.0.0.3"}) {
        const auto start = Clock::now();
        Socket player(port(), from);
        ASSERT_TRUE(player.send("GET /cloud.php?a=ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        const std::string reply = player.reply(1000);
        EXPECT_NE(reply.find("\"ok\":true"), std::string::npos) << from << ": " << reply;
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << from;
    }
}

TEST_F(CloudConnections, ATrickledRequestIsCutAtItsDeadline) {
    tevra::server::ServiceConfig c = cfg_;
    c.connections.head_seconds = 1;
    restart(c);
    // One byte every 100 ms: every single read is quick, the request as a whole is not.
    Socket slow(port());
    const std::string head = HEAD_START + "Content-Type: application/x-www-form-urlencoded\r\n";
    const auto start = Clock::now();
    bool cut = false;
    for (std::size_t i = 0; i < 200 && !cut; ++i) {
        cut = slow.readable(100) || !slow.send(head.substr(i % head.size(), 1));
    }
    ASSERT_TRUE(cut);
    const auto took = Clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(900));
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST_F(CloudConnections, DeclaredOversizedBodiesAreRefusedBeforeReading) {
    const std::string form = "Content-Type: application/x-www-form-urlencoded\r\n";
    for (const std::string& extra : {std::string(), std::string("Expect: 100-continue\r\n")}) {
        SCOPED_TRACE(extra);
        // Announced and never sent: the refusal comes at once, not after a time-out.
        Socket s(port());
        ASSERT_TRUE(s.send(HEAD_START + form + extra + "Content-Length: 99999999999\r\n\r\n"));
        const auto start = Clock::now();
        const std::string reply = s.reply(3000);
        EXPECT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << reply;
        EXPECT_NE(reply.find("\"grande\""), std::string::npos) << reply;
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    }

    // Announced and sent as fast as the socket takes it: the reply comes long before 2 GiB.
    Socket s(port());
    ASSERT_TRUE(s.send(HEAD_START + form + "Content-Length: 2147483648\r\n\r\n"));
    const std::string chunk(64 * 1024, 'a');
    std::size_t sent = 0;
    while (!s.readable(0) && sent < (1ull << 31)) {
        pollfd p{s.fd(), POLLOUT, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const ssize_t n = ::send(s.fd(), chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno != EAGAIN) break;
        if (n > 0) sent += static_cast<std::size_t>(n);
    }
    const std::string reply = s.reply(3000);
    EXPECT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << reply.substr(0, 200);
    EXPECT_LT(sent, 64u << 20);
}
