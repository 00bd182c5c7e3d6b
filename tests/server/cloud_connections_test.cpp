// Clients that hold connections open, trickle their requests or announce huge bodies: the real
// server over real loopback sockets keeps answering everybody else, and refuses early.
#include <poll.h>

#include <chrono>

#include "cloud_fixture.h"
#include "raw_socket.h"

using namespace tevra::test;
using Clock = std::chrono::steady_clock;

namespace {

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

TEST_F(CloudConnections, BodiesFramedTwoWaysAreRefusedAndTheConnectionCloses) {
    // A proxy in front that read the other header would see another request in the rest.
    const std::string form = "Content-Type: application/x-www-form-urlencoded\r\n";
    const std::string body = "a=ping";
    const std::vector<std::string> framings = {
        "Content-Length: 6\r\nContent-Length: 60\r\n",
        "Content-Length: 60\r\ncontent-length: 6\r\n",
        "Content-Length: 6\r\nTransfer-Encoding: chunked\r\n",
        "Transfer-Encoding: chunked\r\nContent-Length: 6\r\n",
        "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n",
        "Transfer-Encoding: gzip, chunked\r\n",
        "Content-Length: %36\r\n",
    };
    for (const std::string& framing : framings) {
        SCOPED_TRACE(framing);
        Socket s(port());
        ASSERT_TRUE(s.send(HEAD_START + form + framing + "\r\n" + body));
        s.finish();
        const auto start = Clock::now();
        const std::string reply = s.reply(3000);
        EXPECT_EQ(reply.rfind("HTTP/1.1 400", 0), 0u) << reply;
        EXPECT_NE(reply.find("\"peticion\""), std::string::npos) << reply;
        EXPECT_NE(reply.find("Connection: close\r\n"), std::string::npos) << reply;
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(2)) << "the connection stays open";
    }

    // One framing, however it is written, is read as before.
    const std::vector<std::string> clear = {
        "Content-Length: 6\r\n" + std::string("\r\n") + body,
        "Content-Length: 6\r\nContent-Length: 6\r\n\r\n" + body,
        "Transfer-Encoding: chunked\r\n\r\n6\r\n" + body + "\r\n0\r\n\r\n",
        "Transfer-Encoding: Chunked\r\n\r\n2\r\na=\r\n4;x=y\r\nping\r\n0\r\n\r\n",
    };
    for (const std::string& rest : clear) {
        SCOPED_TRACE(rest);
        Socket s(port());
        ASSERT_TRUE(s.send(HEAD_START + form + rest));
        const std::string reply = s.reply(3000);
        EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
        EXPECT_NE(reply.find("\"ok\":true"), std::string::npos) << reply;
    }
}

TEST_F(CloudConnections, RequestsSentInPiecesAreAnsweredWhole) {
    // Byte by byte, with "Expect: 100-continue": the interim reply comes once, before the body.
    const Device d = create("1234");
    const std::string body = "a=info&id=" + d.id + "&pin=1234&session=" + d.session;
    const std::string head =
        HEAD_START + "Content-Type: application/x-www-form-urlencoded\r\n" +
        "Expect: 100-continue\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    Socket s(port());
    for (char c : head) ASSERT_TRUE(s.send(std::string(1, c)));
    ASSERT_TRUE(s.readable(2000));
    char buf[64];
    const ssize_t n = ::recv(s.fd(), buf, sizeof buf, 0);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(buf, static_cast<std::size_t>(n)), "HTTP/1.1 100 Continue\r\n\r\n");
    for (char c : body) ASSERT_TRUE(s.send(std::string(1, c)));
    const std::string reply = s.reply(3000);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
    EXPECT_NE(reply.find("\"saved_at\":0"), std::string::npos) << reply;
    EXPECT_EQ(reply.find("100 Continue"), std::string::npos) << reply;
}

TEST_F(CloudConnections, ClientsBelowTheRateAreDroppedBeforeTheirDeadline) {
    tevra::server::ServiceConfig c = cfg_;
    c.connections.min_rate = 40;
    c.connections.rate_grace_seconds = 1;
    restart(c);
    const std::string head = "GET /cloud.php?a=ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // 20 bytes a second: far inside the 10 s for a head, yet too slow.
    Socket slow(port());
    const auto start = Clock::now();
    bool cut = false;
    for (std::size_t i = 0; i < head.size() && !cut; ++i)
        cut = slow.readable(50) || !slow.send(head.substr(i, 1));
    EXPECT_TRUE(cut);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2500));
    EXPECT_EQ(slow.reply(100), "");  // dropped, not answered

    // In pieces, but quick enough: answered.
    Socket quick(port());
    for (std::size_t i = 0; i < head.size(); i += 10) {
        ASSERT_TRUE(quick.send(head.substr(i, 10)));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_NE(quick.reply(2000).find("\"ok\":true"), std::string::npos);
}

TEST_F(CloudConnections, AtTheCapOnSendersTheSlowestMakesRoom) {
    tevra::server::ServiceConfig c = cfg_;
    c.connections.max_sending = 8;
    restart(c);
    // Eight senders from eight addresses; the first has sent the least.
    std::vector<std::unique_ptr<Socket>> senders;
    for (int i = 0; i < 8; ++i) {
        const std::string from = "127.0.1." + std::to_string(i + 1);
        senders.push_back(std::make_unique<Socket>(port(), from.c_str()));
        ASSERT_TRUE(senders.back()->send(HEAD_START.substr(0, i == 0 ? 1 : 20)));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Socket player(port(), "127.0.0.2");
    ASSERT_TRUE(player.send("GET /cloud.php?a=ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    EXPECT_NE(player.reply(2000).find("\"ok\":true"), std::string::npos);
    EXPECT_TRUE(senders[0]->readable(1000));
    EXPECT_EQ(senders[0]->reply(100), "");
    for (int i = 1; i < 8; ++i) EXPECT_FALSE(senders[i]->readable(0)) << i;
}
