// tevra-cloud: the self-hostable cloud-save server for Tevra.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <systemd/sd-daemon.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "cloud_server.h"
#include "cloud_service.h"
#include "cloud_store.h"
#include "core/clock.h"
#include "core/command_line.h"
#include "metrics.h"
#include "service_log.h"

namespace {

// An empty trust_proxy, allow_origin or metrics_host means the option was not given: parse cannot
// store an empty one, since the checks on their values refuse it. metrics_port counts only
// together with metrics_host.
struct Options {
    std::string host = "127.0.0.1";
    int port = 8787;
    std::string db = "tevra-cloud.db";
    long long max_save = 4ll << 20;
    std::string trust_proxy;
    std::string allow_origin;
    std::string metrics_host;  // none when empty
    int metrics_port = 0;
    tevra::server::LogFormat log_format = tevra::server::detect_log_format();
};

const char* USAGE =
    "Usage: tevra-cloud [--host ADDR] [--port N] [--db FILE|URI] [--max-save BYTES]\n"
    "                   [--trust-proxy ADDR] [--allow-origin ORIGIN]\n"
    "                   [--metrics ADDR:PORT] [--log-format plain|journal]\n"
    "\n"
    "Serves Tevra's cloud saves at http://ADDR:N/cloud.php.\n"
    "\n"
    "  --host ADDR       address to listen on (default 127.0.0.1, this machine only;\n"
    "                    put a TLS reverse proxy in front before opening it to others)\n"
    "  --port N          TCP port (default 8787)\n"
    "  --db FILE         SQLite database file, created when missing (default tevra-cloud.db)\n"
    "  --db URI          or a PostgreSQL database, postgresql://USER@HOST/DBNAME, which any\n"
    "                    number of servers may share; the password is read from PGPASSFILE\n"
    "                    or PGPASSWORD, never from the URI\n"
    "  --max-save BYTES  largest save accepted (default 4194304)\n"
    "  --trust-proxy ADDR\n"
    "                    the reverse proxy at this address names each client in\n"
    "                    X-Forwarded-For; nobody else's X-Forwarded-For is believed\n"
    "  --allow-origin ORIGIN\n"
    "                    web pages from ORIGIN (https://play.example.org, or * for any)\n"
    "                    may use the server: the browser build of the game needs it\n"
    "  --metrics ADDR:PORT\n"
    "                    serve figures for Prometheus at http://ADDR:PORT/metrics, only there\n"
    "                    (an address such as 127.0.0.1 or [::1] that only the monitoring reaches)\n"
    "  --log-format plain|journal\n"
    "                    plain stamps each line with the UTC time; journal starts it with\n"
    "                    its syslog level instead (<3> error ... <7> debug) for the systemd\n"
    "                    journal, which stamps lines itself (default: journal when standard\n"
    "                    error is the journal's stream, else plain)\n"
    "  --help            show this text\n"
    "  --version         show the version\n";

// All of `s` as a decimal number from min to max. from_chars takes no leading space or '+' and
// reports overflow and an empty string through ec; the check on `end` refuses trailing text, as in
// "80x", where it stops at the x.
std::optional<long long> number(const std::string& s, long long min, long long max) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < min || v > max) return std::nullopt;
    return v;
}

// An IP address in the form the server writes peers' addresses in.
std::optional<std::string> numeric_address(const std::string& s) {
    const std::string a = tevra::server::normal_address(s);
    if (a.empty()) return std::nullopt;
    return a;
}

// ADDR:PORT, [ADDR]:PORT for IPv6, with a numeric address.
bool listen_address(const std::string& s, std::string& host, int& port) {
    // The last colon parts host from port, as an IPv6 address has colons of its own: "[::1]:9100"
    // gives "[::1]" and 9100, and the brackets come off next.
    const auto colon = s.rfind(':');
    if (colon == std::string::npos) return false;
    std::string h = s.substr(0, colon);
    if (h.size() > 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    const auto n = number(s.substr(colon + 1), 1, 65535);
    const auto a = numeric_address(h);
    // IPv6 without brackets is refused because its end is unclear: "::1:9100" could be "::1" with
    // port 9100 or one whole address. host and port are written only once every check has passed.
    if (!n || !a || (a->find(':') != std::string::npos && s.front() != '[')) return false;
    host = *a;
    port = static_cast<int>(*n);
    return true;
}

// "*" or scheme://host[:port] with nothing after it: the header carries it as it stands.
bool web_origin(const std::string& s) {
    if (s == "*") return true;
    const auto scheme = s.find("://");
    if (scheme == std::string::npos || scheme == 0 || scheme + 3 >= s.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // isalnum is undefined for negative values, which a plain char can have for bytes above
        // 127.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (i >= scheme && i < scheme + 3) continue;
        if (!(std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']'))
            return false;
    }
    return true;
}

// nullopt after printing why when the program should not start.
std::optional<Options> parse(int argc, char** argv, int& exit_code) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option here takes a value, so the loop goes through the arguments in pairs. The
        // branches test the value in their conditions: a missing or bad one falls through to the
        // last branch, like an unknown option, and prints the usage with exit code 2.
        const bool has_value = i + 1 < argc;
        const std::string value = has_value ? argv[i + 1] : "";
        std::optional<long long> n;
        if (arg == "--host" && has_value) {
            o.host = value;
        } else if (arg == "--db" && has_value) {
            o.db = value;
        } else if (arg == "--trust-proxy" && has_value && numeric_address(value)) {
            // Kept in normal form, not as typed: "0:0::1" is stored as "::1".
            o.trust_proxy = *numeric_address(value);
        } else if (arg == "--allow-origin" && has_value && web_origin(value)) {
            o.allow_origin = value;
        } else if (arg == "--metrics" && has_value &&
                   listen_address(value, o.metrics_host, o.metrics_port)) {
        } else if (arg == "--log-format" && has_value && (value == "plain" || value == "journal")) {
            o.log_format = value == "plain" ? tevra::server::LogFormat::plain
                                            : tevra::server::LogFormat::journal;
        } else if (arg == "--port" && has_value && (n = number(value, 1, 65535))) {
            o.port = static_cast<int>(*n);
        } else if (arg == "--max-save" && has_value && (n = number(value, 1024, 1ll << 30))) {
            o.max_save = *n;
        } else {
            std::cerr << "tevra-cloud: bad option " << arg << (has_value ? " " + value : "")
                      << "\n\n"
                      << USAGE;
            exit_code = 2;
            return std::nullopt;
        }
        ++i;
    }
    return o;
}

