/*
 * Turns passwords into 32-byte keys and encrypts or decrypts buffers with them through OpenSSL.
 * Argon2id keys stay in a two-slot store shared by argon_key and salt_for under one mutex.
 * salt_for hands back the salt of a stored key, so a following argon_key call with the same
 * password and COST finds its key instead of deriving it. The cipher functions share no state, as
 * each call makes its own context.
 */
#include "game/export_crypto.h"

#include <argon2.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <mutex>

namespace tevra::export_crypto {
namespace {

constexpr int SHA_ROUNDS = 10000;
constexpr std::uint32_t MAX_PASSES = 8;
constexpr std::uint32_t MAX_MEMORY_KIB = 256 * 1024;
constexpr std::uint32_t MAX_LANES = 8;

// Keys already derived in this run: the device's own (for its uploads) and the last one opened.
struct Remembered {
    std::string password;
    std::array<unsigned char, SALT> salt{};
    Cost cost;
    Key key{};
    bool used = false;
};

// forget and remember take no lock themselves, so their caller must hold the mutex.
struct Memory {
    std::mutex mutex;
    std::array<Remembered, 2> slots;  // [0] most recent
};

Memory& memory() {
    static Memory m;
    return m;
}

// Wipes first, because plain assignment need not overwrite the old bytes. The reset clears used,
// so lookups skip the slot.
void forget(Remembered& r) {
    OPENSSL_cleanse(r.password.data(), r.password.size());
    OPENSSL_cleanse(r.key.data(), r.key.size());
    r = Remembered{};
}

void remember(Memory& m, const std::string& password, const unsigned char* salt, const Cost& c,
              const Key& key) {
    // From slots [A, B], B is wiped, the swap gives [empty, A], and the new entry C makes it [C,
    // A].
    forget(m.slots[1]);
    std::swap(m.slots[0], m.slots[1]);
    Remembered& r = m.slots[0];
    r.password = password;
    std::copy(salt, salt + SALT, r.salt.begin());
    r.cost = c;
    r.key = key;
    r.used = true;
}

std::optional<Key> derive(const std::string& password, const unsigned char* salt, const Cost& c) {
    Key key;
    const int rc = argon2id_hash_raw(c.passes, c.memory_kib, c.lanes, password.data(),
                                     password.size(), salt, SALT, key.data(), key.size());
    if (rc == ARGON2_OK) return key;
    OPENSSL_cleanse(key.data(), key.size());
    return std::nullopt;
}

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherCtx cipher_ctx() {
    return CipherCtx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

}  // namespace

// Argon2 needs at least 8 KiB per lane: 8 for one lane, 64 for eight. Bounding lanes first keeps
// the product from overflowing. A default Cost, all zeros, is refused.
bool affordable(const Cost& c) {
    return c.lanes >= 1 && c.lanes <= MAX_LANES && c.passes >= 1 && c.passes <= MAX_PASSES &&
           c.memory_kib >= 8 * c.lanes && c.memory_kib <= MAX_MEMORY_KIB;
}

// One digest context serves every round: the one-shot SHA256() looks the algorithm up and
// allocates on each call, which made the rounds several times slower.
std::optional<Key> sha_key(const std::string& password, const unsigned char* salt) {
    using Md = std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)>;
    using Ctx = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
    const Md md(EVP_MD_fetch(nullptr, "SHA256", nullptr), &EVP_MD_free);
    const Ctx ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!md || !ctx) return std::nullopt;
    std::string k0(reinterpret_cast<const char*>(salt), SALT);
    k0 += password;
    Key key;
    // key can be both input and output, because the update takes the input in before the final
    // step writes the digest.
    const auto round = [&](const void* in, std::size_t n) {
        return EVP_DigestInit_ex2(ctx.get(), md.get(), nullptr) == 1 &&
               EVP_DigestUpdate(ctx.get(), in, n) == 1 &&
               EVP_DigestFinal_ex(ctx.get(), key.data(), nullptr) == 1;
    };
    bool ok = round(k0.data(), k0.size());
    OPENSSL_cleanse(k0.data(), k0.size());
    // The round over salt and password was the first, so counting from 1 adds 9,999 more.
    for (int i = 1; ok && i < SHA_ROUNDS; ++i) ok = round(key.data(), key.size());
    if (ok) return key;
    OPENSSL_cleanse(key.data(), key.size());
    return std::nullopt;
}

