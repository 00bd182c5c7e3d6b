#include "core/random.h"

#include <algorithm>

namespace tevra {

Random Random::from_entropy() {
    std::random_device rd;
    const std::uint64_t s = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    return Random(s);
}

double Random::uniform(double a, double b) {
    if (b < a) std::swap(a, b);
    return a + (b - a) * std::generate_canonical<double, 53>(gen_);
}

double Random::unit() {
    return std::generate_canonical<double, 53>(gen_);
}

long long Random::range(long long a, long long b) {
    if (b < a) std::swap(a, b);
    return std::uniform_int_distribution<long long>(a, b)(gen_);
}

}  // namespace tevra
