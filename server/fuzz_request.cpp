// libFuzzer entry: arbitrary bytes as a request body, through the form reader and every rule.
// Built by a clang tree with -DTEVRA_FUZZ=ON (see the README).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "cloud_service.h"
#include "form.h"

namespace {

struct Harness {
    tevra::ManualClock clock;
    std::unique_ptr<tevra::server::CloudStore> store = tevra::server::CloudStore::open(":memory:");
    tevra::server::CloudService service{*store, clock, config()};

    static tevra::server::ServiceConfig config() {
        tevra::server::ServiceConfig c;
        c.pin_cost = {1, 8, 1};
        c.max_save = 4096;
        c.address_fail_limit = 1 << 30;
        c.address_create_limit = 1 << 30;
        return c;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness h;
    if (size == 0) return 0;
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
    auto fields = tevra::server::parse_form(body);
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
