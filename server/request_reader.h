#pragma once
// Where a request arriving piece by piece ends, read as httplib reads it: the head up to its
// blank line, then the body its headers frame. The event loop gathers the bytes and hands a
// request to a worker only once this says it is whole, so no worker ever waits on a client.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tevra::server {

class RequestReader {
  public:
    enum class Body : std::uint8_t {
        none,       // the head is the whole request
        length,     // Content-Length bytes follow
        chunked,    // Transfer-Encoding: chunked
        too_long,   // a declared length over the cap, or not a number: refused unread
        ambiguous,  // Content-Length twice with different values, or beside Transfer-Encoding
    };

    RequestReader(std::size_t max_head, std::size_t max_body);

    // Looks at everything received so far: each call gets the bytes of the last one and
    // perhaps more after them. True once the request is whole: the first size() bytes. At the
    // end of the sender's stream, call with `ended` to take what there is as the request.
    bool complete(std::string_view received, bool ended = false);

    std::size_t size() const { return size_; }
    bool head_done() const { return head_end_ != 0; }
    Body body() const { return body_; }
    // "Expect: 100-continue" with a body still to come: the sender waits for the interim reply.
    bool wants_continue() const;
    // The client may still be sending what belongs to this request (a refused body, a head
    // over the cap, a body past the cap): the reply must not reset the connection.
    bool rest_unread() const { return rest_unread_; }

  private:
    enum class Chunk : std::uint8_t { size_line, data, data_end, last_line };
    bool read_head(std::string_view received);
    void frame(std::string_view head);
    bool read_chunks(std::string_view received);
    bool finish(std::size_t size, bool unread);

    std::size_t max_head_;
    std::size_t max_body_;
    std::size_t scanned_ = 0;   // bytes of the head already searched for its end
    std::size_t head_end_ = 0;  // 0 until the head is in
    Body body_ = Body::none;
    std::uint64_t length_ = 0;
    bool expect_continue_ = false;
    // Chunked bodies: where the scan stands.
    Chunk chunk_ = Chunk::size_line;
    std::size_t pos_ = 0;
    std::uint64_t left_ = 0;
    std::uint64_t data_ = 0;
    bool done_ = false;
    bool rest_unread_ = false;
    std::size_t size_ = 0;
};

}  // namespace tevra::server
