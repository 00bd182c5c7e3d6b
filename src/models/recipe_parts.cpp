// Small placement helpers and props shared by many recipes.
#include "models/recipe_parts.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace tevra::models {

// Builds props and placement helpers on top of the toolkit's primitives. Some add parts straight
// to the parent, while others make a group node first, so that one position and yaw move the whole
// prop. Parts that must be rotated are often created at the origin and then given their position
// directly, because the primitives would otherwise treat it as the base and raise the part by half
// its height. The rotation then turns the part about its own middle.
Node* sign(ModelKit& k, Node& p, const std::string& text, const V& pos, float size, const C& c,
           const C& outline, float rot_y) {
    Node* n = k.sign3d(p, text, pos, size, c, outline, rot_y);
    // Replaces the fixed outline of 10 with one that follows the text size: 20 gives 2.2, raised
    // to 3; 60 gives 6.6; 100 gives 11, cut to 10.
    n->label->outline = std::clamp(size * 0.11f, 3.0f, 10.0f);
    return n;
}

Node* pool(ModelKit& k, Node& p, const V& size, const V& pos) {
    // Low roughness and a slight glow keep the water bright.
    return k.box(p, size, pos, POOL, 0.2f, 0.0f, 0.15f);
}

Node* pond(ModelKit& k, Node& p, float r, const V& pos, float h) {
    return k.cyl(p, r, r, h, pos, POOL, 20, 0.2f, 0.0f, 0.15f);
}

// Stretches a square bar between two points. They must differ, since the direction is found by
// dividing by their distance.
Node* strut(ModelKit& k, Node& p, const V& a, const V& b, float t, const C& c, float rough,
            float metal) {
    V d = b - a;
    float len = glm::length(d);
    Node* n = k.box(p, {t, len, t}, {0, 0, 0}, c, rough, metal);
    // The midpoint replaces the raised position that box set. From (0, 0, 0) to (0, 2, 0) the bar
    // is 2 long, centred at y = 1.
    n->position = (a + b) * 0.5f;
    V dir = d / len;
    // The quaternion between two vectors is undefined for opposite ones; bars pointing
    // straight down are the same bar pointing up.
    if (dir.y < -0.999f) dir = -dir;
    n->rotation = glm::quat(V(0, 1, 0), dir);
    return n;
}

Node* cyl_x(ModelKit& k, Node& p, float r, float len, const V& pos, const C& c, int segs,
            float rough, float metal, float emit) {
    Node* n = k.cyl(p, r, r, len, {0, 0, 0}, c, segs, rough, metal, emit);
    // Here pos is the centre of the bar, not the middle of its base.
    n->position = pos;
    return turn(n, 0.0f, 0.0f, PI / 2);
}

Node* cyl_z(ModelKit& k, Node& p, float r, float len, const V& pos, const C& c, int segs,
            float rough, float metal, float emit) {
    Node* n = k.cyl(p, r, r, len, {0, 0, 0}, c, segs, rough, metal, emit);
    n->position = pos;
    return turn(n, PI / 2);
}

void hull(ModelKit& k, Node& p, const V& pos, float len, float width, float h, const C& c,
          float yaw) {
    Node* g = p.add_new("Hull");
    g->position = pos;
    g->set_yaw(yaw);
    // The straight body takes 72% of the length and the bow the rest: a length of 1.6 gives 1.152
    // and 0.448. The boat points towards +z.
    float body = len * 0.72f, bow = len - body;
    k.box(*g, {width, h, body}, {0, 0, -len / 2 + body / 2}, c, 0.5f);
    // A gable prism turned a quarter about x points its ridge forwards: the bow.
    Node* b = k.roof(*g, width, bow, h, {0, 0, 0}, c, false);
    b->position = {0, h / 2, -len / 2 + body + bow / 2};
    turn(b, PI / 2);
    // The rim's top is level with the hull's, and the extra 0.02 of width makes it show as a line
    // along both sides.
    k.box(*g, {width + 0.02f, 0.05f, body}, {0, h - 0.05f, -len / 2 + body / 2}, WHITE, 0.5f);
}

