#include "cloud_server.h"

#include <httplib.h>

#include <charconv>
#include <exception>

namespace tevra::server {

namespace {

constexpr const char* PATH = R"((?:/.*)?/cloud\.php)";
constexpr const char* FORM = "application/x-www-form-urlencoded";

void send(httplib::Response& res, const CloudReply& reply) {
    res.status = reply.status;
    res.set_header("Cache-Control", "no-store");
    if (auto wait = reply.body.find("wait"); wait != reply.body.end()) {
        res.set_header("Retry-After", std::to_string(wait->get<long long>()));
    }
    // With a charset httplib leaves the body uncompressed: saves are encrypted,
    // so compressing them would only burn time.
    res.set_content(reply.body.dump(), "application/json; charset=utf-8");
}

// The connection a worker thread is serving, for the handlers httplib calls on
// that thread.
struct Serving {
    DeadlineStream* stream = nullptr;
    bool body_unread = false;
};
thread_local Serving* serving = nullptr;

// A declared body beyond what any valid request needs, or a length that is not
// a number.
bool declared_too_long(const httplib::Request& req, std::size_t max_body) {
    if (!req.has_header("Content-Length")) return false;
    const std::string v = req.get_header_value("Content-Length");
    std::size_t n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    return ec != std::errc() || end != v.data() + v.size() || n > max_body;
}

// The whole HTTP reply for a connection refused before anything of it was read.
std::string canned(const CloudReply& reply, const char* reason) {
    const std::string body = reply.body.dump();
    return "HTTP/1.1 " + std::to_string(reply.status) + " " + reason +
           "\r\nContent-Type: application/json; charset=utf-8\r\nCache-Control: "
           "no-store"
           "\r\nConnection: close\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The client's address: the peer's, or behind the trusted proxy the last address of
// X-Forwarded-For, the one that proxy itself added (those before it are the client's word).
std::string client_of(const httplib::Request& req, const std::string& proxy) {
    if (proxy.empty() || req.remote_addr != proxy || !req.has_header("X-Forwarded-For"))
        return req.remote_addr;
    // Several headers may arrive; the proxy appends to the last one.
    const auto count = req.get_header_value_count("X-Forwarded-For");
    const std::string list = req.get_header_value("X-Forwarded-For", count - 1);
    const std::size_t comma = list.rfind(',');
    std::string last = list.substr(comma == std::string::npos ? 0 : comma + 1);
    const auto edge = [](char c) { return c == ' ' || c == '\t'; };
    while (!last.empty() && edge(last.back())) last.pop_back();
    while (!last.empty() && edge(last.front())) last.erase(0, 1);
    const std::string client = normal_address(last);
    return client.empty() ? req.remote_addr : client;
}

}  // namespace

// httplib's request reader and router, fed by our own connections.
class CloudServer::Http : public httplib::Server {
  public:
    bool serve(httplib::Stream& stream) {
        bool closed = false;
        return process_request(stream, true, closed, nullptr);
    }
};

CloudServer::CloudServer(CloudService& service)
    : service_(service), http_(std::make_unique<Http>()) {
    const std::size_t max_save = service.config().max_save;
    const std::string proxy = service.config().connections.trusted_proxy;
    // The browser build asks from its own origin; it reads replies only when told it may.
    if (const std::string origin = service.config().allow_origin; !origin.empty()) {
        http_->set_post_routing_handler([origin](const httplib::Request&, httplib::Response& res) {
            res.set_header("Access-Control-Allow-Origin", origin);
            if (origin != "*") res.set_header("Vary", "Origin");
        });
    }
    // Form encoding can triple the export code; anything beyond is refused
    // unread.
    const std::size_t max_body = max_save * 3 + 64 * 1024;
    http_->set_payload_max_length(max_body);

    // A declared length over the cap is refused as soon as the head is in, before
    // any of the body is read; the head's deadline then gives way to the whole
    // request's.
    auto too_long = [&service, max_body](const httplib::Request& req, httplib::Response& res) {
        if (!declared_too_long(req, max_body)) return false;
        send(res, service.refuse(413, "grande"));
        res.set_header("Connection", "close");
        if (serving) serving->body_unread = true;
        return true;
    };
    using Verdict = httplib::Server::HandlerResponse;
    http_->set_pre_routing_handler([too_long](const httplib::Request& req, httplib::Response& res) {
        if (serving) serving->stream->head_done();
        return too_long(req, res) ? Verdict::Handled : Verdict::Unhandled;
    });
    http_->set_expect_100_continue_handler(
        [too_long](const httplib::Request& req, httplib::Response& res) {
            return too_long(req, res) ? 413 : 100;
        });

    // Read through a content reader: httplib's own form reading stops at 8 KiB.
    http_->Post(PATH, [&service, max_body, proxy](const httplib::Request& req,
                                                  httplib::Response& res,
                                                  const httplib::ContentReader& read) {
        std::string body;
        bool too_big = false;
        const bool complete = read([&](const char* data, std::size_t len) {
            too_big = body.size() + len > max_body;
            if (!too_big) body.append(data, len);
            return !too_big;
        });
        if (serving) serving->stream->body_done();
        if (!complete) {
            res.set_header("Connection", "close");
            if (serving) serving->body_unread = true;
            too_big = too_big || res.status == 413;
            return send(res, service.refuse(too_big ? 413 : 400, too_big ? "grande" : "peticion"));
        }
        std::optional<Fields> fields;
        if (req.get_header_value("Content-Type").rfind(FORM, 0) == 0) fields = parse_form(body);
        if (!fields) return send(res, service.refuse(400, "peticion"));
        send(res, service.handle({"POST", std::move(*fields), client_of(req, proxy)}));
    });
    http_->Get(PATH, [&service, proxy](const httplib::Request& req, httplib::Response& res) {
        Fields fields;
        for (const auto& [key, value] : req.params) {
            if (!fields.emplace(key, value).second)
                return send(res, service.refuse(400, "peticion"));
        }
        send(res, service.handle({"GET", std::move(fields), client_of(req, proxy)}));
    });
    auto wrong_method = [&service](const httplib::Request&, httplib::Response& res) {
        send(res, service.refuse(405, "peticion"));
    };
    http_->Put(PATH, wrong_method);
    http_->Patch(PATH, wrong_method);
    http_->Delete(PATH, wrong_method);
    http_->Options(PATH, wrong_method);

    // Refusals made by httplib itself (unknown path, oversized or unreadable
    // request).
    http_->set_error_handler(httplib::Server::HandlerWithResponse(
        [&service](const httplib::Request&, httplib::Response& res) {
            if (!res.body.empty()) return Verdict::Unhandled;
            const int status = res.status;
            send(res, service.refuse(status, status == 413 ? "grande" : "peticion"));
            return Verdict::Handled;
        }));
    http_->set_exception_handler(
        [&service](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            send(res, service.refuse(500, "interno"));
        });

    pool_ = std::make_unique<ConnectionPool>(
        service.config().connections,
        [this](int fd, const std::string& addr, int port) { serve(fd, addr, port); },
        canned(service.refuse(429, "muchos"), "Too Many Requests"));
}

CloudServer::~CloudServer() {
    stop();
}

void CloudServer::serve(int fd, const std::string& addr, int port) {
    DeadlineStream stream(fd, addr, port, service_.config().connections);
    Serving now{&stream};
    serving = &now;
    try {
        http_->serve(stream);
    } catch (...) {
        // A failure to answer one connection must not take the worker with it.
    }
    serving = nullptr;
    close_connection(fd, now.body_unread);
}

int CloudServer::bind(const std::string& host, int port) {
    return pool_->bind(host, port);
}

bool CloudServer::run() {
    return pool_->run();
}

void CloudServer::stop() {
    pool_->stop();
}

}  // namespace tevra::server
