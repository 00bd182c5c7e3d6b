// The exported save code: the save record, Zstandard-packed, AES-256-CBC encrypted under a key
// stretched from the password, and Base64 text behind the tag "TEVRA1:". Codes already in
// players' hands depend on this layout byte for byte.
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zstd.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <variant>

#include "core/tr.h"
#include "data/catalog.h"
#include "game/game.h"

namespace tevra {
namespace {

using json = nlohmann::json;

constexpr std::string_view CODE_TAG = "TEVRA1:";
constexpr std::string_view FILE_TAG = "TVSV";
constexpr std::string_view PLAIN_TAG = "TEVRA-SAVE";
constexpr std::size_t SALT = 16, IV = 16, BLOCK = 16;
constexpr std::size_t HEAD = FILE_TAG.size() + SALT + IV;  // 36
constexpr std::size_t PLAIN_HEAD = PLAIN_TAG.size() + 8;   // tag, raw size, packed size
constexpr std::uint32_t MAX_RAW = 50u << 20;
constexpr int KEY_ROUNDS = 10000;
// Saves are small and exported rarely; a middling level packs JSON well without a long pause.
constexpr int ZSTD_LEVEL = 6;

const char* BAD = N_("Contraseña incorrecta o partida dañada");
std::string bad() {
    return tr(BAD);
}

using Key = std::array<unsigned char, 32>;

// K0 = salt + password; K(i) = SHA-256(K(i-1)), ten thousand times. One digest context serves
// every round: the one-shot SHA256() looks the algorithm up and allocates on each call, which
// made the rounds several times slower. Empty when the library fails.
std::optional<Key> derive_key(const std::string& password, const unsigned char* salt) {
    using Md = std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)>;
    using Ctx = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
    const Md md(EVP_MD_fetch(nullptr, "SHA256", nullptr), &EVP_MD_free);
    const Ctx ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!md || !ctx) return std::nullopt;
    std::string k0(reinterpret_cast<const char*>(salt), SALT);
    k0 += password;
    Key key;
    const auto round = [&](const void* in, std::size_t n) {
        return EVP_DigestInit_ex2(ctx.get(), md.get(), nullptr) == 1 &&
               EVP_DigestUpdate(ctx.get(), in, n) == 1 &&
               EVP_DigestFinal_ex(ctx.get(), key.data(), nullptr) == 1;
    };
    bool ok = round(k0.data(), k0.size());
    OPENSSL_cleanse(k0.data(), k0.size());
    for (int i = 1; ok && i < KEY_ROUNDS; ++i) ok = round(key.data(), key.size());
    if (ok) return key;
    OPENSSL_cleanse(key.data(), key.size());
    return std::nullopt;
}

// AES-256-CBC without padding over whole blocks; false on any library failure.
bool aes_cbc(bool encrypt, const Key& key, const unsigned char* iv, const unsigned char* in,
             std::size_t n, unsigned char* out) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    if (!ctx) return false;
    int len = 0, tail = 0;
    return EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv,
                             encrypt ? 1 : 0) == 1 &&
           EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1 &&
           EVP_CipherUpdate(ctx.get(), out, &len, in, static_cast<int>(n)) == 1 &&
           EVP_CipherFinal_ex(ctx.get(), out + len, &tail) == 1 &&
           static_cast<std::size_t>(len + tail) == n;
}

void put_u32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

std::uint32_t get_u32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// One Zstandard frame carrying its content size and checksum, so damage is caught on unpacking.
std::optional<std::string> pack(const std::string& raw) {
    std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> cctx(ZSTD_createCCtx(), &ZSTD_freeCCtx);
    if (!cctx) return std::nullopt;
    ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_compressionLevel, ZSTD_LEVEL);
    ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_checksumFlag, 1);
    std::string out(ZSTD_compressBound(raw.size()), '\0');
    const std::size_t n =
        ZSTD_compress2(cctx.get(), out.data(), out.size(), raw.data(), raw.size());
    if (ZSTD_isError(n)) return std::nullopt;
    out.resize(n);
    return out;
}

std::string base64_encode(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return out;
}

// Strict standard Base64 with "=" fill; anything else decodes to no bytes at all.
std::string base64_decode(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0 || text.size() > (1u << 30)) return {};
    std::size_t fill = 0;
    while (fill < 2 && text[text.size() - 1 - fill] == '=') ++fill;
    for (std::size_t i = 0; i < text.size() - fill; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '/') return {};
    }
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0 || static_cast<std::size_t>(n) < fill) return {};
    out.resize(static_cast<std::size_t>(n) - fill);
    return out;
}

// The pasted code without surrounding white space, and without the line breaks and spaces that
// mail and chat programs put inside it.
std::string clean_code(const std::string& code) {
    std::string out;
    out.reserve(code.size());
    for (char c : code)
        if (!std::isspace(static_cast<unsigned char>(c))) out.push_back(c);
    return out;
}

