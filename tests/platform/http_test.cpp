/*
 * Runs the curl-based HTTP client against real web servers on loopback, one plain and one with
 * TLS. The fixtures register their routes, start the server on another thread and hand out URLs.
 * The test thread starts requests on a CurlHttp and keeps calling poll() until the answers have
 * come. A response carries two separate outcomes: result is 0 or a curl error code, status is what
 * the server said. Handlers run on server threads, so what they share with a test is a flag under
 * a mutex or an atomic counter. The redirect tests also watch a socket that must never be
 * connected to.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/http_curl.h"
#include "support/serve_loopback.h"
#include "support/temp_dir.h"

using namespace tevra;

namespace {

// A small web server on an ephemeral loopback port, run on its own thread for one test.
class LoopbackServer : public ::testing::Test {
  protected:
    // Routes are registered before the server starts, because httplib does not guard its handler
    // tables against changes while it is serving.
    void SetUp() override {
        srv_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hola", "text/plain");
        });
        srv_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Content type, body and user agent joined by bars, so one string comparison checks
            // all three.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body + "|" +
                                req.get_header_value("User-Agent"),
                            "text/plain");
        });
        srv_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("roto", "text/plain");
        });
        srv_.Get("/n", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("i"), "text/plain");
        });
        srv_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // Three times the 100'000 bytes that OversizedBodyIsCutOff allows.
            res.set_content(std::string(300'000, 'x'), "text/plain");
        });
        srv_.Get("/elsewhere", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        // Answers with the redirect the query asks for, to GET and POST alike.
        const auto redirect = [](const httplib::Request& req, httplib::Response& res) {
            // httplib has already decoded the query, so callers must pass "to" through
            // url_encode().
            res.set_redirect(req.get_param_value("to"), std::stoi(req.get_param_value("code")));
        };
        srv_.Get("/redirect", redirect);
        srv_.Post("/redirect", redirect);
        srv_.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the reply back until the test ends.
            std::unique_lock lock(mutex_);
            // Waiting gives up the mutex, which lets TearDown set the flag. The predicate covers
            // spurious wake-ups and a release that came before the wait began.
            released_.wait(lock, [this] { return release_; });
            res.set_content("tarde", "text/plain");
        });
        served_.start(srv_);
        ASSERT_GT(served_.port(), 0);
    }

    void TearDown() override {
        {
            // The order matters: set the flag under the mutex, wake the handler, then stop the
            // server. Stopping first could wait forever on a worker still blocked in /silent.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        served_.stop();
    }

    std::string url(const std::string& path) const { return served_.url(path); }

    // Polls like the frame loop until pred holds or a few seconds pass.
    static bool pump(Http& http, const std::function<bool()>& pred) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!pred() && std::chrono::steady_clock::now() < end) {
            http.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Evaluated again, so an answer delivered by the very last poll still counts as success.
        return pred();
    }

    // One request, waited for; also checks that it is answered exactly once.
    HttpResponse fetch(Http& http, HttpRequest req) {
        int calls = 0;
        HttpResponse out;
        http.request(req, [&](const HttpResponse& r) {
            ++calls;
            out = r;
        });
        // Waits for the callback and not for a good response, so failed requests pass through here
        // too and the caller checks the result.
        EXPECT_TRUE(pump(http, [&] { return calls > 0; }));
        // Twenty more polls after the first answer give a wrongly repeated callback the chance to
        // show up in the count.
        for (int i = 0; i < 20; ++i) http.poll();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(http.in_flight(), 0);
        return out;
    }

    httplib::Server srv_;
    testkit::ServeLoopback served_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// Fills in only the URL and the timeout in seconds; tests that need another method, a body or
// headers set them on the returned request.
HttpRequest get(const std::string& url, double timeout = 5.0) {
    HttpRequest r;
    r.url = url;
    r.timeout = timeout;
    return r;
}

}  // namespace

TEST_F(LoopbackServer, GetReturnsStatusAndBody) {
    CurlHttp http;
    const HttpResponse r = fetch(http, get(url("/hello")));
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hola");
}

TEST_F(LoopbackServer, PostSendsFormBodyAndUserAgent) {
    CurlHttp http;
    HttpRequest r = get(url("/echo"));
    r.method = "POST";
    // The value must survive as a single form field: the space becomes "+" and the ampersand
    // "%26", giving "12+34%26x". A bare ampersand would start a new field.
    r.body = "a=save&pin=" + url_encode("12 34&x");
    r.headers["Content-Type"] = "application/x-www-form-urlencoded";
    const HttpResponse res = fetch(http, r);
    EXPECT_EQ(res.result, 0);
    EXPECT_EQ(res.body, "application/x-www-form-urlencoded|a=save&pin=12+34%26x|Tevra/1.0");
}

TEST_F(LoopbackServer, ServerErrorStatusIsPassedThroughWithItsBody) {
    CurlHttp http;
    const HttpResponse r = fetch(http, get(url("/fail")));
    // An HTTP error is still a completed transfer, so result stays 0 and only status tells of the
    // failure.
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.body, "roto");
}

TEST_F(LoopbackServer, ReplyThatNeverComesTimesOut) {
    CurlHttp http;
    const auto start = std::chrono::steady_clock::now();
    // The handler answers only once TearDown releases it, so the 0.3 s timeout is the only way
    // this request can end. No status line arrives, hence status 0. The 5 s bound leaves room for
    // a slow machine and still catches a timeout that is ignored.
    const HttpResponse r = fetch(http, get(url("/silent"), 0.3));
    EXPECT_EQ(r.result, CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(LoopbackServer, RefusedConnectionIsReported) {
    // A bound socket that never listens refuses connections, without racing another program.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // sin_port was left 0, so the kernel chose a free port, and getsockname writes it back into
    // the address. The socket stays open until the request is over, which keeps the port from
    // going to another program.
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    CurlHttp http;
    const HttpResponse r =
        fetch(http, get("http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/"));
    ::close(fd);
    EXPECT_EQ(r.result, CURLE_COULDNT_CONNECT);
    EXPECT_EQ(r.status, 0);
}

TEST_F(LoopbackServer, ManyInFlightAreEachAnsweredOnce) {
    CurlHttp http;
    constexpr int N = 12;
    // Sized once and never resized, since the callbacks write into these vectors by reference.
    // Each callback takes its own copy of i, because the loop variable is gone by the time the
    // answers arrive.
    std::vector<int> calls(N, 0);
    std::vector<std::string> bodies(N);
    for (int i = 0; i < N; ++i) {
        http.request(get(url("/n?i=" + std::to_string(i))), [&, i](const HttpResponse& r) {
            ++calls[i];
            bodies[i] = r.body;
        });
    }
    // No poll() has run yet, so all twelve must still be counted as open.
    EXPECT_EQ(http.in_flight(), N);
    ASSERT_TRUE(pump(http, [&] { return http.in_flight() == 0; }));
    for (int i = 0; i < N; ++i) {
        EXPECT_EQ(calls[i], 1) << i;
        // Each reply repeats its own query value, so a body handed to the wrong callback shows
        // here.
        EXPECT_EQ(bodies[i], std::to_string(i));
    }
}

TEST_F(LoopbackServer, OversizedBodyIsCutOff) {
    CurlHttp::Options o;
    o.max_body = 100'000;
    CurlHttp http(o);
    const HttpResponse r = fetch(http, get(url("/big")));
    EXPECT_EQ(r.result, CURLE_FILESIZE_EXCEEDED);
    // The part received before the limit is dropped as well: the caller gets no truncated body.
    EXPECT_TRUE(r.body.empty());
}

TEST_F(LoopbackServer, RedirectToAnotherSchemeIsNotFollowed) {
    CurlHttp http;
    const HttpResponse r = fetch(http, get(url("/elsewhere")));
    EXPECT_NE(r.result, 0);
    // Entries in a passwd file start with a user name, so "root:" in the body would mean that the
    // local file had been read.
    EXPECT_EQ(r.body.find("root:"), std::string::npos);
}

// A listening loopback socket that is never accepted on: whether anything tried to connect.
class Trap {
  public:
    // Port 0 lets the kernel choose a port. Listening is enough for a client's connect to succeed:
    // the kernel completes the handshake and queues the connection, though nothing here accepts
    // it.
    Trap() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 8);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~Trap() { ::close(fd_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/cloud.php"; }
    bool touched() const {
        // A listening socket turns readable when a connection is waiting. The zero timeout makes
        // this a check without waiting, and since the connection is not accepted, a later call
        // still sees it.
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }

  private:
    int fd_ = -1;
    int port_ = 0;
};

TEST_F(LoopbackServer, RedirectToPlainHttpIsRefusedBeforeConnecting) {
    // A plain-http endpoint (allowed on loopback) must not hand the body on in clear: plain
    // http is refused wherever it points, so first show on a loopback trap that nothing even
    // connects, then that the same holds for another host (a documentation address that no
    // packet may ever reach).
    Trap trap;
    struct Case {
        std::string method;
        int code;
        std::string to;
    };
    // The codes differ in what a client would send on: 307 and 308 ask for the same method and
    // body again, while 301 and 302 commonly turn a POST into a GET. The refusal must hold for
    // both kinds.
    const std::vector<Case> cases = {
        {"POST", 307, trap.url()},
        {"POST", 308, trap.url()},
        {"POST", 302, trap.url()},
        {"GET", 301, trap.url()},
        {"POST", 307, "http://192.0.2.1/cloud.php"},
        {"POST", 302, "http://192.0.2.1/cloud.php"},
    };
    CurlHttp http;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + " " + std::to_string(c.code) + " " + c.to);
        // The target is encoded so that its own punctuation cannot be taken for part of the outer
        // query.
        HttpRequest req =
            get(url("/redirect?code=" + std::to_string(c.code) + "&to=" + url_encode(c.to)));
        req.method = c.method;
        req.body = "a=save&pin=97531";
        const HttpResponse r = fetch(http, req);
        EXPECT_EQ(r.result, CURLE_UNSUPPORTED_PROTOCOL) << r.error;
        EXPECT_TRUE(r.body.empty());
        // Fatal, because a queued connection stays queued and would make every later case look
        // touched as well.
        ASSERT_FALSE(trap.touched());
    }
}

// A self-signed certificate for 127.0.0.1 and its key, as PEM files.
void write_self_signed(const std::string& cert_path, const std::string& key_path) {
    // The key is made anew on each call and signs its own certificate, so the certificate file can
    // serve both as the server's identity and as the client's trusted CA.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* x = X509_new();
    // The version field counts from zero, so 2 means X.509 v3, the version that allows the
    // extensions added below.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // Valid from a minute ago, so a small difference in clocks cannot make it "not yet valid",
    // until an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(x), -60);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equal to subject is what marks the certificate as self-signed.
    X509_set_issuer_name(x, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate stands in as both issuer and subject for building the extensions.
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    // The client checks the host against the alternative names. "localhost" is listed too, so that
    // StayingOnTheHostFollowsNoRedirectElsewhere cannot pass merely because the certificate fails
    // to match. CA:TRUE lets the certificate act as its own authority.
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                     std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(x, ext, -1);
        // X509_add_ext stores a copy, so this one must be freed here.
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers every field and extension set above; a later
    // change would invalidate it.
    X509_sign(x, key, EVP_sha256());
    FILE* f = std::fopen(cert_path.c_str(), "w");
    PEM_write_X509(f, x);
    std::fclose(f);
    f = std::fopen(key_path.c_str(), "w");
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    X509_free(x);
    EVP_PKEY_free(key);
}

// The same redirects over TLS, with a certificate the client is told to trust.
class TlsLoopbackServer : public LoopbackServer {
  protected:
    void SetUp() override {
        LoopbackServer::SetUp();
        // Both files must exist before the SSLServer is constructed, since it loads them in its
        // constructor.
        write_self_signed(dir_.file("cert.pem"), dir_.file("key.pem"));
        tls_ = std::make_unique<httplib::SSLServer>(dir_.file("cert.pem").c_str(),
                                                    dir_.file("key.pem").c_str());
        // False when the certificate or the key could not be loaded, for instance when the two do
        // not match.
        ASSERT_TRUE(tls_->is_valid());
        tls_->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hola", "text/plain");
        });
        const auto redirect = [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("to"), std::stoi(req.get_param_value("code")));
        };
        tls_->Get("/redirect", redirect);
        tls_->Post("/redirect", redirect);
        tls_->Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++echoed_;
            res.set_content(req.body, "text/plain");
        });
        tls_served_.start(*tls_);
        ASSERT_GT(tls_served_.port(), 0);
    }
    void TearDown() override {
        tls_served_.stop();
        LoopbackServer::TearDown();
    }
    std::string tls_url(const std::string& path) const { return tls_served_.url(path, "https"); }
    std::string ca() const { return dir_.file("cert.pem"); }
    int tls_port() const { return tls_served_.port(); }
    // Number of POSTs that reached /echo over TLS. It is raised on a server thread and read by the
    // test, hence atomic.
    std::atomic<int> echoed_{0};

  private:
    // Members are destroyed in reverse order: first the helper that runs the server, then the
    // server, then the directory with its files.
    tevra::testing::TempDir dir_{"tls"};
    std::unique_ptr<httplib::SSLServer> tls_;
    testkit::ServeLoopback tls_served_;
};

TEST_F(TlsLoopbackServer, HttpsRedirectsFollowToHttpsButNeverDowngrade) {
    CurlHttp::Options o;
    o.ca_file = ca();
    CurlHttp http(o);
    const std::string to_hello = tls_url("/hello");
    // An https target is followed, so the answer comes from /hello and not from the redirect
    // itself.
    HttpResponse r = fetch(http, get(tls_url("/redirect?code=302&to=" + url_encode(to_hello))));
    EXPECT_EQ(r.result, 0) << r.error;
    EXPECT_EQ(r.body, "hola");

    Trap trap;
    // A 307 asks for the POST to be repeated with its body, which here would go out over plain
    // http.
    HttpRequest post = get(tls_url("/redirect?code=307&to=" + url_encode(trap.url())));
    post.method = "POST";
    post.body = "a=save&pin=97531";
    r = fetch(http, post);
    EXPECT_EQ(r.result, CURLE_UNSUPPORTED_PROTOCOL) << r.error;
    EXPECT_FALSE(trap.touched());

    // Without the certificate the server is not trusted at all.
    CurlHttp untrusting;
    // The same URL worked above, so this failure shows that the earlier success rested on ca_file.
    r = fetch(untrusting, get(to_hello));
    EXPECT_EQ(r.result, CURLE_PEER_FAILED_VERIFICATION) << r.error;
}

TEST_F(TlsLoopbackServer, StayingOnTheHostFollowsNoRedirectElsewhere) {
    CurlHttp::Options o;
    o.ca_file = ca();
    CurlHttp http(o);
    // The same server under another name: whatever reaches it there left the host.
    const std::string elsewhere = "https://localhost:" + std::to_string(tls_port()) + "/echo";
    const auto post_to = [&](int code, const std::string& to) {
        HttpRequest r =
            get(tls_url("/redirect?code=" + std::to_string(code) + "&to=" + url_encode(to)));
        r.method = "POST";
        r.body = "a=save&pin=97531";
        // This flag alone separates these requests from the last one in the test, which does reach
        // the other host name.
        r.stay_on_host = true;
        return r;
    };
    for (int code : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(code);
        const HttpResponse r = fetch(http, post_to(code, elsewhere));
        EXPECT_NE(r.result, 0);
        EXPECT_EQ(r.body.find("97531"), std::string::npos);
        // The counter is never reset, so it must still be 0 after each code. It would catch a form
        // that was delivered even if the client then reported an error.
        EXPECT_EQ(echoed_, 0);
    }
    // Within the host the form follows, as it was.
    HttpResponse r = fetch(http, post_to(307, tls_url("/echo")));
    EXPECT_EQ(r.result, 0) << r.error;
    EXPECT_EQ(r.body, "a=save&pin=97531");
    EXPECT_EQ(echoed_, 1);

    // Requests that need not stay (the forecast's) follow an https redirect anywhere: this is
    // what the cloud's form must never do.
    HttpRequest free = post_to(307, elsewhere);
    // The same redirect as in the 307 case of the loop, now without the flag. That it arrives and
    // raises the count from 1 to 2 proves the address was reachable all along, so the loop's
    // refusals came from the host rule.
    free.stay_on_host = false;
    r = fetch(http, free);
    EXPECT_EQ(r.body, "a=save&pin=97531");
    EXPECT_EQ(echoed_, 2);
}

TEST(CurlHttp, RequestsThatCannotStartAreAnsweredInsideRequest) {
    CurlHttp http;
    for (const std::string bad : {"", "not a url", "file:///etc/passwd", "ftp://127.0.0.1/"}) {
        std::optional<HttpResponse> got;
        // There is no poll() in this test, so the callback has to run before request() returns,
        // and the request must not stay counted in in_flight().
        http.request(get(bad), [&](const HttpResponse& r) { got = r; });
        ASSERT_TRUE(got.has_value()) << bad;
        EXPECT_NE(got->result, 0) << bad;
        EXPECT_EQ(http.in_flight(), 0);
    }
    HttpRequest put = get("http://127.0.0.1/");
    // The URL is well formed here, so the method alone is the reason for the refusal.
    put.method = "PUT";
    std::optional<HttpResponse> got;
    http.request(put, [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(got.has_value());
    EXPECT_NE(got->result, 0);
}

TEST_F(LoopbackServer, CallbackMayStartTheNextRequest) {
    CurlHttp http;
    std::vector<std::string> bodies;
    // The second request is started while the client is still delivering the first answer, so its
    // bookkeeping must allow request() to be called from within a callback. The callbacks hold
    // http and bodies by reference, and both outlive the pumping below.
    http.request(get(url("/n?i=1")), [&](const HttpResponse& first) {
        bodies.push_back(first.body);
        http.request(get(url("/n?i=2")),
                     [&](const HttpResponse& second) { bodies.push_back(second.body); });
    });
    ASSERT_TRUE(pump(http, [&] { return bodies.size() == 2; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(http.in_flight(), 0);
}
