/*
 * Draws random bytes through OpenSSL and writes them, or a SHA-256 digest, as lowercase
 * hexadecimal text. random_hex and random_below both draw through random_bytes, so its exception
 * reaches their callers too.
 */
#include "secrets.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <stdexcept>

namespace tevra::server {

namespace {

std::string to_hex(const unsigned char* p, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (std::size_t i = 0; i < n; ++i) {
        // The high four bits go first: the byte 0x3f becomes "3f".
        out[2 * i] = digits[p[i] >> 4];
        out[2 * i + 1] = digits[p[i] & 15];
    }
    return out;
}

}  // namespace

std::string random_bytes(std::size_t n) {
    std::string out(n, '\0');
    if (n > 0 &&
        RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(n)) != 1) {
        throw std::runtime_error("no cryptographic random source");
    }
    return out;
}

std::string random_hex(std::size_t n) {
    const std::string raw = random_bytes(n);
    return to_hex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
}

std::uint64_t random_below(std::uint64_t n) {
    // Also keeps n = 0 from reaching the remainders below, where it would divide by zero.
    if (n <= 1) return 0;
    // Reject the top partial range so every value is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    for (;;) {
        std::uint64_t v = 0;
        const std::string raw = random_bytes(sizeof v);
        std::memcpy(&v, raw.data(), sizeof v);
        // For n = 10 the limit is 18446744073709551610, so the six values from there up are drawn
        // again.
        if (v < limit) return v % n;
    }
}

std::string sha256_hex(std::string_view s) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(s.data(), s.size(), digest, &len, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    return to_hex(digest, len);
}

}  // namespace tevra::server
