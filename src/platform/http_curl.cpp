#include "platform/http_curl.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace tevra {

struct CurlHttp::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string post;
    std::string body;
    std::size_t max_body = 0;
    bool too_big = false;
    // Redirects followed by hand, only within the first URL's host; empty origin otherwise.
    std::string origin;
    int redirects_left = 0;
    char error[CURL_ERROR_SIZE] = {};
    Callback done;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

namespace {

// One part of a URL ("" when the URL does not parse); the scheme comes in lowercase.
std::string part_of(const std::string& url, CURLUPart part, unsigned flags = 0) {
    CURLU* u = curl_url();
    if (!u) return "";
    std::string out;
    char* value = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, part, &value, flags) == CURLUE_OK) {
        out = value;
        curl_free(value);
    }
    curl_url_cleanup(u);
    return out;
}

std::string scheme_of(const std::string& url) {
    return part_of(url, CURLUPART_SCHEME);
}

std::string host_of(const std::string& url) {
    std::string host = part_of(url, CURLUPART_HOST);
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return host;
}

// Whether a redirect from `from` to `to` stays on the host and does not drop TLS.
bool same_host(const std::string& from, const std::string& to) {
    const std::string scheme = scheme_of(to);
    const bool tls_kept = scheme == "https" || (scheme == "http" && scheme_of(from) == "http");
    if (!tls_kept || host_of(from).empty() || host_of(from) != host_of(to)) return false;
    // The same port, or each on its scheme's own (an upgrade from http to https).
    return part_of(from, CURLUPART_PORT, CURLU_DEFAULT_PORT) ==
               part_of(to, CURLUPART_PORT, CURLU_DEFAULT_PORT) ||
           (part_of(from, CURLUPART_PORT).empty() && part_of(to, CURLUPART_PORT).empty());
}

bool is_redirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

CurlHttp::CurlHttp() : CurlHttp(Options{}) {}

CurlHttp::CurlHttp(Options opts) : opts_(std::move(opts)) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

CurlHttp::~CurlHttp() {
    for (auto& [easy, t] : transfers_) curl_multi_remove_handle(multi_, easy);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
}

void CurlHttp::request(const HttpRequest& req, Callback done) {
    auto t = std::make_unique<Transfer>();
    t->done = std::move(done);
    t->max_body = opts_.max_body;
    CURLcode rc = setup(*t, req);
    if (rc == CURLE_OK && curl_multi_add_handle(multi_, t->easy) != CURLM_OK) {
        rc = CURLE_FAILED_INIT;
    }
    if (rc != CURLE_OK) {
        HttpResponse res;
        res.result = rc;
        res.error = t->error[0] ? t->error : curl_easy_strerror(rc);
        if (t->done) t->done(res);
        return;
    }
    CURL* easy = t->easy;
    transfers_.emplace(easy, std::move(t));
}

CURLcode CurlHttp::setup(Transfer& t, const HttpRequest& req) {
    if (!multi_) return CURLE_FAILED_INIT;
    if (req.method != "GET" && req.method != "POST") return CURLE_BAD_FUNCTION_ARGUMENT;
    const std::string scheme = scheme_of(req.url);
    if (scheme.empty()) return CURLE_URL_MALFORMAT;
    if (scheme != "http" && scheme != "https") return CURLE_UNSUPPORTED_PROTOCOL;
    t.easy = curl_easy_init();
    if (!t.easy) return CURLE_FAILED_INIT;
    CURL* e = t.easy;

    curl_easy_setopt(e, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, opts_.user_agent.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect may only lead to https. Plain http is allowed for a loopback cloud server, and
    // a redirect from there to http elsewhere would re-send the PIN in clear; curl refuses the
    // target before it connects anywhere.
    if (req.stay_on_host) {
        t.origin = req.url;
        t.redirects_left = opts_.max_redirects;
    }
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION,
                     opts_.max_redirects > 0 && !req.stay_on_host ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(opts_.max_redirects));
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!opts_.ca_file.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, opts_.ca_file.c_str());
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 256L * 1024);
    curl_easy_setopt(e, CURLOPT_UPLOAD_BUFFERSIZE, 256L * 1024);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(opts_.max_body));
    if (req.timeout > 0) {
        const long ms = std::max(1L, static_cast<long>(req.timeout * 1000.0));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
    }

    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &on_body);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);

    if (req.method == "POST") {
        t.post = req.body;
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.post.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.post.data());
        // No "Expect: 100-continue" round trip before large uploads.
        t.headers = curl_slist_append(t.headers, "Expect:");
    }
    for (const auto& [key, value] : req.headers) {
        const std::string line = key + ": " + value;
        t.headers = curl_slist_append(t.headers, line.c_str());
    }
    if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    return CURLE_OK;
}

size_t CurlHttp::on_body(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->max_body) {
        t->too_big = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

void CurlHttp::poll() {
    if (transfers_.empty()) return;
    // Once per frame: keep moving data while sockets are ready, without ever blocking, so a
    // large save does not trickle in one buffer per frame.
    for (int round = 0; round < 32; ++round) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        int ready = 0;
        if (running == 0 || curl_multi_poll(multi_, nullptr, 0, 0, &ready) != CURLM_OK ||
            ready == 0) {
            break;
        }
    }
    // Collect first: callbacks may start new requests.
    std::vector<std::pair<CURL*, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
        if (m->msg == CURLMSG_DONE) finished.emplace_back(m->easy_handle, m->data.result);
    }
    for (const auto& [easy, result] : finished) finish(easy, result);
}

void CurlHttp::finish(CURL* easy, CURLcode result) {
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) return;
    std::unique_ptr<Transfer> t = std::move(it->second);
    transfers_.erase(it);
    curl_multi_remove_handle(multi_, easy);

    HttpResponse res;
    if (t->too_big) result = CURLE_FILESIZE_EXCEEDED;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (result == CURLE_OK && !t->origin.empty() && is_redirect(status)) {
        const char* to = nullptr;
        curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &to);
        if (to && same_host(t->origin, to) && t->redirects_left-- > 0) {
            // Again, to the new place on the same host, with the same method and body.
            curl_easy_setopt(easy, CURLOPT_URL, to);
            t->body.clear();
            if (curl_multi_add_handle(multi_, easy) == CURLM_OK) {
                transfers_.emplace(easy, std::move(t));
                return;
            }
        }
        result = CURLE_TOO_MANY_REDIRECTS;
        std::snprintf(t->error, sizeof t->error, "redirect not followed: %s",
                      to ? "it leaves the host" : "no target");
    }
    res.result = result;
    res.status = status;
    if (result == CURLE_OK) {
        res.body = std::move(t->body);
    } else {
        res.error = t->too_big ? "response too large"
                               : (t->error[0] ? t->error : curl_easy_strerror(result));
    }
    if (t->done) t->done(res);
}

}  // namespace tevra