void sailboat(ModelKit& k, Node& p, const V& pos, float s, float yaw) {
    Node* g = p.add_new("Sailboat");
    g->position = pos;
    g->set_yaw(yaw);
    hull(k, *g, {0, 0, 0}, 1.6f * s, 0.5f * s, 0.25f * s, WHITE);
    k.box(*g, {0.3f * s, 0.15f * s, 0.4f * s}, {0, 0.25f * s, -0.2f * s}, rgb(0xdfe6ec));
    k.cyl(*g, 0.025f * s, 0.03f * s, 1.9f * s, {0, 0.25f * s, 0.1f * s}, rgb(0xd0d0d0), 6, 0.4f,
          0.6f);
    // Sail: a thin triangular prism beside the mast.
    Node* sail = k.roof(*g, 0.02f, 1.6f * s, 0.85f * s, {0, 0, 0}, WHITE, true);
    // The y is the foot at 0.35 s plus half the 1.6 s height, since the position is the centre.
    // The sail's front edge falls at z = 0.095 s, right beside the mast at 0.1 s.
    sail->position = {0, 0.35f * s + 0.8f * s, -0.33f * s};
    sail->scale = {1.0f, 1.0f, 1.0f};
}

void jet_ski(ModelKit& k, Node& p, const V& pos, const C& c, float yaw) {
    Node* g = p.add_new("JetSki");
    g->position = pos;
    g->set_yaw(yaw);
    k.rbox(*g, {0.32f, 0.16f, 0.8f}, {0, 0, 0}, c, 0.6f);
    k.rbox(*g, {0.16f, 0.1f, 0.32f}, {0, 0.14f, -0.08f}, NEAR_BLACK, 0.6f);
    k.box(*g, {0.22f, 0.05f, 0.05f}, {0, 0.22f, 0.14f}, NEAR_BLACK);
}

void bench(ModelKit& k, Node& p, const V& pos, float yaw) {
    Node* g = p.add_new("Bench");
    g->position = pos;
    g->set_yaw(yaw);
    for (float x : {-0.5f, 0.5f})
        k.box(*g, {0.06f, 0.36f, 0.36f}, {x, 0, 0}, NEAR_BLACK, 0.5f, 0.5f);
    k.box(*g, {1.2f, 0.06f, 0.36f}, {0, 0.36f, 0}, WOOD);
    // The backrest is on the -z side, so at yaw 0 a sitter faces +z.
    k.box(*g, {1.2f, 0.22f, 0.05f}, {0, 0.44f, -0.17f}, WOOD);
}

void lamp_post(ModelKit& k, Node& p, const V& pos, float h, const C& light) {
    k.cyl(p, 0.04f, 0.06f, h, pos, NEAR_BLACK, 8, 0.5f, 0.5f);
    // The lamp's centre is 0.08 above the pole but its radius is 0.12, so it encloses the pole's
    // tip.
    k.ball(p, 0.12f, pos + V(0, h + 0.08f, 0), light, 1.0f, 0.5f, 0.0f, 2.0f);
}

void flagpole(ModelKit& k, Node& p, const V& pos, float h, const C& c) {
    k.cyl(p, 0.03f, 0.04f, h, pos, rgb(0xdddddd), 8, 0.4f, 0.6f);
    k.box(p, {0.7f, 0.45f, 0.03f}, pos + V(0.37f, h - 0.5f, 0), c, 0.8f);
    k.ball(p, 0.05f, pos + V(0, h, 0), GOLD, 1.0f, 0.3f, 0.8f);
}

void clock_face(ModelKit& k, Node& p, const V& pos, float r) {
    Node* face = k.cyl(p, r, r, 0.06f, {0, 0, 0}, WHITE, 16);
    face->position = pos;
    turn(face, PI / 2);
    k.box(p, {0.05f, r * 0.7f, 0.03f}, pos + V(0, -0.04f, 0.04f), NEAR_BLACK);
    Node* hand = k.box(p, {0.04f, r * 0.55f, 0.03f}, {0, 0, 0}, NEAR_BLACK);
    // The hands sit at different depths, 0.04 and 0.05, in front of the dial, whose face is at
    // 0.03. This hand is placed by its centre, moved right because the turn of -1.2 swings its
    // upper end to the right.
    hand->position = pos + V(r * 0.2f, 0.0f, 0.05f);
    turn(hand, 0, 0, -1.2f);
}

