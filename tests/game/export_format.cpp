/*
 * Builds and opens both forms of export code for the tests. Save text is compressed with zstd, put
 * behind a small header of mark and sizes, encrypted, and written as base64 after a
 * seven-character prefix; the open functions go back only as far as the plain block and leave
 * unpacking to the caller. The first form pairs an iterated SHA-256 key with AES-CBC, the second
 * Argon2id with AES-GCM. Apart from a key cache in seal, no state is kept between calls.
 */
#include "export_format.h"

#include <argon2.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <zstd.h>

#include <map>

namespace tevra::testing {

std::string key_of(const std::string& password, const std::string& salt) {
    std::string k = salt + password;
    unsigned char d[32];
    SHA256(reinterpret_cast<const unsigned char*>(k.data()), k.size(), d);
    // The hash of salt and password above counts as round one, so the loop starts at 1 and runs
    // 9999 more.
    for (int i = 1; i < 10000; ++i) SHA256(d, 32, d);
    return std::string(reinterpret_cast<char*>(d), 32);
}

std::string aes(bool enc, const std::string& key, const std::string& iv, const std::string& in) {
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    // Without padding the output is exactly as long as the input, which therefore has to be a
    // whole number of 16-byte blocks.
    std::string out(in.size(), '\0');
    int n = 0, t = 0;
    EVP_CipherInit_ex(c, EVP_aes_256_cbc(), nullptr,
                      reinterpret_cast<const unsigned char*>(key.data()),
                      reinterpret_cast<const unsigned char*>(iv.data()), enc ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(c, 0);
    EVP_CipherUpdate(c, reinterpret_cast<unsigned char*>(out.data()), &n,
                     reinterpret_cast<const unsigned char*>(in.data()),
                     static_cast<int>(in.size()));
    EVP_CipherFinal_ex(c, reinterpret_cast<unsigned char*>(out.data()) + n, &t);
    EVP_CIPHER_CTX_free(c);
    return out;
}

std::string b64(const std::string& bytes) {
    // EVP_EncodeBlock ends its text with a NUL, hence the extra byte; its return value leaves the
    // NUL out, so the resize drops it. Four bytes need 9 here and give 8 characters.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    out.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                               reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size())));
    return out;
}

std::string unb64(const std::string& text) {
    std::string out(text.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    // EVP_DecodeBlock counts the zero bytes that stand for the padding, so they are taken off
    // here: "QQ==" yields 3, less 2, leaves 1. The text has to be well-formed base64.
    out.resize(n - (text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0));
    return out;
}

std::string u32(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
    return s;
}

std::uint32_t u32_at(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

std::string zstd(const std::string& raw) {
    std::string out(ZSTD_compressBound(raw.size()), '\0');
    out.resize(ZSTD_compress(out.data(), out.size(), raw.data(), raw.size(), 3));
    return out;
}

std::string seal(const std::string& packed, std::uint32_t raw_size, const std::string& pw) {
    std::string plain =
        "TEVRA-SAVE" + u32(raw_size) + u32(static_cast<std::uint32_t>(packed.size())) + packed;
    // Fill up to the next whole block, since aes adds none. The header takes 18 bytes, so 14
    // packed bytes make 32 and need no fill, while 15 make 33 and grow to 48.
    plain.resize((plain.size() + 15) / 16 * 16, '\0');
    const std::string salt(16, 's'), iv(16, 'v');
    // The salt is fixed, so the key is made once per password (the fuzzers seal every input).
    static std::map<std::string, std::string> keys;
    auto it = keys.find(pw);
    if (it == keys.end()) it = keys.emplace(pw, key_of(pw, salt)).first;
    // Mark at 0, salt at 4, IV at 20, cipher text from 36; open_code cuts at the same offsets.
    return "TEVRA1:" + b64("TVSV" + salt + iv + aes(true, it->second, iv, plain));
}

std::string code_of(const nlohmann::json& save, const std::string& pw) {
    const std::string raw = save.dump();
    return seal(zstd(raw), static_cast<std::uint32_t>(raw.size()), pw);
}

std::string open_code(const std::string& code, const std::string& pw) {
    const std::string bytes = unb64(code.substr(7));
    return aes(false, key_of(pw, bytes.substr(4, 16)), bytes.substr(20, 16), bytes.substr(36));
}

std::string argon_key_of(const std::string& password, const std::string& salt, const Cost& c) {
    std::string key(32, '\0');
    argon2id_hash_raw(c.passes, c.memory_kib, c.lanes, password.data(), password.size(),
                      salt.data(), salt.size(), key.data(), key.size());
    return key;
}

namespace {

// AES-256-GCM of `in` with the head as extra authenticated data; the result ends with the tag.
// Decrypting gives "" when the tag does not check.
std::string gcm(bool enc, const std::string& key, const std::string& head, const std::string& in) {
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    // The nonce stands in the head after the mark (4), the three costs (12) and the salt (16).
    const auto* nonce = reinterpret_cast<const unsigned char*>(head.data() + 32);
    // When decrypting, the last 16 bytes are the tag, so the input must be at least that long.
    const std::size_t n = enc ? in.size() : in.size() - 16;
    std::string out(n + (enc ? 16 : 0), '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int len = 0;
    EVP_CipherInit_ex(c, EVP_aes_256_gcm(), nullptr, nullptr, nullptr, enc ? 1 : 0);
    EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_IVLEN, 12, nullptr);
    EVP_CipherInit_ex(c, nullptr, nullptr, k, nonce, enc ? 1 : 0);
    // A null output marks these bytes as authenticated only; they have to go in before the text.
    EVP_CipherUpdate(c, nullptr, &len, reinterpret_cast<const unsigned char*>(head.data()),
                     static_cast<int>(head.size()));
    EVP_CipherUpdate(c, o, &len, reinterpret_cast<const unsigned char*>(in.data()),
                     static_cast<int>(n));
    bool ok = true;
    if (!enc) {
        std::string tag = in.substr(n);
        EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_TAG, 16, tag.data());
    }
    // Final makes the tag when encrypting, so it can be read only afterwards; when decrypting it
    // compares the tag set above.
    ok = EVP_CipherFinal_ex(c, o + len, &len) == 1;
    if (enc) EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_GET_TAG, 16, o + n);
    EVP_CIPHER_CTX_free(c);
    // The empty result is no ambiguity for the callers here, as a plain block has at least its 18
    // header bytes.
    return ok ? out : std::string();
}

}  // namespace

std::string seal2(const std::string& packed, std::uint32_t raw_size, const std::string& pw,
                  const Cost& c) {
    const std::string plain =
        "TEVRA-SAVE" + u32(raw_size) + u32(static_cast<std::uint32_t>(packed.size())) + packed;
    const std::string salt(16, 's'), nonce(12, 'n');
    const std::string head =
        "TVS2" + u32(c.passes) + u32(c.memory_kib) + u32(c.lanes) + salt + nonce;
    return "TEVRA2:" + b64(head + gcm(true, argon_key_of(pw, salt, c), head, plain));
}

std::string open_code2(const std::string& code, const std::string& pw) {
    const std::string bytes = unb64(code.substr(7));
    // The cost is read from the code itself, so the caller does not have to know it.
    const Cost c{u32_at(bytes, 4), u32_at(bytes, 8), u32_at(bytes, 12)};
    const std::string head = bytes.substr(0, 44);
    return gcm(false, argon_key_of(pw, bytes.substr(16, 16), c), head, bytes.substr(44));
}

}  // namespace tevra::testing
