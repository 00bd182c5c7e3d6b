#pragma once
// PIN hashing with Argon2id. A 4-digit PIN has only 10,000 values, so the hash is slow and
// salted; the cost is stored in each encoded hash, so raising it later keeps old hashes valid.
#include <cstdint>
#include <string>
#include <string_view>

namespace tevra::server {

struct PinCost {
    std::uint32_t passes = 2;
    std::uint32_t memory_kib = 19 * 1024;
    std::uint32_t lanes = 1;
};

class PinHasher {
  public:
    explicit PinHasher(PinCost cost = {});
    // The encoded Argon2id hash ("$argon2id$v=19$..."); throws std::runtime_error on failure.
    std::string hash(std::string_view pin) const;
    bool verify(const std::string& encoded, std::string_view pin) const;
    // Spends the time of one verification, so an unknown id answers as slowly as a wrong PIN.
    void waste(std::string_view pin) const;

  private:
    PinCost cost_;
    std::string decoy_;
};

}  // namespace tevra::server