// main sets this once, before it starts any thread; afterwards log_line only reads it, so it needs
// no lock.
tevra::server::LogFormat log_format = tevra::server::LogFormat::plain;

void log_line(tevra::server::LogLevel level, const std::string& text) {
    std::cerr << tevra::server::log_text(log_format, level, text, std::time(nullptr)) << std::flush;
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before parse, which knows neither --help nor --version and would refuse both as
    // bad options.
    if (const auto answered = tevra::answer_help_or_version(argc, argv, {"tevra-cloud", USAGE}))
        return *answered;
    int exit_code = 0;
    const std::optional<Options> opts = parse(argc, argv, exit_code);
    if (!opts) return exit_code;
    log_format = opts->log_format;
    using tevra::server::LogLevel;

    // Signals are taken by sigwait below, so block them before any thread starts.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    // Threads started later inherit this mask, so a SIGINT or SIGTERM stays pending until the wait
    // loop below takes it, rather than ending the process in the middle of a request.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    // Every connection is a descriptor, and the usual soft limit of 1,024 is far below what
    // the event loop can hold.
    rlimit files{};
    // A process may raise its soft limit up to the hard one without privileges. When either call
    // fails, the server goes on with the limit it has.
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }

    try {
        // The order of these declarations matters: cfg may point at metrics, service is built on
        // store and clock, server on service, and the figures read both metrics and server.
        // Destruction runs in reverse, so each goes before what it uses.
        tevra::SystemClock clock;
        tevra::server::Metrics metrics;
        tevra::server::ServiceConfig cfg;
        if (!opts->metrics_host.empty()) cfg.metrics = &metrics;
        cfg.max_save = static_cast<std::size_t>(opts->max_save);
        // The service tells only of its own failures.
        cfg.log = [](const std::string& text) { log_line(LogLevel::error, text); };
        cfg.connections.trusted_proxy = opts->trust_proxy;
        cfg.allow_origin = opts->allow_origin;
        // One database connection per worker: a request never waits for another's.
        const auto store = tevra::server::CloudStore::open(
            opts->db, tevra::server::ConnectionPool::workers_for(cfg.connections));
        tevra::server::CloudService service(*store, clock, cfg);
        tevra::server::CloudServer server(service);
        // Binding happens here, ahead of the worker thread, so a port already taken ends the
        // program before it reports itself ready.
        const int port = server.bind(opts->host, opts->port);
        if (port < 0) {
            log_line(LogLevel::error,
                     "cannot listen on " + opts->host + ":" + std::to_string(opts->port));
            return 1;
        }
        // Figures on their own address: the public port never serves them.
        tevra::server::MetricsServer figures([&] { return metrics.render(server.connections()); });
        // start() is reached only with --metrics; an address it cannot bind ends the program
        // instead of leaving it running without figures.
        if (cfg.metrics && figures.start(opts->metrics_host, opts->metrics_port) < 0) {
            log_line(LogLevel::error, "cannot serve metrics on " + opts->metrics_host + ":" +
                                          std::to_string(opts->metrics_port));
            return 1;
        }
        const std::string serving = "serving http://" + opts->host + ":" + std::to_string(port) +
                                    "/cloud.php from " + store->describe();
        log_line(LogLevel::info, serving);
        // Under systemd (Type=notify) the unit counts as started only now, listening.
        sd_notify(0, ("READY=1\nSTATUS=" + serving).c_str());
        // The worker writes both flags: `finished` lets the wait loop notice that run() returned
        // on its own, and `served` carries its result to the exit code.
        std::atomic<bool> served{true};
        std::atomic<bool> finished{false};
        std::thread worker([&] {
            served = server.run();
            finished = true;
        });
        // The wait wakes about five times a second, so `finished` is seen within some 200 ms and
        // flush_log() gets its turn even when no signal comes.
        const timespec tick{0, 200'000'000};
        int sig = -1;
        while (sig < 0 && !finished) {
            // Gives the signal's number, or -1 with EAGAIN when the tick passes without one, which
            // keeps the loop going.
            sig = sigtimedwait(&stop_signals, nullptr, &tick);
            service.flush_log();
            if (sig < 0 && errno != EAGAIN && errno != EINTR) break;
        }
        sd_notify(0, "STOPPING=1");
        log_line(LogLevel::info,
                 sig > 0 ? std::string("stopping on ") + strsignal(sig) : "stopping");
        // stop() has to precede join(), which waits while run() finishes the requests being
        // answered. The figures stop last, so they can still be read during that wait.
        server.stop();
        worker.join();
        figures.stop();
        // A run() that returned false gives exit code 1, even when a signal ended the wait.
        return served ? 0 : 1;
    } catch (const std::exception& e) {
        log_line(LogLevel::error, std::string("tevra-cloud: ") + e.what());
        return 1;
    }
}