// Unpacks the decrypted block into the save record, or gives the message that stops it.
std::variant<json, std::string> open_plain(const std::string& plain) {
    if (plain.compare(0, PLAIN_TAG.size(), PLAIN_TAG) != 0 || plain.size() < PLAIN_HEAD)
        return bad();
    const std::uint32_t raw_size = get_u32(plain, PLAIN_TAG.size());
    const std::uint32_t packed_size = get_u32(plain, PLAIN_TAG.size() + 4);
    // The size is checked before anything is allocated for it.
    if (raw_size == 0 || raw_size > MAX_RAW || packed_size == 0 ||
        PLAIN_HEAD + std::uint64_t{packed_size} > plain.size())
        return bad();
    std::string raw(raw_size, '\0');
    const std::size_t n =
        ZSTD_decompress(raw.data(), raw.size(), plain.data() + PLAIN_HEAD, packed_size);
    if (ZSTD_isError(n) || n != raw_size) return bad();
    json d = json::parse(raw, nullptr, false);
    if (d.is_discarded() || !d.is_object()) return bad();
    const auto it = d.find("buildings");
    if (it == d.end() || !it->is_array()) return bad();
    // A save whose buildings are all unknown to this catalogue would leave a city without
    // even its town hall: it is as empty as one without buildings.
    bool any = false;
    for (const json& b : *it) {
        if (b.is_object() && b.contains("id") && b["id"].is_string() &&
            catalog::exists(b["id"].get_ref<const std::string&>())) {
            any = true;
            break;
        }
    }
    if (!any) return std::string(tr("La partida importada está vacía"));
    return d;
}

}  // namespace

std::string Game::export_save(const std::string& password) const {
    try {
        const std::string raw = save_data().dump(-1, ' ', false, json::error_handler_t::replace);
        const auto packed = pack(raw);
        if (!packed || raw.size() > MAX_RAW) return {};
        std::string plain(PLAIN_TAG);
        put_u32(plain, static_cast<std::uint32_t>(raw.size()));
        put_u32(plain, static_cast<std::uint32_t>(packed->size()));
        plain += *packed;
        plain.resize((plain.size() + BLOCK - 1) / BLOCK * BLOCK, '\0');

        std::string out(HEAD + plain.size(), '\0');
        auto* bytes = reinterpret_cast<unsigned char*>(out.data());
        std::memcpy(bytes, FILE_TAG.data(), FILE_TAG.size());
        unsigned char* salt = bytes + FILE_TAG.size();
        unsigned char* iv = salt + SALT;
        if (RAND_bytes(salt, SALT + IV) != 1) return {};
        std::optional<Key> key = derive_key(password, salt);
        if (!key) return {};
        const bool ok =
            aes_cbc(true, *key, iv, reinterpret_cast<const unsigned char*>(plain.data()),
                    plain.size(), bytes + HEAD);
        OPENSSL_cleanse(key->data(), key->size());
        return ok ? out : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

std::string Game::export_code(const std::string& password) const {
    const std::string bytes = export_save(password);
    if (bytes.empty()) return {};
    return std::string(CODE_TAG) + base64_encode(bytes);
}

std::string Game::import_code(const std::string& code, const std::string& password) {
    const std::string text = clean_code(code);
    if (text.compare(0, CODE_TAG.size(), CODE_TAG) != 0)
        return tr("Eso no es un código de partida de Tevra");
    return import_save(base64_decode(std::string_view(text).substr(CODE_TAG.size())), password);
}

std::string Game::import_save(const std::string& bytes, const std::string& password) {
    if (bytes.size() < HEAD + BLOCK) return tr("No hay ninguna partida que importar");
    if (bytes.compare(0, FILE_TAG.size(), FILE_TAG) != 0 || (bytes.size() - HEAD) % BLOCK != 0)
        return bad();
    json d;
    try {
        const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
        std::optional<Key> key = derive_key(password, in + FILE_TAG.size());
        if (!key) return bad();
        std::string plain(bytes.size() - HEAD, '\0');
        const bool ok = aes_cbc(false, *key, in + FILE_TAG.size() + SALT, in + HEAD, plain.size(),
                                reinterpret_cast<unsigned char*>(plain.data()));
        OPENSSL_cleanse(key->data(), key->size());
        if (!ok) return bad();
        auto opened = open_plain(plain);
        if (auto* msg = std::get_if<std::string>(&opened)) return *msg;
        d = std::move(std::get<json>(opened));
    } catch (const std::exception&) {
        return bad();  // out of memory for the stated size, or a library failure
    }
    load_data(d);
    if (director) {
        try {
            director->from_dict(director_data);
        } catch (...) {
            // The city is in; a director that cannot read its record starts afresh.
            director->reset();
        }
    }
    save_game();
    return "";
}

}  // namespace tevra
