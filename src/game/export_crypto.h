#pragma once
// The ciphers behind the export code. Codes of the first form ("TEVRA1:") take their key from
// 10,000 SHA-256 rounds and use AES-256-CBC; they still import, but a stolen one gives its PIN
// away to a few seconds of guessing. Current codes ("TEVRA2:") take their key from Argon2id,
// whose cost travels in the code, and seal with AES-256-GCM, so a wrong key or a changed byte
// is caught before anything is unpacked.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tevra::export_crypto {

using Key = std::array<unsigned char, 32>;

inline constexpr std::size_t SALT = 16;
inline constexpr std::size_t NONCE = 12;
inline constexpr std::size_t TAG = 16;

// The Argon2id cost of a key: passes over the memory, memory in KiB, parallel lanes.
struct Cost {
    std::uint32_t passes = 0;
    std::uint32_t memory_kib = 0;
    std::uint32_t lanes = 0;
    bool operator==(const Cost&) const = default;
};

// What new codes use: about a quarter second on a phone's core, 64 MiB.
inline constexpr Cost COST{2, 64 * 1024, 1};

// Whether a code's stated cost may be paid: bounded, so a hostile code cannot make the game
// claim gigabytes or spin for minutes.
bool affordable(const Cost& c);

// The first form's key: K0 = salt + password, K(i) = SHA-256(K(i-1)), 10,000 times.
std::optional<Key> sha_key(const std::string& password, const unsigned char* salt);

// Argon2id of the password and salt. Keys are remembered for the last password and salt, so a
// device's own repeated uploads pay the cost once per run.
std::optional<Key> argon_key(const std::string& password, const unsigned char* salt,
                             const Cost& cost);

// A salt for new codes made with this password: the same one for the whole run, so the key
// above is derived once; every code still gets a fresh nonce.
std::optional<std::array<unsigned char, SALT>> salt_for(const std::string& password);

// AES-256-CBC without padding over whole blocks; false on any library failure.
bool aes_cbc(bool encrypt, const Key& key, const unsigned char* iv, const unsigned char* in,
             std::size_t n, unsigned char* out);

// AES-256-GCM: `out` gets the cipher text followed by the 16-byte tag.
bool gcm_seal(const Key& key, const unsigned char* nonce, std::string_view aad,
              std::string_view plain, std::string& out);
// Checks the tag and decrypts `sealed` (cipher text and tag); false when anything differs.
bool gcm_open(const Key& key, const unsigned char* nonce, std::string_view aad,
              std::string_view sealed, std::string& plain);

}  // namespace tevra::export_crypto
