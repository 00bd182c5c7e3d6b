// The event loop's request reader: where a request ends however its bytes are split, and how its
// headers frame the body.
#include "request_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using tevra::server::RequestReader;
using Body = RequestReader::Body;

namespace {

constexpr std::size_t MAX_HEAD = 256;
constexpr std::size_t MAX_BODY = 100;

struct Case {
    std::string request;  // what the reader hands on
    std::string after;    // what follows it, not read
    bool whole;           // complete before the sender's end
    Body body;
    bool rest_unread;
};

// Fed byte by byte, as the slowest client sends; must agree with all at once.
RequestReader read_by_bytes(const std::string& sent, bool& whole) {
    RequestReader r(MAX_HEAD, MAX_BODY);
    whole = false;
    for (std::size_t n = 1; n <= sent.size() && !whole; ++n)
        whole = r.complete(std::string_view(sent).substr(0, n));
    return r;
}

const std::string POST = "POST /cloud.php HTTP/1.1\r\nHost: h\r\n";

}  // namespace

TEST(RequestReader, FindsTheEndOfEveryFraming) {
    const std::string big(300, 'x');
    const std::string chunked = POST + "Transfer-Encoding: chunked\r\n\r\n";
    const std::vector<Case> cases = {
        {"GET /cloud.php?a=ping HTTP/1.1\r\n\r\n", "extra", true, Body::none, false},
        {POST + "Content-Length: 6\r\n\r\na=ping", "MORE", true, Body::length, false},
        {POST + "Content-Length: 6\r\n\r\na=pi", "", false, Body::length, false},
        {POST + "Content-Length: 6\r\nContent-Length: 06\r\n\r\na=ping", "", true, Body::length,
         false},
        {POST + "Content-Length: 6\r\nContent-Length: 7\r\n\r\n", "a=ping!", true, Body::ambiguous,
         true},
        {POST + "Content-Length: 6\r\nTransfer-Encoding: chunked\r\n\r\n", "", true,
         Body::ambiguous, true},
        {POST + "Transfer-Encoding: identity\r\n\r\n", "", true, Body::ambiguous, true},
        {POST + "Content-Length: 101\r\n\r\n", "", true, Body::too_long, true},
        {POST + "Content-Length: 1e3\r\n\r\n", "", true, Body::too_long, true},
        {POST + "Content-Length:\r\n\r\n", "", true, Body::none, false},
        {chunked + "2\r\na=\r\n4;x\r\nping\r\n0\r\n\r\n", "MORE", true, Body::chunked, false},
        {chunked + "2\r\na=\r\n", "", false, Body::chunked, false},
        // Past the body's cap by a byte, or unclear: handed on where it went wrong.
        {chunked + "65\r\n" + big.substr(0, MAX_BODY + 1), big.substr(MAX_BODY + 1), true,
         Body::chunked, true},
        {chunked + "zz\r\n", "ab", true, Body::chunked, true},
        {chunked + "2\r\nabXX", "\r\n", true, Body::chunked, true},
        // A head that never ends: its first MAX_HEAD bytes go on, to be refused.
        {("GET /" + big).substr(0, MAX_HEAD), big, true, Body::none, true},
        // Lines httplib skips do not end the head.
        {"GET / HTTP/1.1\r\nX: a\n\r\n", "", true, Body::none, false},
    };
    for (const Case& c : cases) {
        const std::string sent = c.request + c.after;
        SCOPED_TRACE(sent);
        RequestReader all(MAX_HEAD, MAX_BODY);
        EXPECT_EQ(all.complete(sent), c.whole);
        bool whole = false;
        const RequestReader bytes = read_by_bytes(sent, whole);
        EXPECT_EQ(whole, c.whole);
        for (const RequestReader* r : std::array<const RequestReader*, 2>{&all, &bytes}) {
            if (r->head_done()) {
                EXPECT_EQ(r->body(), c.body);
            }
            if (!c.whole) continue;
            EXPECT_EQ(r->size(), c.request.size());
            EXPECT_EQ(r->rest_unread(), c.rest_unread);
        }
    }
}

TEST(RequestReader, TheSendersEndTakesWhatCame) {
    RequestReader r(MAX_HEAD, MAX_BODY);
    const std::string sent = POST + "Content-Length: 6\r\n\r\na=p";
    EXPECT_FALSE(r.complete(sent));
    EXPECT_TRUE(r.complete(sent, true));
    EXPECT_EQ(r.size(), sent.size());
}

TEST(RequestReader, OnlyABodyStillToComeWaitsForTheInterimReply) {
    RequestReader post(MAX_HEAD, MAX_BODY);
    post.complete(POST + "Expect: 100-continue\r\nContent-Length: 6\r\n\r\n");
    EXPECT_TRUE(post.wants_continue());
    RequestReader refused(MAX_HEAD, MAX_BODY);
    refused.complete(POST + "Expect: 100-continue\r\nContent-Length: 600\r\n\r\n");
    EXPECT_FALSE(refused.wants_continue());
}
