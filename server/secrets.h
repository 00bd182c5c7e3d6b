#pragma once
// Cryptographic randomness and digests for account ids, session tokens and salts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tevra::server {

// Bytes from the system's cryptographic source; throws std::runtime_error when it fails.
std::string random_bytes(std::size_t n);
// n random bytes written as 2n lowercase hexadecimal digits.
std::string random_hex(std::size_t n);
// Uniform whole number in [0, n), without modulo bias.
std::uint64_t random_below(std::uint64_t n);
// SHA-256 of s as 64 lowercase hexadecimal digits.
std::string sha256_hex(std::string_view s);

}  // namespace tevra::server