void solar_row(ModelKit& k, Node& p, const V& pos, int n, float panel_w) {
    float span = panel_w + 0.08f;
    for (int i = 0; i < n; ++i) {
        // Centres the row on pos.x. Four panels 1.0 wide have a span of 1.08 and stand at -1.62,
        // -0.54, 0.54 and 1.62 from it.
        float x = pos.x + (static_cast<float>(i) - (n - 1) / 2.0f) * span;
        // The short leg is on the +z side because the panel's tilt lowers that edge; changing the
        // tilt means changing both leg heights.
        k.box(p, {0.05f, 0.35f, 0.05f}, {x, pos.y, pos.z + 0.2f}, STEEL, 0.5f, 0.5f);
        k.box(p, {0.05f, 0.6f, 0.05f}, {x, pos.y, pos.z - 0.2f}, STEEL, 0.5f, 0.5f);
        Node* panel =
            k.box(p, {panel_w, 0.04f, 0.75f}, {x, pos.y + 0.45f, pos.z}, PANEL, 0.25f, 0.6f);
        turn(panel, 0.45f);
        // The frame is slightly larger than the panel and 0.02 lower, so it shows as a border. It
        // needs the same tilt to stay parallel.
        Node* frame = k.box(p, {panel_w + 0.04f, 0.03f, 0.78f}, {x, pos.y + 0.43f, pos.z},
                            rgb(0xcfd6dc), 0.5f, 0.5f);
        turn(frame, 0.45f);
    }
}

Node* line(ModelKit& k, Node& p, const V& size, const V& pos, const C& c) {
    return k.box(p, size, pos, c, 0.9f);
}

Node* statue_body(ModelKit& k, Node& p, const V& pos, float s, const C& c, float rough, float metal,
                  bool pointing) {
    Node* g = p.add_new("Statue");
    g->position = pos;
    // The body is modelled about 1.8 high with its feet at the origin, so scaling the group keeps
    // the feet at pos.
    g->scale = V(s);
    for (float x : {-0.12f, 0.12f}) k.cyl(*g, 0.08f, 0.09f, 0.75f, {x, 0, 0}, c, 8, rough, metal);
    k.cyl(*g, 0.26f, 0.2f, 0.65f, {0, 0.72f, 0}, c, 10, rough, metal);
    k.ball(*g, 0.2f, {0, 1.58f, 0}, c, 1.1f, rough, metal);
    k.cyl(*g, 0.09f, 0.1f, 0.16f, {0, 1.34f, 0}, c, 8, rough, metal);
    Node* left = k.cyl(*g, 0.06f, 0.07f, 0.6f, {0, 0, 0}, c, 8, rough, metal);
    left->position = {-0.33f, 1.05f, 0};
    turn(left, 0, 0, -0.15f);
    Node* right = k.cyl(*g, 0.06f, 0.07f, 0.6f, {0, 0, 0}, c, 8, rough, metal);
    if (pointing) {
        right->position = {0.42f, 1.4f, 0.12f};
        // Swings the arm's upper end out to +x and a little forward, away from the shoulder.
        turn(right, 0.3f, 0, -1.2f);
    } else {
        right->position = {0.33f, 1.05f, 0};
        turn(right, 0, 0, 0.15f);
    }
    return g;
}

