#pragma once
// Asynchronous HTTP client: requests complete through a callback on the main thread, from
// poll(), which the frame loop calls once per frame.
#include <functional>
#include <map>
#include <string>

namespace tevra {

struct HttpResponse {
    int result = 0;   // transport result: 0 success, otherwise a transport error code
    long status = 0;  // HTTP status, 0 when no reply arrived
    std::string body;
    std::string error;  // short transport error text, for the log
};

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    std::string body;  // POST body
    std::map<std::string, std::string> headers;
    double timeout = 15.0;  // seconds
    // Follow redirects only within the URL's own host (and never from https to http), so a
    // form that carries a PIN is never handed on to anyone else.
    bool stay_on_host = false;
};

class Http {
  public:
    using Callback = std::function<void(const HttpResponse&)>;
    virtual ~Http() = default;
    // Starts a request. One that cannot start is answered at once (inside this call).
    virtual void request(const HttpRequest& req, Callback done) = 0;
    // Advances transfers and runs callbacks of finished ones.
    virtual void poll() = 0;
    virtual int in_flight() const = 0;
};

// Form encoding of a field value (application/x-www-form-urlencoded).
std::string url_encode(const std::string& s);

}  // namespace tevra
