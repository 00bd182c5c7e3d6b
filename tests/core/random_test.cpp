/*
 * Checks that equal seeds give equal number sequences and how a weighted choice treats entries of
 * weight zero.
 */
#include "core/random.h"

#include <gtest/gtest.h>

using tevra::Random;

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.uniform(0, 10), b.uniform(0, 10));
}

TEST(Random, WeightedChoiceEdgeRules) {
    Random r(1);
    // With a total weight of zero the choice falls on the first entry.
    const std::vector<std::pair<std::string, double>> zero = {{"a", 0}, {"b", 0}};
    EXPECT_EQ(r.weighted(zero), "a");
    const std::vector<std::pair<std::string, double>> only_b = {{"a", 0}, {"b", 1}, {"c", 0}};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(r.weighted(only_b), "b");
}
