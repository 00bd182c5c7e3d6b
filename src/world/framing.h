#pragma once
// Keeping what matters clear of the HUD: the free room of a screen that panels cover in parts,
// and the smallest move that brings a box into it. Pure, in screen points.
#include <glm/glm.hpp>
#include <vector>

namespace tevra::world {

struct ScreenRect {
    glm::vec2 min{0.0f}, max{0.0f};
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    float area() const { return empty() ? 0.0f : width() * height(); }
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    bool overlaps(const ScreenRect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool contains(const ScreenRect& o) const {
        return o.min.x >= min.x && o.min.y >= min.y && o.max.x <= max.x && o.max.y <= max.y;
    }
    ScreenRect shrunk(float by) const { return {min + by, max - by}; }
};

// The rectangles of `screen` that none of `covers` overlaps and that no larger such rectangle
// holds, largest first (none when the covers take it all).
std::vector<ScreenRect> free_rooms(const ScreenRect& screen, const std::vector<ScreenRect>& covers);
// The largest of them (empty when there is none).
ScreenRect largest_free(const ScreenRect& screen, const std::vector<ScreenRect>& covers);

// The smallest move that brings `box` inside `room`, axis by axis; along an axis where the box
// is larger than the room it is centred instead.
glm::vec2 shift_into(const ScreenRect& box, const ScreenRect& room);

// The box around a set of screen points.
ScreenRect bounds_of(const std::vector<glm::vec2>& pts);

}  // namespace tevra::world
