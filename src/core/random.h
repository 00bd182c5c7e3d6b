#pragma once
// One seeded random source per owner (Game, Director, ...), so seeded runs replay exactly.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tevra {

class Random {
  public:
    explicit Random(std::uint64_t seed) : gen_(seed) {}
    // Seeded from the operating system's entropy.
    static Random from_entropy();

    void seed(std::uint64_t s) { gen_.seed(s); }
    // Uniform real in [a, b].
    double uniform(double a, double b);
    // Uniform real in [0, 1).
    double unit();
    // Uniform whole number in [a, b], both included.
    long long range(long long a, long long b);
    // True with probability p.
    bool chance(double p) { return unit() < p; }

    // Weighted choice: draw r in [0, total], walk in order subtracting each weight and take the
    // first key where r <= 0; all-zero weights take the first key, leftover r the last.
    template <typename K>
    K weighted(const std::vector<std::pair<K, double>>& table) {
        double total = 0.0;
        for (const auto& kv : table) total += kv.second;
        if (table.empty()) return K{};
        if (total <= 0.0) return table.front().first;
        double r = uniform(0.0, total);
        for (const auto& kv : table) {
            r -= kv.second;
            if (r <= 0.0) return kv.first;
        }
        return table.back().first;
    }

    template <typename T>
    void shuffle(std::vector<T>& v) {
        std::shuffle(v.begin(), v.end(), gen_);
    }

    std::mt19937_64& engine() { return gen_; }

  private:
    std::mt19937_64 gen_;
};

}  // namespace tevra
