#include "platform/fetch_http.h"

#include <emscripten.h>

#include <vector>

namespace tevra {

struct FetchHttp::Transfer {
    Callback done;
};

namespace {

// Why a transfer got no reply: the numbers the script below passes.
enum NoReply { REFUSED = 1, TIMED_OUT = 2, REDIRECTED = 3 };

HttpResponse failure(int code, const std::string& why) {
    HttpResponse r;
    r.result = code;
    r.error = why;
    return r;
}

}  // namespace

}  // namespace tevra

extern "C" EMSCRIPTEN_KEEPALIVE void tevra_fetch_done(tevra::FetchHttp* owner, int id, int status,
                                                      double size, int why) {
    owner->finish(id, status, static_cast<std::size_t>(size), why);
}

// A request that must stay on its host (it carries a PIN) is sent with redirect "manual": the
// browser stops at a redirect without asking its target anything, and the opaque reply counts
// as no reply. fetch() cannot follow only same-host redirects, so such a request follows none.
// headers: name, value, ..., null.
// clang-format off
EM_JS(void, tevra_fetch_start,
      (void* owner, int id, const char* method, const char* url, const char** headers,
       const char* body, int body_size, double timeout_ms, int stay_on_host), {
    const fetches = Module.tevraFetches || (Module.tevraFetches = new Map());
    const ctl = new AbortController();
    const entry = { ctl: ctl, data: null };
    fetches.set(id, entry);
    const init = {
        method: UTF8ToString(method),
        headers: [],
        redirect: stay_on_host ? "manual" : "follow",
        signal: ctl.signal,
    };
    for (let p = headers >> 2; HEAPU32[p]; p += 2)
        init.headers.push([UTF8ToString(HEAPU32[p]), UTF8ToString(HEAPU32[p + 1])]);
    if (body_size > 0) init.body = HEAPU8.slice(body, body + body_size);
    const target = UTF8ToString(url);
    let timed_out = false;
    const timer = timeout_ms > 0 ? setTimeout(() => { timed_out = true; ctl.abort(); }, timeout_ms) : 0;
    const done = (status, data, why) => {
        clearTimeout(timer);
        if (fetches.get(id) !== entry) return;  // cancelled
        entry.data = data;
        _tevra_fetch_done(owner, id, status, data ? data.length : 0, why);
    };
    Promise.resolve()
        .then(() => fetch(target, init))
        .then((r) => {
            if (r.type === "opaqueredirect") return done(0, null, 3);
            return r.arrayBuffer().then((b) => done(r.status, new Uint8Array(b), 0));
        })
        .catch(() => done(0, null, timed_out ? 2 : 1));
});

// Copies a finished transfer's reply to `to` (or drops it when null) and forgets the transfer.
EM_JS(void, tevra_fetch_take, (int id, char* to), {
    const fetches = Module.tevraFetches;
    const entry = fetches.get(id);
    fetches.delete(id);
    if (to && entry && entry.data) HEAPU8.set(entry.data, to);
});

// Aborts a transfer; it never calls back.
EM_JS(void, tevra_fetch_cancel, (int id), {
    const entry = Module.tevraFetches.get(id);
    Module.tevraFetches.delete(id);
    if (entry) entry.ctl.abort();
});
// clang-format on

namespace tevra {

FetchHttp::FetchHttp() = default;

FetchHttp::~FetchHttp() {
    for (auto& [id, t] : transfers_) tevra_fetch_cancel(id);
}

void FetchHttp::request(const HttpRequest& req, Callback done) {
    if (req.url.rfind("http://", 0) != 0 && req.url.rfind("https://", 0) != 0) {
        if (done) done(failure(1, "unsupported address"));
        return;
    }
    std::vector<const char*> headers;
    for (const auto& [k, v] : req.headers) {
        headers.push_back(k.c_str());
        headers.push_back(v.c_str());
    }
    if (req.method == "POST" && !req.headers.count("Content-Type")) {
        headers.push_back("Content-Type");
        headers.push_back("application/x-www-form-urlencoded");
    }
    headers.push_back(nullptr);
    const int id = next_id_++;
    auto t = std::make_unique<Transfer>();
    t->done = std::move(done);
    transfers_.emplace(id, std::move(t));
    // The script copies everything it needs before returning.
    tevra_fetch_start(this, id, req.method.c_str(), req.url.c_str(), headers.data(),
                      req.body.data(), static_cast<int>(req.body.size()), req.timeout * 1000.0,
                      req.stay_on_host ? 1 : 0);
}

void FetchHttp::finish(int id, int status, std::size_t size, int why) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) {
        tevra_fetch_take(id, nullptr);
        return;
    }
    HttpResponse r;
    r.status = status;
    if (status == 0) {
        // No reply: blocked, offline, timed out, redirected or refused by the browser's rules.
        r = failure(7, why == TIMED_OUT    ? "timed out"
                       : why == REDIRECTED ? "redirect not followed"
                                           : "no reply");
        tevra_fetch_take(id, nullptr);
    } else if (size > MAX_BODY) {
        r = failure(63, "reply too large");
        r.status = status;
        tevra_fetch_take(id, nullptr);
    } else {
        r.body.resize(size);
        tevra_fetch_take(id, size ? r.body.data() : nullptr);
    }
    finished_.emplace_back(std::move(it->second->done), std::move(r));
    transfers_.erase(it);
}

void FetchHttp::poll() {
    // Callbacks may start new requests; those finish in a later poll.
    std::deque<std::pair<Callback, HttpResponse>> ready;
    ready.swap(finished_);
    for (auto& [done, r] : ready)
        if (done) done(r);
}

}  // namespace tevra
