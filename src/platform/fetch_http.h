#pragma once
// The web build's Http: the browser's fetch(). Transfers run in the browser; their results wait
// in a queue until poll() hands them out on the main thread, so callbacks come between frames
// exactly as with libcurl on the desktop.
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

    // Called by the page's script when a transfer ends: the HTTP status and the reply's size,
    // or status 0 and why there was no reply.
    void finish(int id, int status, std::size_t size, int why);

  private:
    struct Transfer;
    int next_id_ = 1;
    std::unordered_map<int, std::unique_ptr<Transfer>> transfers_;
    std::deque<std::pair<Callback, HttpResponse>> finished_;
};

}  // namespace tevra
