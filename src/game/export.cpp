// The exported save code: the save record, Zstandard-packed, sealed under a key made from the
// password, and Base64 text behind a tag. New codes are "TEVRA2:" (Argon2id, AES-256-GCM);
// "TEVRA1:" codes (SHA-256 rounds, AES-256-CBC) still import, byte for byte as they were made.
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
#include "game/export_crypto.h"
#include "game/game.h"

namespace tevra {
namespace {

using json = nlohmann::json;

namespace xc = export_crypto;

// First form: "TVSV", salt, IV, AES-256-CBC of the zero-filled plain block.
constexpr std::string_view CODE_TAG_V1 = "TEVRA1:";
constexpr std::string_view FILE_TAG_V1 = "TVSV";
constexpr std::size_t IV = 16, BLOCK = 16;
constexpr std::size_t HEAD_V1 = FILE_TAG_V1.size() + xc::SALT + IV;  // 36
// Current form: "TVS2", Argon2id passes, memory and lanes, salt, nonce, AES-256-GCM of the
// plain block (the whole head is authenticated too), tag.
constexpr std::string_view CODE_TAG = "TEVRA2:";
constexpr std::string_view FILE_TAG = "TVS2";
constexpr std::size_t COST_AT = FILE_TAG.size();
constexpr std::size_t SALT_AT = COST_AT + 12;
constexpr std::size_t NONCE_AT = SALT_AT + xc::SALT;
constexpr std::size_t HEAD = NONCE_AT + xc::NONCE;  // 44
static_assert(CODE_TAG.size() == CODE_TAG_V1.size());
constexpr std::string_view PLAIN_TAG = "TEVRA-SAVE";
constexpr std::size_t PLAIN_HEAD = PLAIN_TAG.size() + 8;  // tag, raw size, packed size
constexpr std::uint32_t MAX_RAW = 50u << 20;
// Saves are small and exported rarely; a middling level packs JSON well without a long pause.
constexpr int ZSTD_LEVEL = 6;

// A wrong password and a damaged code give the same answer.
constexpr Refusal BAD{Reason::BadCode};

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
std::variant<json, Refusal> open_plain(const std::string& plain) {
    if (plain.compare(0, PLAIN_TAG.size(), PLAIN_TAG) != 0 || plain.size() < PLAIN_HEAD) return BAD;
    const std::uint32_t raw_size = get_u32(plain, PLAIN_TAG.size());
    const std::uint32_t packed_size = get_u32(plain, PLAIN_TAG.size() + 4);
    // The size is checked before anything is allocated for it.
    if (raw_size == 0 || raw_size > MAX_RAW || packed_size == 0 ||
        PLAIN_HEAD + std::uint64_t{packed_size} > plain.size())
        return BAD;
    std::string raw(raw_size, '\0');
    const std::size_t n =
        ZSTD_decompress(raw.data(), raw.size(), plain.data() + PLAIN_HEAD, packed_size);
    if (ZSTD_isError(n) || n != raw_size) return BAD;
    json d = read_save_text(raw);
    if (d.is_discarded() || !d.is_object()) return BAD;
    const auto it = d.find("buildings");
    if (it == d.end() || !it->is_array()) return BAD;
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
    if (!any) return Refusal{Reason::EmptySave};
    return d;
}

// The plain block of a first-form code; empty when the library fails.
std::optional<std::string> open_v1(const std::string& bytes, const std::string& password) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    std::optional<xc::Key> key = xc::sha_key(password, in + FILE_TAG_V1.size());
    if (!key) return std::nullopt;
    std::string plain(bytes.size() - HEAD_V1, '\0');
    const bool ok = xc::aes_cbc(false, *key, in + FILE_TAG_V1.size() + xc::SALT, in + HEAD_V1,
                                plain.size(), reinterpret_cast<unsigned char*>(plain.data()));
    OPENSSL_cleanse(key->data(), key->size());
    if (!ok) return std::nullopt;
    return plain;
}

// The plain block of a current code; empty for a wrong key, a changed byte or a cost the
// game will not pay.
std::optional<std::string> open_v2(const std::string& bytes, const std::string& password) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const xc::Cost cost{get_u32(bytes, COST_AT), get_u32(bytes, COST_AT + 4),
                        get_u32(bytes, COST_AT + 8)};
    std::optional<xc::Key> key = xc::argon_key(password, in + SALT_AT, cost);
    if (!key) return std::nullopt;
    std::string plain;
    const bool ok = xc::gcm_open(*key, in + NONCE_AT, std::string_view(bytes).substr(0, HEAD),
                                 std::string_view(bytes).substr(HEAD), plain);
    OPENSSL_cleanse(key->data(), key->size());
    if (!ok) return std::nullopt;
    return plain;
}

