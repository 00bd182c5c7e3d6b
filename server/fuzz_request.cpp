// libFuzzer entry. The first byte picks the path: with bit 1 clear, its bit 0 is the method and
// the rest a form body, through the form reader and every rule; with bit 1 set, the rest is what
// a client sent, through the event loop's request reader (fed whole and in pieces, which must
// agree) and then httplib and every rule, as a worker answers it. Built by a clang tree with
// -DTEVRA_FUZZ=ON (see the README).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "cloud_server.h"
#include "cloud_service.h"
#include "form.h"
#include "request_reader.h"

namespace {

struct Harness {
    tevra::ManualClock clock;
    std::unique_ptr<tevra::server::CloudStore> store = tevra::server::CloudStore::open(":memory:");
    tevra::server::CloudService service{*store, clock, config()};
    tevra::server::CloudServer server{service};

    static tevra::server::ServiceConfig config() {
        tevra::server::ServiceConfig c;
        c.pin_cost = {1, 8, 1};
        c.max_save = 4096;
        c.address_fail_limit = 1 << 30;
        c.address_create_limit = 1 << 30;
        return c;
    }
};

constexpr std::size_t MAX_HEAD = 2048;
constexpr std::size_t MAX_BODY = 3 * 4096 + 64 * 1024;

// The request the reader finds in `sent`, fed `step` bytes at a time (0: all at once).
tevra::server::RequestReader read(std::string_view sent, std::size_t step) {
    tevra::server::RequestReader reader(MAX_HEAD, MAX_BODY);
    std::size_t have = step == 0 ? sent.size() : 0;
    while (!reader.complete(sent.substr(0, have), have == sent.size())) {
        if (have == sent.size()) throw std::logic_error("the end of the stream left it open");
        have = std::min(sent.size(), have + step);
    }
    if (reader.size() > sent.size()) throw std::logic_error("a request longer than what came");
    return reader;
}

void check_http(tevra::server::CloudServer& server, std::string_view sent, std::size_t step) {
    if (sent.empty()) return;
    const auto whole = read(sent, 0);
    const auto pieces = read(sent, step);
    if (whole.size() != pieces.size() || whole.body() != pieces.body())
        throw std::logic_error("pieces and the whole framed apart");
    const auto answer =
        server.answer({sent.substr(0, whole.size()), "10.0.0.2", 4000, whole.body(), false});
    if (!answer.bytes.empty() && answer.bytes.rfind("HTTP/1.1 ", 0) != 0)
        throw std::logic_error("a reply that is not HTTP");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness h;
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 2) {
        check_http(h.server, rest, data[0] >> 2);
        h.clock.advance(1);
        return 0;
    }
    auto fields = tevra::server::parse_form(rest);
    if (!fields) return 0;
    const auto reply = h.service.handle({data[0] & 1 ? "POST" : "GET", *fields, "10.0.0.1"});
    if (!reply.body.contains("ok") || !reply.body.contains("time")) {
        throw std::logic_error("reply without ok or time");
    }
    if (reply.body["ok"] == false && !reply.body.contains("error")) {
        throw std::logic_error("refusal without error");
    }
    h.clock.advance(1);
    return 0;
}
