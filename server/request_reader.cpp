/*
 * Finds where one HTTP request ends in a growing buffer, so that it can be handed to httplib
 * whole. complete() is called again as bytes arrive: read_head() looks for the end of the headers,
 * frame() chooses how the body is delimited, and read_chunks() follows a chunked body. Progress is
 * kept as offsets from the start of the buffer, so each call must pass everything received so far,
 * with nothing removed from the front. Once finish() has run, the verdict no longer changes.
 */
#include "request_reader.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace tevra::server {

namespace {

bool same_text(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool space_or_tab(char c) {
    return c == ' ' || c == '\t';
}

// Accepts digits only, to the very end: "12a", "+5", an empty value and a number beyond 64 bits
// all fail.
bool parse_length(std::string_view v, std::uint64_t& n) {
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    return ec == std::errc() && end == v.data() + v.size();
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr std::size_t MAX_CHUNK_LINE = 1024;

}  // namespace

RequestReader::RequestReader(std::size_t max_head, std::size_t max_body)
    : max_head_(max_head), max_body_(max_body) {}

// A body that is empty, too long or ambiguously framed gets no invitation to send.
bool RequestReader::wants_continue() const {
    return expect_continue_ && (body_ == Body::length || body_ == Body::chunked);
}

bool RequestReader::finish(std::size_t size, bool unread) {
    done_ = true;
    size_ = size;
    rest_unread_ = unread;
    return true;
}

bool RequestReader::complete(std::string_view received, bool ended) {
    if (done_) return true;
    if (!head_done() && !read_head(received)) {
        if (done_) return true;
        // When the input has ended, a partial request still counts as complete with what there is;
        // with no bytes at all there is no request.
        return ended && !received.empty() ? finish(received.size(), false) : false;
    }
    switch (body_) {
        case Body::none:
            return finish(head_end_, false);
        case Body::too_long:
        case Body::ambiguous:
            // Does not wait for the body: the request is passed on with its head alone, marked as
            // having unread bytes.
            return finish(head_end_, true);
        case Body::length:
            if (received.size() - head_end_ >= length_) return finish(head_end_ + length_, false);
            return ended ? finish(received.size(), false) : false;
        case Body::chunked:
            return read_chunks(received) || (ended && finish(received.size(), false));
    }
    return false;
}

bool RequestReader::read_head(std::string_view received) {
    // httplib takes the first line as the request line, then ends the head at a line that is
    // only CRLF: the first "\n\r\n".
    const std::string_view window = received.substr(0, max_head_);
    // The three-byte mark may straddle two reads, so the search steps back two bytes: if 100 bytes
    // were scanned, it resumes at 98.
    const std::size_t from = scanned_ >= 2 ? scanned_ - 2 : 0;
    const std::size_t at = window.find("\n\r\n", from);
    if (at == std::string_view::npos) {
        scanned_ = window.size();
        // Too long a head: httplib refuses what there is, as it would have once it saw it all.
        if (received.size() >= max_head_) finish(max_head_, true);
        return false;
    }
    head_end_ = at + 3;
    pos_ = head_end_;
    frame(received.substr(0, head_end_));
    return true;
}

// Expects a head that ends in a newline, as read_head() cuts it, so each search for a line end
// succeeds. Starts after the request line.
void RequestReader::frame(std::string_view head) {
    int lengths = 0, encodings = 0;
    std::string_view length, encoding;
    bool lengths_differ = false;
    bool expect_seen = false;
    std::size_t b = head.find('\n') + 1;
    while (b < head.size()) {
        const std::size_t nl = head.find('\n', b);
        std::string_view line = head.substr(b, nl - b + 1);
        b = nl + 1;
        // Lines without CRLF are skipped, and the value drops spaces at either end, as httplib
        // does; a header with an empty value does not count.
        if (line.size() < 2 || line[line.size() - 2] != '\r') continue;
        line.remove_suffix(2);
        while (!line.empty() && space_or_tab(line.back())) line.remove_suffix(1);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, colon);
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && space_or_tab(value.front())) value.remove_prefix(1);
        if (value.empty()) continue;
        if (same_text(key, "Content-Length")) {
            if (lengths++ == 0) {
                length = value;
            } else {
                std::uint64_t a = 0, c = 0;
                const bool numbers = parse_length(length, a) && parse_length(value, c);
                // Repeated lengths are compared as numbers when both parse, so "10" and "010"
                // agree; otherwise their text must match exactly.
                lengths_differ = lengths_differ || (numbers ? a != c : length != value);
            }
        } else if (same_text(key, "Transfer-Encoding")) {
            if (encodings++ == 0) encoding = value;
        } else if (same_text(key, "Expect") && !expect_seen) {
            expect_seen = true;
            expect_continue_ = value == "100-continue";
        }
    }
    // httplib decodes %-escapes in header values, so "%35" would frame differently here and
    // there: refused like any other unclear framing.
    const bool escaped = length.find('%') != std::string_view::npos;
    if (encodings > 0) {
        // A length beside an encoding, a repeated encoding, or one other than plain "chunked"
        // leaves the body's end open to interpretation.
        body_ = lengths > 0 || encodings > 1 || !same_text(encoding, "chunked") ? Body::ambiguous
                                                                                : Body::chunked;
    } else if (lengths == 0) {
        body_ = Body::none;
    } else if (lengths_differ || escaped) {
        body_ = Body::ambiguous;
    } else if (!parse_length(length, length_) || length_ > max_body_) {
        // Reached for a value that is no number as well as for one above the cap.
        body_ = Body::too_long;
    } else {
        body_ = length_ == 0 ? Body::none : Body::length;
    }
}