std::optional<Key> argon_key(const std::string& password, const unsigned char* salt,
                             const Cost& cost) {
    if (!affordable(cost)) return std::nullopt;
    Memory& m = memory();
    {
        std::lock_guard lock(m.mutex);
        for (std::size_t i = 0; i < m.slots.size(); ++i) {
            const Remembered& r = m.slots[i];
            if (r.used && r.cost == cost && r.password == password &&
                std::equal(r.salt.begin(), r.salt.end(), salt)) {
                // Copied before the swap: r refers to the slot, not the entry, so afterwards it
                // could name the other key.
                const Key key = r.key;
                if (i != 0) std::swap(m.slots[0], m.slots[i]);
                return key;
            }
        }
    }
    // Runs without the lock, so a slow derivation does not hold up other threads' lookups.
    std::optional<Key> key = derive(password, salt, cost);
    if (key) {
        std::lock_guard lock(m.mutex);
        remember(m, password, salt, cost, *key);
    }
    return key;
}

std::optional<std::array<unsigned char, SALT>> salt_for(const std::string& password) {
    Memory& m = memory();
    {
        std::lock_guard lock(m.mutex);
        // Only keys made at COST count, so a salt from a code with another cost is not reused. A
        // fresh salt is not stored here; it enters the store once argon_key succeeds with it.
        for (const Remembered& r : m.slots)
            if (r.used && r.cost == COST && r.password == password) return r.salt;
    }
    std::array<unsigned char, SALT> salt;
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) return std::nullopt;
    return salt;
}

// out needs room for n bytes. With padding off, 32 bytes pass through whole, while 20 leave 4 over
// and the final step fails. CBC carries no tag, so true does not prove the key was right.
bool aes_cbc(bool encrypt, const Key& key, const unsigned char* iv, const unsigned char* in,
             std::size_t n, unsigned char* out) {
    const CipherCtx ctx = cipher_ctx();
    if (!ctx) return false;
    int len = 0, tail = 0;
    return EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv,
                             encrypt ? 1 : 0) == 1 &&
           EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1 &&
           EVP_CipherUpdate(ctx.get(), out, &len, in, static_cast<int>(n)) == 1 &&
           EVP_CipherFinal_ex(ctx.get(), out + len, &tail) == 1 &&
           static_cast<std::size_t>(len + tail) == n;
}

bool gcm_seal(const Key& key, const unsigned char* nonce, std::string_view aad,
              std::string_view plain, std::string& out) {
    const CipherCtx ctx = cipher_ctx();
    if (!ctx) return false;
    out.assign(plain.size() + TAG, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int len = 0, tail = 0;
    // The cipher is chosen first because the nonce length is set on it. The update with a null
    // output feeds aad, which is authenticated but not written. The tag exists only after the
    // final step: 100 bytes of plain text give 116, with the tag at offset 100.
    const bool ok =
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NONCE, nullptr) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &len,
                          reinterpret_cast<const unsigned char*>(aad.data()),
                          static_cast<int>(aad.size())) == 1 &&
        EVP_EncryptUpdate(ctx.get(), o, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), o + len, &tail) == 1 &&
        static_cast<std::size_t>(len + tail) == plain.size() &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TAG, o + plain.size()) == 1;
    if (!ok) out.clear();
    return ok;
}

bool gcm_open(const Key& key, const unsigned char* nonce, std::string_view aad,
              std::string_view sealed, std::string& plain) {
    // Keeps the subtraction below from wrapping. Exactly 16 bytes passes as an empty text whose
    // tag is still checked.
    if (sealed.size() < TAG) return false;
    const CipherCtx ctx = cipher_ctx();
    if (!ctx) return false;
    const std::size_t n = sealed.size() - TAG;
    plain.assign(n, '\0');
    auto* p = reinterpret_cast<unsigned char*>(plain.data());
    const auto* in = reinterpret_cast<const unsigned char*>(sealed.data());
    unsigned char tag[TAG];
    std::copy(in + n, in + n + TAG, tag);
    int len = 0, tail = 0;
    const bool ok =
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NONCE, nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &len,
                          reinterpret_cast<const unsigned char*>(aad.data()),
                          static_cast<int>(aad.size())) == 1 &&
        EVP_DecryptUpdate(ctx.get(), p, &len, in, static_cast<int>(n)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TAG, tag) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), p + len, &tail) == 1;
    // The tag is compared only in the final step, after the update has written decrypted bytes to
    // plain, so a mismatch must wipe them.
    if (!ok) {
        OPENSSL_cleanse(plain.data(), plain.size());
        plain.clear();
    }
    return ok;
}

}  // namespace tevra::export_crypto
