#pragma once
// An independent writer and reader of the export-code format, written from its description and
// not from the game's code: the export tests check the game against it, and the save-text
// fuzzer wraps its inputs in real codes with it.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace tevra::testing {

// The key from a password and a salt: 10000 rounds of SHA-256.
std::string key_of(const std::string& password, const std::string& salt);
// AES-256-CBC without fill, encrypting or decrypting.
std::string aes(bool enc, const std::string& key, const std::string& iv, const std::string& in);
std::string b64(const std::string& bytes);
std::string unb64(const std::string& text);
std::string u32(std::uint32_t v);  // little-endian
std::uint32_t u32_at(const std::string& s, std::size_t at);
std::string zstd(const std::string& raw);
// A code around any packed bytes, with sizes that may lie (fixed salt and IV).
std::string seal(const std::string& packed, std::uint32_t raw_size, const std::string& pw);
// A code of any save record.
std::string code_of(const nlohmann::json& save, const std::string& pw = "1234");
// The decrypted plain block of a code.
std::string open_code(const std::string& code, const std::string& pw);

// The current form: an Argon2id key and AES-256-GCM over the head as well.
struct Cost {
    std::uint32_t passes, memory_kib, lanes;
};
std::string argon_key_of(const std::string& password, const std::string& salt, const Cost& c);
// A "TEVRA2:" code around any packed bytes, with the stated cost (fixed salt and nonce).
std::string seal2(const std::string& packed, std::uint32_t raw_size, const std::string& pw,
                  const Cost& c);
// The plain block of a "TEVRA2:" code; empty when its tag does not check.
std::string open_code2(const std::string& code, const std::string& pw);

}  // namespace tevra::testing
