/*
 * Judges from tiles, positions and headings whether an agent may move, without changing any agent.
 * may_enter handles a junction tile: it turns each agent inside it into a Move and applies
 * pairwise rules. clearance handles the way ahead, measuring drawn positions against a view cone
 * chosen by who looks at whom. Both scan the whole list and rely on unique ids to skip the agent
 * itself.
 */
#include "world/agents.h"

#include <algorithm>
#include <cmath>

namespace tevra::world {

namespace {

Tile sub(Tile a, Tile b) {
    return {a.x - b.x, a.z - b.z};
}

// How close one kind keeps behind another and how far ahead it looks.
struct Cone {
    float gap, look, half;
};

Cone cone(bool looker_person, bool other_person) {
    if (looker_person) return other_person ? Cone{0.45f, 1.0f, 0.3f} : Cone{0.75f, 1.3f, 0.45f};
    return other_person ? Cone{1.15f, 3.0f, 0.45f} : Cone{1.45f, 4.5f, 0.62f};
}

// Distance ahead of `from` along its heading and sideways from it, of point p.
glm::vec2 relative(const Agent& from, const glm::vec3& p) {
    const glm::vec2 d(p.x - from.pos.x, p.z - from.pos.z);
    const glm::vec2 f = from.heading, r(-f.y, f.x);
    return {glm::dot(d, f), glm::dot(d, r)};
}

bool in_cone(const glm::vec2& rel, const Cone& c) {
    return rel.x > 0.05f && rel.x <= c.look && std::abs(rel.y) <= c.half;
}

}  // namespace

bool in_tile(const Agent& b, Tile x) {
    const float enter = b.person ? P_ENTER : ENTER, exit = b.person ? P_EXIT : EXIT;
    return (b.to == x && b.t > enter) || (b.from == x && b.t < exit);
}

// Going from (2,3) to (3,3) and on to (3,4) gives in (1,0) and out (0,1), a right turn. With no
// next tile the movement counts as a U-turn, which conflicts with everything; with no previous
// tile it counts as straight on.
Move move_through(const Agent& b, Tile x) {
    Move m;
    if (b.to == x) {
        m.in = sub(x, b.from);
        m.out = b.nxt == NONE ? Tile{-m.in.x, -m.in.z} : sub(b.nxt, x);
    } else {
        m.out = sub(b.to, x);
        m.in = b.prev == NONE ? m.out : sub(x, b.prev);
    }
    return m;
}

// The order of the tests matters: a U-turn blocks even its twin, while two identical movements may
// follow each other. After that a right turn clashes only over a shared exit, and straight
// movements pass only when opposed.
bool conflict(const Move& m1, const Move& m2) {
    if (m1.u_turn() || m2.u_turn()) return true;
    if (m1.in == m2.in && m1.out == m2.out) return false;
    if (m1.in == m2.in) return true;
    if (m1.right_turn() || m2.right_turn()) return m1.out == m2.out;
    if (m1.straight() && m2.straight() && m1.in == Tile{-m2.in.x, -m2.in.z}) return false;
    return true;
}

bool may_enter(const Agent& a, Tile x, const std::vector<Agent>& all) {
    const Move mine = move_through(a, x);
    if (a.person && mine.right_turn()) return true;
    for (const Agent& b : all) {
        if (b.id == a.id || !in_tile(b, x)) continue;
        if (a.person) {
            if (!b.person) return false;
        } else if (b.person) {
            if (!move_through(b, x).right_turn()) return false;
        } else if (conflict(mine, move_through(b, x))) {
            return false;
        }
    }
    return true;
}

bool sees(const Agent& b, const Agent& a) {
    return in_cone(relative(b, a.pos), cone(b.person, a.person));
}

float clearance(const Agent& a, const std::vector<Agent>& all) {
    float k = 1.0f;
    for (const Agent& b : all) {
        if (b.id == a.id) continue;
        // A car that sees a pedestrian yields, so the pedestrian walks on.
        if (a.person && !b.person && sees(b, a)) continue;
        const Cone c = cone(a.person, b.person);
        const glm::vec2 rel = relative(a, b.pos);
        if (!in_cone(rel, c)) continue;
        // Of two of a kind facing each other, the older goes on.
        if (a.person == b.person && a.id < b.id && sees(b, a)) continue;
        // A car 2.975 behind another gets (2.975 - 1.45) / (4.5 - 1.45) = 0.5, and 0 once inside
        // the gap. The tightest neighbour decides.
        k = std::min(k, std::clamp((rel.x - c.gap) / (c.look - c.gap), 0.0f, 1.0f));
    }
    return k;
}

}  // namespace tevra::world
