#include "cloud_server.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <cstring>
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

// What a caught exception says, for the log.
std::string message_of(std::exception_ptr ep) {
    try {
        if (ep) std::rethrow_exception(ep);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown error";
}

// A whole request held in memory, as httplib reads it and writes the reply.
class HeldStream final : public httplib::Stream {
  public:
    explicit HeldStream(const ReceivedRequest& req) : req_(req) {}

    bool is_readable() const override { return off_ < req_.bytes.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        const std::size_t n = std::min(size, req_.bytes.size() - off_);
        std::memcpy(ptr, req_.bytes.data() + off_, n);
        off_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        // The loop sent the interim reply while the body was still coming.
        const std::string_view piece(ptr, size);
        if (req_.continue_sent && out.empty() && piece == "HTTP/1.1 100 Continue\r\n\r\n")
            return static_cast<ssize_t>(size);
        out.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = req_.addr;
        port = req_.port;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip.clear();
        port = 0;
    }
    socket_t socket() const override { return INVALID_SOCKET; }

    std::string out;

  private:
    const ReceivedRequest& req_;
    std::size_t off_ = 0;
};

// The request a worker thread is answering, for the handlers httplib calls on that thread.
struct Serving {
    RequestReader::Body body = RequestReader::Body::none;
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

    // A declared length over the cap is refused as soon as the head is in, before any of the
    // body is read; so is a body whose length two headers tell differently (a proxy in front
    // might take the other one and see another request in what follows).
    auto refused_unread = [&service, max_body](const httplib::Request& req,
                                               httplib::Response& res) {
        const bool ambiguous = serving && serving->body == RequestReader::Body::ambiguous;
        if (!ambiguous && !declared_too_long(req, max_body)) return 0;
        const int status = ambiguous ? 400 : 413;
        send(res, service.refuse(status, ambiguous ? "peticion" : "grande"));
        res.set_header("Connection", "close");
        if (serving) serving->body_unread = true;
        return status;
    };
    using Verdict = httplib::Server::HandlerResponse;
    http_->set_pre_routing_handler(
        [refused_unread](const httplib::Request& req, httplib::Response& res) {
            return refused_unread(req, res) ? Verdict::Handled : Verdict::Unhandled;
        });
    http_->set_expect_100_continue_handler(
        [refused_unread](const httplib::Request& req, httplib::Response& res) {
            const int status = refused_unread(req, res);
            return status ? status : 100;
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
        [&service](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
            service.log("cloud: a request failed: " + message_of(ep));
            send(res, service.refuse(500, "interno"));
        });

    pool_ = std::make_unique<ConnectionPool>(
        service.config().connections, max_body,
        [this](const ReceivedRequest& req) { return answer(req); },
        canned(service.refuse(429, "muchos"), "Too Many Requests"),
        // A GET is the ping or a refusal: it never reaches the store, so the loop answers it.
        [this](const ReceivedRequest& req) { return answer(req); });
}

CloudServer::~CloudServer() {
    stop();
}

Answer CloudServer::answer(const ReceivedRequest& req) {
    HeldStream stream(req);
    Serving now{req.body};
    serving = &now;
    // A failure to answer one request must not take the worker with it.
    try {
        http_->serve(stream);
    } catch (...) {
        service_.log("cloud: a request could not be answered: " +
                     message_of(std::current_exception()));
    }
    serving = nullptr;
    return {std::move(stream.out), now.body_unread};
}

Metrics::Connections CloudServer::connections() const {
    return {pool_->open_connections(), pool_->sending_connections()};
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
