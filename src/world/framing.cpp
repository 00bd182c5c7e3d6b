/*
 * Finds free space by trying every combination of candidate edges taken from the screen and the
 * covers, then dropping blocked, nested and repeated rectangles. largest_free() takes the first of
 * the sorted result, and shift_into() can move a box, such as one from bounds_of(), into it. The
 * functions share no state. The number of candidates grows with the fourth power of the number of
 * covers, so lists should stay short.
 */
#include "world/framing.h"

#include <algorithm>

namespace tevra::world {

std::vector<ScreenRect> free_rooms(const ScreenRect& screen,
                                   const std::vector<ScreenRect>& covers) {
    // A room that cannot grow has each edge on the screen's edge or on a cover's edge.
    std::vector<float> lefts{screen.min.x}, rights{screen.max.x}, tops{screen.min.y},
        bottoms{screen.max.y};
    std::vector<ScreenRect> inside;
    for (const ScreenRect& c : covers) {
        if (c.empty() || !c.overlaps(screen)) continue;
        inside.push_back(c);
        // A cover's right edge is a room's left edge, and so on round. Clamping keeps candidates
        // on the screen when a cover hangs over its side.
        lefts.push_back(std::max(c.max.x, screen.min.x));
        rights.push_back(std::min(c.min.x, screen.max.x));
        tops.push_back(std::max(c.max.y, screen.min.y));
        bottoms.push_back(std::min(c.min.y, screen.max.y));
    }
    // On a 100 x 100 screen with a panel over x 0 to 30 at full height, only left 30, right 100,
    // top 0, bottom 100 survives.
    std::vector<ScreenRect> clear;
    for (const float l : lefts)
        for (const float r : rights) {
            if (r <= l) continue;
            for (const float t : tops)
                for (const float b : bottoms) {
                    if (b <= t) continue;
                    const ScreenRect cand{{l, t}, {r, b}};
                    // overlaps() is strict, so a room may touch a cover's edge.
                    if (std::none_of(inside.begin(), inside.end(),
                                     [&](const ScreenRect& c) { return c.overlaps(cand); }))
                        clear.push_back(cand);
                }
        }
    std::vector<ScreenRect> out;
    for (const ScreenRect& a : clear) {
        const bool held = std::any_of(clear.begin(), clear.end(), [&](const ScreenRect& b) {
            // The larger area is required because contains() also accepts equal rectangles, and
            // each would otherwise be held by itself.
            return b.contains(a) && b.area() > a.area();
        });
        // Covers with a common edge yield the same candidate more than once.
        const bool seen = std::any_of(out.begin(), out.end(), [&](const ScreenRect& b) {
            return b.min == a.min && b.max == a.max;
        });
        if (!held && !seen) out.push_back(a);
    }
    std::sort(out.begin(), out.end(),
              [](const ScreenRect& a, const ScreenRect& b) { return a.area() > b.area(); });
    return out;
}

ScreenRect largest_free(const ScreenRect& screen, const std::vector<ScreenRect>& covers) {
    const std::vector<ScreenRect> rooms = free_rooms(screen, covers);
    return rooms.empty() ? ScreenRect{} : rooms.front();
}

glm::vec2 shift_into(const ScreenRect& box, const ScreenRect& room) {
    auto along = [](float lo, float hi, float rlo, float rhi) {
        // A box from 10 to 60 in a room from 0 to 40 moves by 20 - 35 = -15, and sticks out by 5
        // at both ends.
        if (hi - lo > rhi - rlo) return (rlo + rhi) * 0.5f - (lo + hi) * 0.5f;
        if (lo < rlo) return rlo - lo;
        if (hi > rhi) return rhi - hi;
        return 0.0f;
    };
    return {along(box.min.x, box.max.x, room.min.x, room.max.x),
            along(box.min.y, box.max.y, room.min.y, room.max.y)};
}

ScreenRect bounds_of(const std::vector<glm::vec2>& pts) {
    // The zero rectangle counts as empty(), but so does the box around a single point.
    if (pts.empty()) return {};
    ScreenRect r{pts.front(), pts.front()};
    for (const glm::vec2& p : pts) {
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

}  // namespace tevra::world