void bus(ModelKit& k, Node& p, const V& pos, const C& c, float len) {
    k.rbox(p, {len, 0.95f, 0.85f}, pos + V(0, 0.14f, 0), c, 0.9f);
    k.box(p, {len - 0.1f, 0.06f, 0.8f}, pos + V(0, 1.09f, 0), WHITE);
    // Side windows in a row, the windscreen at the front.
    const int panes = static_cast<int>((len - 0.7f) / 0.5f);
    // One box spans the full width and is 0.02 deeper than the body, so it shows as a window on
    // both sides.
    for (int i = 0; i < panes; ++i)
        k.box(p, {0.4f, 0.28f, 0.87f}, pos + V(-len / 2 + 0.45f + 0.5f * i, 0.66f, 0),
              rgb(0x2b3a4a), 0.15f);
    k.box(p, {0.04f, 0.4f, 0.7f}, pos + V(len / 2, 0.45f, 0), rgb(0x2b3a4a), 0.15f);
    // There is no group node here, so the bus cannot be turned as a whole; it points towards +x.
    for (float x : {-len / 2 + 0.5f, len / 2 - 0.55f})
        for (float z : {-0.4f, 0.4f})
            cyl_z(k, p, 0.16f, 0.12f, pos + V(x, 0.16f, z), rgb(0x1d1d1d), 8);
}

void van(ModelKit& k, Node& p, const V& pos, const C& c) {
    // The load body ends at x = 0.6 and the cab starts at 0.5, so they overlap and leave no gap.
    k.rbox(p, {1.5f, 0.75f, 0.75f}, pos + V(-0.15f, 0.14f, 0), c, 0.85f);
    k.rbox(p, {0.5f, 0.5f, 0.72f}, pos + V(0.75f, 0.14f, 0), c, 0.85f);
    k.box(p, {0.04f, 0.22f, 0.6f}, pos + V(1.0f, 0.4f, 0), rgb(0x2b3a4a), 0.15f);
    for (float x : {-0.55f, 0.65f})
        for (float z : {-0.36f, 0.36f})
            cyl_z(k, p, 0.14f, 0.1f, pos + V(x, 0.14f, z), rgb(0x1d1d1d), 8);
}

// An oval bowl: an outer wall and a ring of stands tilted down towards the pitch.
void stadium_bowl(ModelKit& k, Node& r, float rx, float rz, float h, const C& outer,
                  const C& stands) {
    const int n = 32;
    // Approximates the oval's circumference, divides it among the 32 segments and adds 12% so that
    // neighbours overlap at the corners. With both radii 4, a segment is about 0.88 long.
    const float len = 2.0f * PI * std::sqrt((rx * rx + rz * rz) / 2.0f) / n * 1.12f;
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * PI * static_cast<float>(i) / n;
        V p{rx * std::cos(a), 0.0f, rz * std::sin(a)};
        V t{-rx * std::sin(a), 0.0f, rz * std::cos(a)};
        float yaw = std::atan2(-t.z, t.x);  // local x along the ring, local +z inwards
        // The normal of the ellipse, which points straight at the centre only on a circle or on
        // the axes. Both radii must be non-zero.
        V in = -glm::normalize(V(p.x / (rx * rx), 0.0f, p.z / (rz * rz)));
        turn(k.box(r, {len, h, 0.3f}, p + V(0, 0.08f, 0), outer), 0, yaw);
        for (int row = 0; row < 2; ++row) {
            // The first row is 0.85 inside the wall at 0.62 of its height, the second 1.6 inside
            // at 0.32. The lower row's segments are shorter because its ring is smaller.
            V q = p + in * (0.85f + 0.75f * row);
            float y = 0.08f + h * (0.62f - 0.3f * row);
            turn(k.box(r, {len * (0.95f - 0.08f * row), 0.1f, 0.8f}, q + V(0, y, 0),
                       row == 0 ? stands : darken(stands, 0.12f)),
                 0.45f, yaw);
        }
    }
}

void floodlight(ModelKit& k, Node& r, const V& pos, float h, float yaw) {
    k.cyl(r, 0.06f, 0.09f, h, pos, STEEL, 6, 0.4f, 0.6f);
    Node* head = k.box(r, {0.7f, 0.4f, 0.12f}, pos + V(0, h, 0), rgb(0xfffbe0), 0.4f, 0.0f, 2.0f);
    // The negative tilt turns the lamp's -z face downwards, so at yaw 0 it looks towards -z.
    turn(head, -0.5f, yaw);
}

}  // namespace tevra::models
