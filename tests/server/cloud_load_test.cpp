// A thousand clients from a thousand addresses trickling one byte a second, for a minute: the
// real server keeps answering everybody else at once. Prints what an idle connection costs.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>

#include "cloud_fixture.h"
#include "raw_socket.h"

using namespace tevra::test;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int SLOW = 1000;

// The resident memory of this process (server and clients), in bytes.
long resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

// 127.1.0.1, 127.1.0.2, ...: one address each, none of them the pinger's.
std::string slow_address(int i) {
    return "127.1." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1);
}

}  // namespace

class CloudLoad : public CloudFixture {
  protected:
    void SetUp() override {
        // Both ends of every connection live in this process.
        rlimit r{};
        ::getrlimit(RLIMIT_NOFILE, &r);
        r.rlim_cur = r.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &r);
        if (r.rlim_cur < 3 * SLOW) GTEST_SKIP() << "needs " << 3 * SLOW << " descriptors";
        CloudFixture::SetUp();
    }
    int port() const { return std::stoi(url().substr(url().rfind(':') + 1)); }
};

TEST_F(CloudLoad, AThousandTricklingAddressesLeaveThePingAnsweredAtOnce) {
    const std::string head =
        "POST /cloud.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
        "application/x-www-form-urlencoded\r\nContent-Length: 100\r\n\r\n";
    const long before = resident_bytes();
    std::vector<std::unique_ptr<Socket>> slow(SLOW);
    std::vector<std::size_t> sent(SLOW);
    for (int i = 0; i < SLOW; ++i) {
        slow[i] = std::make_unique<Socket>(port(), slow_address(i).c_str());
        ASSERT_TRUE(slow[i]->connected()) << slow_address(i);
        ASSERT_TRUE(slow[i]->send(head.substr(0, 1)));
        sent[i] = 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long per_connection = (resident_bytes() - before) / SLOW;
    std::cout << "memory per idle connection: " << per_connection
              << " bytes (resident, server and client)\n";
    RecordProperty("bytes_per_idle_connection", static_cast<int>(per_connection));

    // One byte a second each, spread over the second; a dropped one comes back at once.
    std::atomic<bool> done{false};
    std::atomic<int> dropped{0};
    std::thread trickle([&] {
        const auto start = Clock::now();
        for (long tick = 0; !done; ++tick) {
            const int i = static_cast<int>(tick % SLOW);
            std::this_thread::sleep_until(start +
                                          std::chrono::microseconds(1'000'000 / SLOW) * (tick + 1));
            Socket& s = *slow[i];
            if (s.readable(0) || !s.send(head.substr(sent[i] % head.size(), 1))) {
                ++dropped;
                slow[i] = std::make_unique<Socket>(port(), slow_address(i).c_str());
                sent[i] = 0;
                slow[i]->send(head.substr(0, 1));
            }
            ++sent[i];
        }
    });

    std::vector<double> took;
    int answered = 0;
    const auto end = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < end) {
        const auto start = Clock::now();
        Socket player(port(), "127.0.0.9");
        player.send("GET /cloud.php?a=ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        const std::string reply = player.reply(1000);
        took.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        answered += reply.find("\"ok\":true") != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    done = true;
    trickle.join();

    std::sort(took.begin(), took.end());
    std::cout << took.size() << " pings, median " << took[took.size() / 2] << " ms, slowest "
              << took.back() << " ms; " << dropped << " slow connections dropped\n";
    EXPECT_EQ(answered, static_cast<int>(took.size()));
    // A starved server misses every ping; a busy machine may hold back one now and then, so
    // the bound is for all but the slowest hundredth.
    EXPECT_LT(took[took.size() * 99 / 100], 100.0);
    // The slow ones are let go for their rate, not held for the whole head's time.
    EXPECT_GT(dropped, 10 * SLOW);
}
