#include "platform/fetch_http.h"

#include <cstring>
#include <vector>

namespace tevra {

struct FetchHttp::Transfer {
    FetchHttp* owner = nullptr;
    Callback done;
    std::string method, body;
    // The header list the fetch reads: name, value, ..., null; the strings live here.
    std::vector<std::string> header_text;
    std::vector<const char*> headers;
};

namespace {

HttpResponse failure(int code, const std::string& why) {
    HttpResponse r;
    r.result = code;
    r.error = why;
    return r;
}

}  // namespace

FetchHttp::FetchHttp() = default;

FetchHttp::~FetchHttp() {
    // Closing a fetch cancels it without calling back.
    for (auto& [f, t] : transfers_) emscripten_fetch_close(f);
}

void FetchHttp::request(const HttpRequest& req, Callback done) {
    if (req.url.rfind("http://", 0) != 0 && req.url.rfind("https://", 0) != 0) {
        if (done) done(failure(1, "unsupported address"));
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->owner = this;
    t->done = std::move(done);
    t->method = req.method;
    t->body = req.body;
    for (const auto& [k, v] : req.headers) {
        t->header_text.push_back(k);
        t->header_text.push_back(v);
    }
    if (req.method == "POST" && !req.headers.count("Content-Type")) {
        t->header_text.push_back("Content-Type");
        t->header_text.push_back("application/x-www-form-urlencoded");
    }
    for (const auto& s : t->header_text) t->headers.push_back(s.c_str());
    t->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, t->method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(req.timeout * 1000.0);
    attr.requestHeaders = t->headers.data();
    if (!t->body.empty()) {
        attr.requestData = t->body.data();
        attr.requestDataSize = t->body.size();
    }
    attr.userData = t.get();
    attr.onsuccess = &FetchHttp::on_done;
    attr.onerror = &FetchHttp::on_done;
    // The browser follows redirects itself and keeps credentials to the same origin; the
    // endpoint checks that the cloud client makes still decide where a PIN may go.
    emscripten_fetch_t* f = emscripten_fetch(&attr, req.url.c_str());
    if (!f) {
        if (t->done) t->done(failure(1, "the request could not start"));
        return;
    }
    transfers_.emplace(f, std::move(t));
}

void FetchHttp::on_done(emscripten_fetch_t* f) {
    static_cast<Transfer*>(f->userData)->owner->finish(f);
}

void FetchHttp::finish(emscripten_fetch_t* f) {
    auto it = transfers_.find(f);
    if (it == transfers_.end()) {
        emscripten_fetch_close(f);
        return;
    }
    HttpResponse r;
    r.status = f->status;
    if (f->status == 0) {
        // No reply: blocked, offline, timed out or refused by the browser's rules.
        r = failure(7, f->statusText[0] ? f->statusText : "no reply");
    } else if (static_cast<std::size_t>(f->numBytes) > MAX_BODY) {
        r = failure(63, "reply too large");
        r.status = f->status;
    } else if (f->data && f->numBytes > 0) {
        r.body.assign(f->data, static_cast<std::size_t>(f->numBytes));
    }
    finished_.emplace_back(std::move(it->second->done), std::move(r));
    transfers_.erase(it);
    emscripten_fetch_close(f);
}

void FetchHttp::poll() {
    // Callbacks may start new requests; those finish in a later poll.
    std::deque<std::pair<Callback, HttpResponse>> ready;
    ready.swap(finished_);
    for (auto& [done, r] : ready)
        if (done) done(r);
}

}  // namespace tevra
