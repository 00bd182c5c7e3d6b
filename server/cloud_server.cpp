#include "cloud_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <exception>
#include <thread>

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
    // With a charset httplib leaves the body uncompressed: saves are encrypted, so compressing
    // them would only burn time.
    res.set_content(reply.body.dump(), "application/json; charset=utf-8");
}

}  // namespace

// httplib's server with a deeper accept queue than its built-in five.
class CloudServer::Listener : public httplib::Server {
  public:
    void widen_backlog() { ::listen(svr_sock_, SOMAXCONN); }
};

CloudServer::CloudServer(CloudService& service) : http_(std::make_unique<Listener>()) {
    const std::size_t max_save = service.config().max_save;
    // Form encoding can triple the export code; anything beyond is refused unread.
    const std::size_t max_body = max_save * 3 + 64 * 1024;
    http_->set_payload_max_length(max_body);
    // httplib gives each connection a thread; one kept idle would hold it for nothing, since
    // players call every 30 seconds at most. So every reply closes its connection.
    http_->set_keep_alive_max_count(1);
    http_->set_keep_alive_timeout(2);
    http_->set_tcp_nodelay(true);  // replies go out in two writes; no 40 ms ACK wait
    http_->set_read_timeout(10);
    http_->set_write_timeout(10);

    // Read through a content reader: httplib's own form reading stops at 8 KiB.
    http_->Post(PATH, [&service, max_body](const httplib::Request& req, httplib::Response& res,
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
            too_big = too_big || res.status == 413;
            return send(res, service.refuse(too_big ? 413 : 400, too_big ? "grande" : "peticion"));
        }
        std::optional<Fields> fields;
        if (req.get_header_value("Content-Type").rfind(FORM, 0) == 0) fields = parse_form(body);
        if (!fields) return send(res, service.refuse(400, "peticion"));
        send(res, service.handle({"POST", std::move(*fields), req.remote_addr}));
    });
    http_->Get(PATH, [&service](const httplib::Request& req, httplib::Response& res) {
        Fields fields;
        for (const auto& [key, value] : req.params) {
            if (!fields.emplace(key, value).second)
                return send(res, service.refuse(400, "peticion"));
        }
        send(res, service.handle({"GET", std::move(fields), req.remote_addr}));
    });
    auto wrong_method = [&service](const httplib::Request&, httplib::Response& res) {
        send(res, service.refuse(405, "peticion"));
    };
    http_->Put(PATH, wrong_method);
    http_->Patch(PATH, wrong_method);
    http_->Delete(PATH, wrong_method);
    http_->Options(PATH, wrong_method);

    // Refusals made by httplib itself (unknown path, oversized or unreadable request).
    using Verdict = httplib::Server::HandlerResponse;
    http_->set_error_handler(httplib::Server::HandlerWithResponse(
        [&service](const httplib::Request&, httplib::Response& res) {
            if (!res.body.empty()) return Verdict::Unhandled;
            const int status = res.status;
            send(res, service.refuse(status, status == 413 ? "grande" : "peticion"));
            return Verdict::Handled;
        }));
    // The accept loop wakes every 100 ms to see a stop, so a stop that races the loop's start
    // can never leave it blocked in accept().
    http_->set_idle_interval(0, 100000);
    http_->set_exception_handler(
        [&service](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            send(res, service.refuse(500, "interno"));
        });
}

CloudServer::~CloudServer() {
    stop();
}

int CloudServer::bind(const std::string& host, int port) {
    const int bound =
        port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
    if (bound > 0) http_->widen_backlog();
    return bound > 0 ? bound : -1;
}

bool CloudServer::run() {
    run_entered_ = true;
    const bool ok = stop_wanted_ || http_->listen_after_bind();
    run_done_ = true;
    return ok;
}

void CloudServer::stop() {
    stop_wanted_ = true;
    while (run_entered_ && !run_done_) {
        if (http_->is_running()) {
            if (!stop_sent_.exchange(true)) http_->stop();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace tevra::server
