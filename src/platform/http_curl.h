#pragma once
// The real Http: libcurl's multi interface, driven from poll() on the main thread. No threads of
// our own; every callback runs inside poll(), or inside request() when a request cannot start.
#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/http.h"

namespace tevra {

class CurlHttp final : public Http {
  public:
    struct Options {
        std::string user_agent = "Tevra/1.0";
        // Bodies beyond this are cut off and reported as a transport error, so a hostile server
        // cannot make the game claim unbounded memory.
        std::size_t max_body = 64u << 20;
        int max_redirects = 3;
        // Certificates to trust instead of the system's (a self-hosted server's own CA); empty
        // for the system store.
        std::string ca_file;
    };

    CurlHttp();
    explicit CurlHttp(Options opts);
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    void request(const HttpRequest& req, Callback done) override;
    void poll() override;
    int in_flight() const override { return static_cast<int>(transfers_.size()); }

  private:
    struct Transfer;
    // Builds the easy handle; returns the CURLcode that stops the request from starting.
    CURLcode setup(Transfer& t, const HttpRequest& req);
    void finish(CURL* easy, CURLcode result);
    // Appends to the body up to its limit; past it, aborts the transfer.
    static size_t on_body(char* data, size_t size, size_t count, void* user);

    Options opts_;
    CURLM* multi_ = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace tevra
