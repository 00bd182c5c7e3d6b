/*
 * Hashes and verifies PINs with the Argon2 library, and keeps a decoy hash made at construction
 * for waste() to verify against.
 */
#include "pin_hash.h"

#include <argon2.h>

#include <stdexcept>

#include "secrets.h"

namespace tevra::server {

namespace {
constexpr std::uint32_t SALT_BYTES = 16;
constexpr std::uint32_t HASH_BYTES = 32;
}  // namespace

PinHasher::PinHasher(PinCost cost) : cost_(cost) {
    // Needs cost_ already set, so the decoy costs as much as any new hash.
    decoy_ = hash(random_hex(8));
}

std::string PinHasher::hash(std::string_view pin) const {
    const std::string salt = random_bytes(SALT_BYTES);
    std::string out(argon2_encodedlen(cost_.passes, cost_.memory_kib, cost_.lanes, SALT_BYTES,
                                      HASH_BYTES, Argon2_id),
                    '\0');
    const int rc =
        argon2id_hash_encoded(cost_.passes, cost_.memory_kib, cost_.lanes, pin.data(), pin.size(),
                              salt.data(), salt.size(), HASH_BYTES, out.data(), out.size());
    if (rc != ARGON2_OK) throw std::runtime_error(argon2_error_message(rc));
    // The buffer includes room for the library's terminating NUL, which must not stay in the
    // stored string.
    out.resize(out.find('\0'));
    return out;
}

bool PinHasher::verify(const std::string& encoded, std::string_view pin) const {
    // Cost and salt are read from `encoded`; a malformed hash gives false, like a wrong PIN.
    return argon2id_verify(encoded.c_str(), pin.data(), pin.size()) == ARGON2_OK;
}

void PinHasher::waste(std::string_view pin) const {
    verify(decoy_, pin);
}

}  // namespace tevra::server
