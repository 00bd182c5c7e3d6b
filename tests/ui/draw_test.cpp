/*
 * Checks triangulate() by area: it returns three indices per triangle, and those triangles must
 * add up to the outline's own area, so surplus or missing cover shows as a difference.
 */
#include "ui/draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tevra::ui::draw {
namespace {

float area(ImVec2 a, ImVec2 b, ImVec2 c) {
    return 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

float polygon_area(const std::vector<ImVec2>& p) {
    float s = 0.0f;
    // j trails i by one and starts at the last point, which closes the outline; with no points the
    // loop never runs, so the wrapped j is not used.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        s += p[j].x * p[i].y - p[i].x * p[j].y;
    return 0.5f * std::fabs(s);
}

std::vector<ImVec2> star(bool clockwise) {
    std::vector<ImVec2> p;
    for (int i = 0; i < 10; ++i) {
        // Steps of 36 degrees with the radius alternating between 45 and 19 give five tips; the
        // sign of the angle reverses the winding.
        const float a = (clockwise ? 1.0f : -1.0f) * i * 3.14159265f / 5.0f, r = i % 2 ? 19 : 45;
        p.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return p;
}

// Concave outlines (the lightning bolt, a star, an L) are covered exactly once.
TEST(Triangulate, CoversConcaveOutlinesExactly) {
    const std::vector<std::vector<ImVec2>> shapes = {
        {{12, -46}, {-22, 5}, {0, 5}, {-12, 46}, {22, -8}, {0, -8}},
        star(true),
        star(false),
        {{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 40}, {0, 40}},
        {{0, 0}, {10, 0}, {5, 8}},
    };
    for (const auto& p : shapes) {
        const std::vector<int> tri = triangulate(p);
        // A simple outline of n points splits into n - 2 triangles: the six-point bolt gives 12
        // indices.
        ASSERT_EQ(tri.size(), (p.size() - 2) * 3);
        float sum = 0.0f;
        for (size_t i = 0; i < tri.size(); i += 3)
            sum += area(p[tri[i]], p[tri[i + 1]], p[tri[i + 2]]);
        EXPECT_NEAR(sum, polygon_area(p), 1e-2f);
    }
}

TEST(Triangulate, DegenerateInputGivesNothing) {
    EXPECT_TRUE(triangulate(std::vector<ImVec2>{{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(triangulate(std::vector<ImVec2>{}).empty());
}

}  // namespace
}  // namespace tevra::ui::draw