bool RequestReader::read_chunks(std::string_view received) {
    // Anything this strict scan cannot follow goes to httplib up to where it went wrong: it
    // refuses it. Where it ends never depends on how the bytes were split.
    const auto unclear = [&](std::size_t end) { return finish(end, true); };
    for (;;) {
        switch (chunk_) {
            case Chunk::size_line: {
                const std::size_t nl = received.find('\n', pos_);
                if (nl == std::string_view::npos || nl - pos_ >= MAX_CHUNK_LINE) {
                    // Gives up at the same offset whether or not a late newline has arrived; a
                    // shorter unfinished line just waits for more bytes.
                    return received.size() - pos_ > MAX_CHUNK_LINE &&
                           unclear(pos_ + MAX_CHUNK_LINE + 1);
                }
                std::string_view line = received.substr(pos_, nl + 1 - pos_);
                if (line.size() < 2 || line[line.size() - 2] != '\r') return unclear(nl + 1);
                line.remove_suffix(2);
                std::uint64_t n = 0;
                std::size_t digits = 0;
                for (; digits < line.size() && hex_digit(line[digits]) >= 0; ++digits) {
                    // Fifteen hex digits stay below 2^60, so `n` cannot overflow; a sixteenth is
                    // refused even if the leading ones are zeros. In "1a;x=y" the scan stops at
                    // the semicolon with n = 26.
                    if (digits == 15) return unclear(nl + 1);
                    n = n * 16 + static_cast<std::uint64_t>(hex_digit(line[digits]));
                }
                if (digits == 0 || (digits < line.size() && line[digits] != ';'))
                    return unclear(nl + 1);
                pos_ = nl + 1;
                left_ = n;
                chunk_ = n == 0 ? Chunk::last_line : Chunk::data;
                break;
            }
            case Chunk::data: {
                // Past the cap by one byte is enough for httplib's reader to see it too large.
                const std::uint64_t take =
                    std::min<std::uint64_t>({left_, received.size() - pos_, max_body_ + 1 - data_});
                pos_ += static_cast<std::size_t>(take);
                left_ -= take;
                data_ += take;
                if (data_ > max_body_) return finish(pos_, true);
                if (left_ > 0) return false;
                chunk_ = Chunk::data_end;
                break;
            }
            case Chunk::data_end:
            case Chunk::last_line:
                if (received.size() - pos_ < 2) return false;
                // After the zero-size chunk only an empty line is accepted, so trailer fields end
                // up here as unclear.
                if (received.substr(pos_, 2) != "\r\n") return unclear(pos_ + 2);
                pos_ += 2;
                if (chunk_ == Chunk::last_line) return finish(pos_, false);
                chunk_ = Chunk::size_line;
                break;
        }
    }
}

}  // namespace tevra::server
