#pragma once
// The web build's Http: the browser's fetch through Emscripten's fetch API. Transfers run in
// the browser; their results wait in a queue until poll() hands them out on the main thread,
// so callbacks come between frames exactly as with libcurl on the desktop.
#include <emscripten/fetch.h>

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/http.h"

namespace tevra {

class FetchHttp final : public Http {
  public:
    FetchHttp();
    ~FetchHttp() override;
    FetchHttp(const FetchHttp&) = delete;
    FetchHttp& operator=(const FetchHttp&) = delete;

    void request(const HttpRequest& req, Callback done) override;
    void poll() override;
    int in_flight() const override { return static_cast<int>(transfers_.size()); }

    // Bodies beyond this are refused as a transport error, as on the desktop.
    static constexpr std::size_t MAX_BODY = 64u << 20;

  private:
    struct Transfer;
    static void on_done(emscripten_fetch_t* f);
    void finish(emscripten_fetch_t* f);

    std::unordered_map<emscripten_fetch_t*, std::unique_ptr<Transfer>> transfers_;
    std::deque<std::pair<Callback, HttpResponse>> finished_;
};

}  // namespace tevra
