// Keeping what matters clear of the HUD: the first view frames the town, its first house with
// its coin and the nearest sale sign inside the room the panels leave free; a selection moves
// the view just enough to show the building beside the info panel; Home flies back to town.
#include <algorithm>
#include <cmath>
#include <limits>

#include "data/catalog.h"
#include "world/building_view.h"
#include "world/building_views.h"
#include "world/city.h"

namespace tevra::world {
namespace {

constexpr float ROOM_MARGIN = 16.0f;  // screen points kept between a framed thing and a panel
constexpr float FIT_MIN_DIST = 30.0f, FIT_MAX_DIST = 90.0f;
constexpr float SIGN_HEIGHT = 6.0f, SIGN_HALF = 3.2f;  // a sale sign's board, world units
constexpr float COIN_ABOVE = 3.0f;                     // the coin over a building's model

// The eight corners of a box standing on the ground.
void add_box(std::vector<glm::vec3>& out, glm::vec2 min, glm::vec2 max, float height) {
    for (const float y : {0.0f, height})
        for (const float x : {min.x, max.x})
            for (const float z : {min.y, max.y}) out.push_back({x, y, z});
}

}  // namespace

ScreenRect City::free_room() const {
    return largest_free({{0.0f, 0.0f}, rig.screen}, hud_panels);
}

std::vector<glm::vec3> City::building_box(int uid) const {
    std::vector<glm::vec3> out;
    const Building* b = game_.get(uid);
    if (!b) return out;
    const auto [fw, fd] = catalog::footprint(b->id, b->rot);
    const float T = static_cast<float>(TILE);
    const BuildingView* v = views_->view(uid);
    const float h = v ? v->height : 2.0f;
    add_box(out, {b->x * T, b->z * T}, {(b->x + fw) * T, (b->z + fd) * T}, h);
    return out;
}

std::vector<glm::vec3> City::town_points() const {
    std::vector<glm::vec3> pts;
    const Building* hall = nullptr;
    const Building* house = nullptr;
    for (const Building& b : game_.buildings) {
        if (!hall && b.id == "ayuntamiento") hall = &b;
        if (!house && b.item().cat == Category::House) house = &b;
    }
    for (const Building* b : {hall, house}) {
        if (!b) continue;
        const std::vector<glm::vec3> box = building_box(b->uid);
        pts.insert(pts.end(), box.begin(), box.end());
    }
    if (house) {
        // Its coin floats over the roof.
        const BuildingView* v = views_->view(house->uid);
        const glm::vec3 top = pts.back();
        pts.push_back({top.x, (v ? v->height : 2.0f) + COIN_ABOVE, top.z});
    }
    return pts;
}

std::vector<std::vector<glm::vec3>> City::sign_points() const {
    std::vector<std::vector<glm::vec3>> out;
    const float W = static_cast<float>(CHUNK * TILE);
    for (const auto& [key, node] : chunk_nodes_) {
        if (!node->find("Sign", false)) continue;
        const glm::vec2 at{(key.first + 0.5f) * W, (key.second + 0.5f) * W};
        out.emplace_back();
        add_box(out.back(), at - SIGN_HALF, at + SIGN_HALF, SIGN_HEIGHT);
    }
    return out;
}

// The closest view that frames the town (and, with `sign`, one of the sale signs, whichever
// frames best) inside one of the free rooms between the panels.
std::optional<std::pair<glm::vec3, float>> City::best_view(bool sign) const {
    const std::vector<glm::vec3> town = town_points();
    std::vector<std::vector<glm::vec3>> sets;
    if (sign)
        for (const std::vector<glm::vec3>& s : sign_points()) {
            sets.push_back(town);
            sets.back().insert(sets.back().end(), s.begin(), s.end());
        }
    if (sets.empty()) sets.push_back(town);
    std::vector<ScreenRect> rooms = free_rooms({{0.0f, 0.0f}, rig.screen}, hud_panels);
    if (rooms.size() > 4) rooms.resize(4);
    std::optional<std::pair<glm::vec3, float>> best;
    for (const ScreenRect& room : rooms)
        for (const std::vector<glm::vec3>& pts : sets)
            if (const auto v = fit_view(pts, town.size(), room);
                v && (!best || v->second < best->second))
                best = v;
    // A narrow screen may hold the town but no sign beside it: then the town alone.
    if (!best && sign) return best_view(false);
    return best;
}

std::optional<std::pair<glm::vec3, float>> City::fit_view(const std::vector<glm::vec3>& pts,
                                                          std::size_t anchored,
                                                          const ScreenRect& room) const {
    if (pts.empty() || room.width() < 80.0f || room.height() < 80.0f) return std::nullopt;
    const ScreenRect inner = room.shrunk(ROOM_MARGIN);
    CameraRig r = rig;  // a copy to try views on; the real camera only glides to the answer
    r.yaw = r.yaw_goal();
    auto place = [&] {
        r.apply();
        r.apply();  // once more with the pitch that goes with this distance
    };
    ScreenRect anchor;  // the box of the first `anchored` points
    auto screen_box = [&](ScreenRect& box) {
        std::vector<glm::vec2> px;
        for (const glm::vec3& p : pts) {
            const auto s = r.world_to_screen(p);
            if (!s) return false;
            px.push_back(*s);
        }
        box = bounds_of(px);
        px.resize(std::min(px.size(), std::max<std::size_t>(anchored, 1)));
        anchor = bounds_of(px);
        return true;
    };
    for (int i = 0; i < 24; ++i) {
        place();
        ScreenRect box;
        if (!screen_box(box)) {
            r.distance = std::min(FIT_MAX_DIST, r.distance * 1.25f);
            continue;
        }
        const float k = std::max(box.width() / inner.width(), box.height() / inner.height());
        // The anchored points in the middle of the room, then back just enough for the rest to
        // stay inside it.
        glm::vec2 move = inner.centre() - anchor.centre();
        move += shift_into({box.min + move, box.max + move}, inner);
        const auto from = r.screen_to_ground(anchor.centre());
        const auto to = r.screen_to_ground(anchor.centre() + move);
        if (from && to) r.position += glm::vec3(from->x - to->x, 0.0f, from->z - to->z);
        // Zoom so the box fills most of the room.
        if (k > 1.0f || k < 0.8f)
            r.distance = std::clamp(r.distance * std::clamp(k / 0.9f, 0.75f, 1.3f), FIT_MIN_DIST,
                                    FIT_MAX_DIST);
    }
    place();
    ScreenRect box;
    if (!screen_box(box) || !room.contains(box)) return std::nullopt;
    return std::make_pair(glm::vec3(r.position.x, 0.0f, r.position.z), r.distance);
}

void City::keep_clear() {
    if (hud_panels.empty() || interaction_->mode() == Mode::Walk || rig.screen.x <= 0.0f) {
        settled_ = 0;
        return;
    }
    if (!framed_ && glm::length(rig.target_goal() - start_target_) > 0.01f) framed_ = true;
    // Panels that size themselves take a frame or two to show at their size.
    if (!framed_ && ++settled_ >= 3) {
        framed_ = true;
        if (const auto v = best_view(true)) {
            rig.focus(v->first, v->second);
            rig.snap();
        }
    }
    if (reveal_uid_ != 0 && --reveal_wait_ <= 0) {
        reveal(reveal_uid_);
        reveal_uid_ = 0;
    }
    if (photo_wait_ > 0 && --photo_wait_ == 0 && photo_ &&
        glm::length(rig.target_goal() - photo_from_) <= 0.01f)
        bring_clear(town_points());
}

void City::reveal(int uid) {
    if (uid == 0 || uid != interaction_->selected()) return;
    bring_clear(building_box(uid));
}

void City::bring_clear(const std::vector<glm::vec3>& pts) {
    if (pts.empty()) return;
    std::vector<glm::vec2> px;
    for (const glm::vec3& p : pts)
        if (const auto s = rig.world_to_screen(p)) px.push_back(*s);
    if (px.size() != pts.size()) return;
    // The free room that the points reach with the shortest move.
    const ScreenRect b = bounds_of(px);
    std::optional<glm::vec2> shift;
    for (const ScreenRect& room : free_rooms({{0.0f, 0.0f}, rig.screen}, hud_panels)) {
        const ScreenRect inner = room.shrunk(ROOM_MARGIN);
        if (inner.width() < b.width() || inner.height() < b.height()) continue;
        const glm::vec2 s = shift_into(b, inner);
        if (!shift || glm::length(s) < glm::length(*shift)) shift = s;
    }
    if (!shift) shift = shift_into(b, free_room().shrunk(ROOM_MARGIN));
    if (*shift == glm::vec2(0.0f)) return;  // already clear: the view stays where it is
    const auto from = rig.screen_to_ground(b.centre());
    const auto to = rig.screen_to_ground(b.centre() + *shift);
    if (!from || !to) return;
    rig.focus(rig.target_goal() + glm::vec3(from->x - to->x, 0.0f, from->z - to->z));
}

void City::fly_home() {
    if (interaction_->mode() == Mode::Walk) interaction_->cancel_mode();
    if (const auto v = best_view(false)) rig.focus(v->first, v->second);
}

bool City::home_in_view() const {
    const Building* hall = nullptr;
    for (const Building& b : game_.buildings)
        if (b.id == "ayuntamiento") hall = &b;
    if (!hall) return true;
    std::vector<glm::vec2> px;
    for (const glm::vec3& p : building_box(hall->uid)) {
        const auto s = rig.world_to_screen(p);
        if (!s) return false;
        px.push_back(*s);
    }
    const ScreenRect box = bounds_of(px);
    if (!ScreenRect{{0.0f, 0.0f}, rig.screen}.contains(box)) return false;
    return std::none_of(hud_panels.begin(), hud_panels.end(),
                        [&](const ScreenRect& p) { return p.overlaps(box); });
}

}  // namespace tevra::world