// The save record inside a code's bytes, or the message that stops it.
std::variant<json, Refusal> open_bytes(const std::string& bytes, const std::string& password) {
    const bool v2 = bytes.compare(0, FILE_TAG.size(), FILE_TAG) == 0;
    if (bytes.size() < HEAD_V1 + BLOCK || (v2 && bytes.size() < HEAD + xc::TAG))
        return Refusal{Reason::NoSave};
    std::optional<std::string> plain;
    if (v2) {
        plain = open_v2(bytes, password);
    } else if (bytes.compare(0, FILE_TAG_V1.size(), FILE_TAG_V1) == 0 &&
               (bytes.size() - HEAD_V1) % BLOCK == 0) {
        plain = open_v1(bytes, password);
    }
    if (!plain) return BAD;
    return open_plain(*plain);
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

        const auto salt = xc::salt_for(password);
        if (!salt) return {};
        std::string head(FILE_TAG);
        put_u32(head, xc::COST.passes);
        put_u32(head, xc::COST.memory_kib);
        put_u32(head, xc::COST.lanes);
        head.append(reinterpret_cast<const char*>(salt->data()), salt->size());
        head.resize(HEAD, '\0');
        auto* nonce = reinterpret_cast<unsigned char*>(head.data() + NONCE_AT);
        if (RAND_bytes(nonce, static_cast<int>(xc::NONCE)) != 1) return {};
        std::optional<xc::Key> key = xc::argon_key(password, salt->data(), xc::COST);
        if (!key) return {};
        std::string sealed;
        const bool ok = xc::gcm_seal(*key, nonce, head, plain, sealed);
        OPENSSL_cleanse(key->data(), key->size());
        OPENSSL_cleanse(plain.data(), plain.size());
        return ok ? head + sealed : std::string();
    } catch (const std::exception& e) {
        log(strf(N_("Código de partida: no se pudo exportar: %s"), std::string(e.what())));
        return {};
    }
}

std::string Game::export_code(const std::string& password) const {
    const std::string bytes = export_save(password);
    if (bytes.empty()) return {};
    return std::string(CODE_TAG) + base64_encode(bytes);
}

Refusal Game::import_code(const std::string& code, const std::string& password) {
    const std::string text = clean_code(code);
    std::string_view file_tag;
    if (text.starts_with(CODE_TAG))
        file_tag = FILE_TAG;
    else if (text.starts_with(CODE_TAG_V1))
        file_tag = FILE_TAG_V1;
    else
        return {Reason::NotACode};
    const std::string bytes = base64_decode(std::string_view(text).substr(CODE_TAG.size()));
    // Each tag carries only its own form.
    if (bytes.size() >= HEAD_V1 + BLOCK && bytes.compare(0, file_tag.size(), file_tag) != 0)
        return BAD;
    return import_save(bytes, password);
}

Refusal Game::import_save(const std::string& bytes, const std::string& password) {
    json d;
    try {
        auto opened = open_bytes(bytes, password);
        if (const auto* why = std::get_if<Refusal>(&opened)) return *why;
        d = std::move(std::get<json>(opened));
    } catch (const std::exception& e) {
        // Out of memory for the stated size, or a library failure.
        log(strf(N_("Código de partida: no se pudo importar: %s"), std::string(e.what())));
        return BAD;
    }
    load_data(d);
    if (director) {
        try {
            director->from_dict(_director_data);
        } catch (const std::exception& e) {
            // The city is in; a director that cannot read its record starts afresh.
            log(strf(N_("Director: no se pudo leer su estado: %s"), std::string(e.what())));
            director->reset();
        }
    }
    save_game();
    return {};
}

}  // namespace tevra
