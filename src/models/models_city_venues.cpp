// City-expansion venues: arenas, museums, the zoo, sports grounds, the big park and the
// Tokyo tower.
#include <cmath>

#include "models/recipe_parts.h"

namespace tevra::models {

namespace {

// Assembles large venue models from primitive solids hung on a parent node. The book gets a set of
// builders that share one signature: kit, node, lot width w and depth d. A builder lays a ground
// slab up to y 0.08 first, then stacks parts on it. Boxes and cylinders are placed by the centre
// of their base, balls by their centre, and +z is the front where doors and signs go. Some
// measures follow w and d while many are literals, so a new lot size needs both kinds checked. The
// builders keep no state between calls.
const C PITCH = rgb(0x3f9a3a);

void pabellon_basquet(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C orange = rgb(0xf07a22), teal = rgb(0x14a3a0);
    // A unit cylinder stretched by scale gives an oval plan, 3.3 by 2.8 in half-widths. It ends at
    // 0.08 + 2.6 = 2.68, which is also the height of the dome's centre, so only the upper half of
    // the dome shows.
    Node* body = k.cyl(r, 1.0f, 1.0f, 2.6f, {0, 0.08f, -0.2f}, orange, 28);
    body->scale = {3.3f, 1.0f, 2.8f};
    Node* band = k.cyl(r, 1.0f, 1.0f, 0.45f, {0, 1.9f, -0.2f}, teal, 28);
    band->scale = {3.35f, 1.0f, 2.85f};
    Node* dome = k.ball(r, 1.0f, {0, 2.68f, -0.2f}, WHITE, 0.35f, 0.5f);
    dome->scale = {3.1f, 0.9f, 2.6f};
    // Giant basketball crowning the dome.
    const V c{0, 3.75f, -0.2f};
    k.ball(r, 0.7f, c, orange, 1.0f, 0.6f);
    // The three thin discs have radius 0.71 against the ball's 0.7, so just their rims show, as
    // seams. This one is placed by its base, hence the drop of 0.02, half its thickness, to centre
    // it on the ball.
    k.cyl(r, 0.71f, 0.71f, 0.04f, c - V(0, 0.02f, 0), NEAR_BLACK, 16);
    cyl_z(k, r, 0.71f, 0.04f, c, NEAR_BLACK, 16);
    cyl_x(k, r, 0.71f, 0.04f, c, NEAR_BLACK, 16);
    k.box(r, {1.6f, 1.6f, 0.06f}, {0, 0.08f, 2.58f}, rgb(0x2b3a4a), 0.15f, 0.2f);
    k.box(r, {2.4f, 0.6f, 0.1f}, {0, 1.0f, 2.75f}, teal, 0.5f);
    // Signs take the centre of the text. The panel spans y 1.0 to 1.6, so its middle is 1.3, and
    // its front face is at z 2.8, so 2.84 keeps the letters just clear of it.
    sign(k, r, "ARENA", {0, 1.3f, 2.84f}, 50.0f);
}

void estadio_americano(ModelKit& k, Node& r, float w, float d) {
    k.box(r, {w, 0.08f, d}, {0, 0, 0}, PAVING);
    // The margin is wider in z than in x because the floodlights stand at rz + 0.3 and the name
    // board at rz + 0.25, both beyond the bowl but still on the lot.
    const float rx = w / 2 - 0.5f, rz = d / 2 - 1.3f;
    stadium_bowl(k, r, rx, rz, 2.4f, rgb(0xdfe3e8), rgb(0x1f2f5c));
    // White roof ring held above the outer wall.
    const int n = 32;
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * PI * i / n;
        V p{(rx - 0.2f) * std::cos(a), 2.9f, (rz - 0.2f) * std::sin(a)};
        // Tangent of the ellipse at angle a, used to lay the long side of the box along the rim.
        // At a = 0 it is (0, 0, rz), the yaw is atan2(-rz, 0) = -90 degrees, and the box runs
        // along z as the +x end needs. Using a itself as the yaw would not follow the oval.
        V t{-rx * std::sin(a), 0, rz * std::cos(a)};
        turn(k.box(r, {1.0f, 0.12f, 0.6f}, p, WHITE, 0.6f), 0.0f, std::atan2(-t.z, t.x));
    }
    // Field with end zones and goal posts.
    Node* grass = k.cyl(r, 1.0f, 1.0f, 0.1f, {0, 0.08f, 0}, PITCH, 28);
    // The oval turf ends at y 0.18. What lies on it is layered by height: field and end zones
    // start at 0.18 and yard lines at 0.19, so that surfaces do not share a plane and flicker.
    grass->scale = {rx - 0.2f, 1.0f, rz - 0.2f};
    k.box(r, {4.6f, 0.01f, 2.8f}, {0, 0.18f, 0}, PITCH);
    // The field is 4.6 long, so it stops at x 2.3 on either side. An end zone 0.7 long centred at
    // 2.65 covers 2.3 to 3.0 and meets it without a gap. The goal posts at 3.1 stand just behind.
    k.box(r, {0.7f, 0.012f, 2.8f}, {-2.65f, 0.18f, 0}, rgb(0xd62828));
    k.box(r, {0.7f, 0.012f, 2.8f}, {2.65f, 0.18f, 0}, rgb(0x2f6fd0));
    for (int i = -4; i <= 4; ++i) line(k, r, {0.04f, 0.01f, 2.8f}, {0.5f * i, 0.19f, 0});
    const C yellow = rgb(0xffd21f);
    for (float x : {-3.1f, 3.1f}) {
        k.cyl(r, 0.05f, 0.05f, 1.0f, {x, 0.18f, 0}, yellow, 6);
        // The bar starts at 1.15 while the post ends at 1.18, so the two overlap. Its length of
        // 1.1 puts the uprights at z -0.55 and 0.55 exactly on its ends.
        k.box(r, {0.07f, 0.07f, 1.1f}, {x, 1.15f, 0}, yellow);
        for (float z : {-0.55f, 0.55f}) k.cyl(r, 0.04f, 0.04f, 1.3f, {x, 1.15f, z}, yellow, 6);
    }
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
            floodlight(k, r, {x * (rx - 0.2f), 0.08f, z * (rz + 0.3f)}, 4.6f,
                       x * z > 0 ? -0.8f : 0.8f);
    // The name on the outer wall, below the rim, so it hides none of the field.
    k.box(r, {3.6f, 0.8f, 0.12f}, {0, 0.9f, rz + 0.25f}, rgb(0x1f2f5c), 0.5f);
    sign(k, r, "FOOTBALL", {0, 1.3f, rz + 0.35f}, 56.0f);
}

// Classical block with columns under a pediment; returns the front face depth.
float classical(ModelKit& k, Node& r, float bw, float bh, float bd, float zc, int cols,
                const C& stone) {
    // Front plane of the main block; the porch is measured forward from it. The heights chain
    // together: with bh = 3.2 the columns stand on the step at 0.28, are bh - 0.3 = 2.9 tall and
    // end at 3.18, where the beam starts (bh - 0.02). The beam is 0.25 thick and ends at 3.43, the
    // base of the pediment (bh + 0.23). Change one of these offsets and the next part floats or
    // sinks.
    const float fz = zc + bd / 2;
    k.box(r, {bw, bh, bd}, {0, 0.08f, zc}, stone);
    k.box(r, {bw + 0.2f, 0.2f, bd + 0.2f}, {0, 0.08f + bh, zc}, lighten(stone, 0.15f));
    const float pw = bw * 0.8f;
    k.box(r, {pw + 0.4f, 0.2f, 1.4f}, {0, 0.08f, fz + 0.7f}, lighten(stone, 0.1f));
    k.column_row(r, cols, pw, fz + 1.1f, bh - 0.3f, 0.16f, WHITE, 0.28f);
    k.box(r, {pw + 0.5f, 0.25f, 1.5f}, {0, bh - 0.02f, fz + 0.7f}, WHITE);
    k.roof(r, pw + 0.5f, 0.9f, 1.5f, {0, bh + 0.23f, fz + 0.7f}, rgb(0xf2eee4), false);
    k.box(r, {1.0f, 1.9f, 0.06f}, {0, 0.28f, fz + 0.03f}, WOOD);
    return fz;
}

void museo_historia(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    float fz = classical(k, r, 5.0f, 3.2f, 3.4f, -0.9f, 6, STONE);
    // Red banners hanging between the columns.
    for (float x : {-1.2f, 1.2f}) {
        k.box(r, {0.45f, 1.5f, 0.03f}, {x, 1.2f, fz + 1.1f}, rgb(0xb3122e), 0.8f);
        k.box(r, {0.45f, 0.1f, 0.04f}, {x, 2.7f, fz + 1.1f}, GOLD, 0.3f, 0.8f);
    }
    // The text sits on the porch beam, which spans y 3.18 to 3.43. The beam's front is at fz +
    // 1.45, so fz + 1.5 leaves the letters 0.05 ahead of it.
    sign(k, r, "MUSEU D'HISTÒRIA", {0, 3.3f, fz + 1.5f}, 24.0f, rgb(0xb3122e), rgb(0x3a0a10));
}

void museo_ciencia(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const V size{5.0f, 3.4f, 3.4f};
    const float zc = -1.0f, fz = zc + size.z / 2;
    k.wbox(r, size, {0, 0.08f, zc}, k.win_mat(WHITE, size, 1.1f, rgb(0x6fb4e0), 0.7f, 0.8f, 0.0f));
    k.box(r, {5.1f, 0.18f, 3.5f}, {0, 3.48f, zc}, WHITE);
    k.ball(r, 0.55f, {1.4f, 4.2f, zc}, rgb(0x2ef2ff), 1.0f, 0.4f, 0.0f, 1.6f);
    k.cyl(r, 0.1f, 0.1f, 0.2f, {1.4f, 3.66f, zc}, STEEL, 8);
    k.box(r, {2.6f, 0.6f, 0.1f}, {-0.6f, 2.6f, fz + 0.05f}, rgb(0x1f2f5c), 0.5f);
    sign(k, r, "CIÈNCIA", {-0.6f, 2.9f, fz + 0.14f}, 46.0f);
    // Giant ringed orange planet on a stand in the forecourt.
    const V c{1.5f, 2.0f, 1.8f};
    // The stand ends at 1.38 and the planet's lowest point is 2.0 - 0.7 = 1.3, so the tip is
    // buried in the ball and no gap shows.
    k.cyl(r, 0.06f, 0.25f, 1.3f, {c.x, 0.08f, c.z}, STEEL, 8, 0.4f, 0.6f);
    k.ball(r, 0.7f, c, rgb(0xf28c28), 1.0f, 0.6f);
    Node* ring = k.cyl(r, 1.2f, 1.2f, 0.04f, {0, 0, 0}, rgb(0xf2d8a0), 24, 0.5f);
    // Assigning the position replaces the one set at creation and puts the disc's pivot at the
    // planet's centre, so the tilt below leaves the ring centred. With radius 1.2 against 0.7, a
    // band 0.5 wide stays visible outside the ball.
    ring->position = c;
    turn(ring, 0.35f, 0, 0.2f);
    k.box(r, {1.0f, 1.6f, 0.06f}, {-1.6f, 0.08f, fz + 0.03f}, rgb(0x2b3a4a), 0.15f, 0.2f);
}

void museo_natura(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C navy = rgb(0x1f3a8a), bone = rgb(0xf2ead8);
    const float zc = -1.0f;
    k.box(r, {4.6f, 1.4f, 3.2f}, {0, 0.08f, zc}, rgb(0xa8d4ec), 0.15f, 0.2f);
    // The upper block rests on the pale base, which ends at 0.08 + 1.4 = 1.48, and overhangs it by
    // 0.4 at the sides and 0.3 at front and back.
    k.box(r, {5.4f, 2.2f, 3.8f}, {0, 1.48f, zc}, navy);
    k.box(r, {2.4f, 0.6f, 0.08f}, {-0.8f, 2.4f, zc + 1.92f}, rgb(0x3f8a3a));
    sign(k, r, "NATURA", {-0.8f, 2.7f, zc + 2.0f}, 46.0f, WHITE, darken(navy, 0.4f));
    // Dinosaur skeleton in the forecourt: spine, ribs, legs, neck and skull.
    const V b{-0.3f, 1.3f, 1.9f};
    for (int i = 0; i < 9; ++i) {
        // Nine vertebrae run from x -1.2 to 1.2 around b. Half a sine wave arches the back: the
        // ends stay at 1.3 and the middle one, i = 4, rises to 1.55. The neck and tail struts
        // start at those same ends, so they must move with this formula.
        float x = -1.2f + 0.3f * i, y = b.y + 0.25f * std::sin(PI * i / 8.0f);
        k.ball(r, 0.09f, {b.x + x, y, b.z}, bone);
        // Ribs hang from the five middle vertebrae only, as a pair tilted in opposite directions,
        // and take their height from y so that they follow the arch.
        if (i >= 2 && i <= 6) {
            for (float side : {-1.0f, 1.0f}) {
                Node* rib = k.box(r, {0.05f, 0.45f, 0.05f}, {0, 0, 0}, bone);
                rib->position = {b.x + x, y - 0.22f, b.z + side * 0.12f};
                turn(rib, side * 0.35f);
            }
        }
    }
    for (float x : {-0.6f, 0.5f})
        for (float z : {-0.18f, 0.18f})
            strut(k, r, b + V(x, -0.05f, z * 0.5f), b + V(x + 0.1f, -1.22f, z), 0.08f, bone, 0.8f,
                  0.0f);
    strut(k, r, b + V(1.2f, 0.05f, 0), b + V(1.6f, 0.9f, 0), 0.08f, bone, 0.8f, 0.0f);
    k.rbox(r, {0.45f, 0.25f, 0.25f}, b + V(1.75f, 0.85f, 0), bone, 0.5f);
    strut(k, r, b + V(-1.2f, 0.0f, 0), b + V(-2.0f, -0.5f, 0), 0.07f, bone, 0.8f, 0.0f);
    k.box(r, {3.8f, 0.12f, 0.8f}, {b.x, 0.08f, b.z}, STONE);
}

void zoo(ModelKit& k, Node& r, float w, float d) {
    k.box(r, {w, 0.08f, d}, {0, 0, 0}, GRASS);
    // Fence of posts and rails around the enclosure, open at the entrance.
    const C wood = rgb(0x7a5232);
    const float hw = w / 2 - 0.2f, hd = d / 2 - 0.2f;
    for (float z : {-hd, hd})
        for (float y : {0.35f, 0.75f})
            for (float side : {-1.0f, 1.0f}) {
                // The back rail is one full-length piece; the front is two pieces that leave x -1
                // to 1 open. For w = 10, hw is 4.8, so a front piece is 3.8 long, centred at 2.9,
                // and spans 1.0 to 4.8. The width must stay above 2.4 or this length drops to zero
                // or below.
                float len = z < 0 ? 2 * hw : hw - 1.0f;
                float cx = z < 0 ? 0.0f : side * (1.0f + len / 2);
                // The back needs one rail for each height, so the second pass over side is
                // skipped; otherwise the same box would be built twice in the same place.
                if (z < 0 && side > 0) continue;
                k.box(r, {len, 0.06f, 0.06f}, {cx, y, z}, wood);
            }
    for (float x : {-hw, hw})
        for (float y : {0.35f, 0.75f}) k.box(r, {0.06f, 0.06f, 2 * hd}, {x, y, 0}, wood);
    for (int i = 0; i <= 10; ++i) {
        float t = -hw + 2 * hw * i / 10.0f;
        k.box(r, {0.08f, 0.9f, 0.08f}, {t, 0.08f, -hd}, wood);
        // Front posts inside the entrance are left out. For w = 10 the spacing is 0.96, so the
        // posts at -0.96, 0 and 0.96 are dropped and the arch posts at -1 and 1 close the fence.
        if (std::abs(t) > 1.0f) k.box(r, {0.08f, 0.9f, 0.08f}, {t, 0.08f, hd}, wood);
    }
    for (int i = 0; i <= 8; ++i)
        for (float x : {-hw, hw})
            k.box(r, {0.08f, 0.9f, 0.08f}, {x, 0.08f, -hd + 2 * hd * i / 8.0f}, wood);
    // Entrance arch.
    for (float x : {-1.0f, 1.0f}) k.box(r, {0.3f, 2.4f, 0.3f}, {x, 0.08f, hd}, wood);
    k.box(r, {2.6f, 0.7f, 0.25f}, {0, 2.48f, hd}, rgb(0x3f8a3a));
    sign(k, r, "ZOO", {0, 2.83f, hd + 0.14f}, 56.0f, rgb(0xffd21f), rgb(0x1f4a1f));
    // Giraffe.
    const C yellow = rgb(0xe8b44a), spot = rgb(0x8a5a2b);
    const V g{-2.6f, 0.08f, -0.8f};
    for (float x : {-0.3f, 0.3f})
        for (float z : {-0.15f, 0.15f}) k.box(r, {0.1f, 1.0f, 0.1f}, g + V(x, 0, z), yellow);
    k.rbox(r, {0.9f, 0.45f, 0.45f}, g + V(0, 1.0f, 0), yellow, 0.5f);
    strut(k, r, g + V(0.35f, 1.3f, 0), g + V(0.6f, 2.4f, 0), 0.16f, yellow, 0.85f, 0.0f);
    k.rbox(r, {0.38f, 0.2f, 0.2f}, g + V(0.72f, 2.35f, 0), yellow, 0.5f);
    for (int i = 0; i < 5; ++i)
        k.box(r, {0.12f, 0.1f, 0.47f}, g + V(-0.3f + 0.15f * i, 1.1f + 0.1f * (i % 2), 0), spot);
    // Elephant.
    const C grey = rgb(0x8c8f96);
    const V e{0.6f, 0.08f, -1.4f};
    for (float x : {-0.35f, 0.35f})
        for (float z : {-0.25f, 0.25f}) k.cyl(r, 0.13f, 0.13f, 0.6f, e + V(x, 0, z), grey, 8);
    k.rbox(r, {1.2f, 0.8f, 0.8f}, e + V(0, 0.55f, 0), grey, 0.6f);
    k.rbox(r, {0.55f, 0.55f, 0.55f}, e + V(0.75f, 0.85f, 0), grey, 0.6f);
    for (float z : {-0.32f, 0.32f})
        k.box(r, {0.1f, 0.5f, 0.4f}, e + V(0.65f, 0.85f, z), darken(grey, 0.1f));
    strut(k, r, e + V(1.0f, 1.0f, 0), e + V(1.15f, 0.3f, 0), 0.13f, grey, 0.85f, 0.0f);
    // Pond with a penguin, a rock, trees.
    pond(k, r, 1.1f, {2.6f, 0.08f, 1.2f});
    k.ball(r, 0.16f, {2.4f, 0.3f, 0.4f}, NEAR_BLACK, 1.4f);
    // The white belly is smaller but set 0.1 further forward, so it emerges from the black body on
    // the +z side only, where the beak is too.
    k.ball(r, 0.11f, {2.4f, 0.28f, 0.5f}, WHITE, 1.4f);
    k.ball(r, 0.1f, {2.4f, 0.55f, 0.4f}, NEAR_BLACK);
    k.box(r, {0.06f, 0.03f, 0.08f}, {2.4f, 0.55f, 0.52f}, rgb(0xff8c1a));
    k.ball(r, 0.8f, {-0.8f, 0.5f, 1.6f}, rgb(0x8d8378), 0.6f);
    k.tree(r, {-4.0f, 0.08f, -3.0f}, 1.1f);
    k.tree(r, {4.0f, 0.08f, -3.0f}, 1.0f);
    k.tree(r, {-4.0f, 0.08f, 2.8f}, 0.9f);
}

// A basketball hoop on a post facing +z (or -z when flipped), base at pos.
void hoop(ModelKit& k, Node& r, const V& pos, bool flip) {
    // Mirrors the z offsets of board and rim, so a flipped hoop reaches towards -z from the same
    // base.
    float s = flip ? -1.0f : 1.0f;
    k.cyl(r, 0.05f, 0.06f, 2.1f, pos, STEEL, 8, 0.4f, 0.6f);
    k.box(r, {0.8f, 0.55f, 0.05f}, pos + V(0, 1.8f, 0.2f * s), WHITE);
    k.cyl(r, 0.2f, 0.2f, 0.03f, pos + V(0, 1.85f, 0.42f * s), rgb(0xff5a1a), 12);
    // A disc in the court's own colour covers the middle of the orange one. It is 0.005 thicker,
    // so it wins from above and leaves an orange ring 0.03 wide.
    k.cyl(r, 0.17f, 0.17f, 0.035f, pos + V(0, 1.85f, 0.42f * s), rgb(0xd9733a), 12);
}

void pista_basquet(ModelKit& k, Node& r, float w, float d) {
    k.box(r, {w, 0.08f, d}, {0, 0, 0}, rgb(0xd9733a));
    const float lw = w - 0.6f, ld = d - 0.6f;
    line(k, r, {lw, 0.01f, 0.05f}, {0, 0.08f, ld / 2});
    line(k, r, {lw, 0.01f, 0.05f}, {0, 0.08f, -ld / 2});
    line(k, r, {0.05f, 0.01f, ld}, {lw / 2, 0.08f, 0});
    line(k, r, {0.05f, 0.01f, ld}, {-lw / 2, 0.08f, 0});
    line(k, r, {lw, 0.01f, 0.05f}, {0, 0.08f, 0});
    k.cyl(r, 0.5f, 0.5f, 0.01f, {0, 0.08f, 0}, WHITE, 18);
    // Covers the white disc except for a ring 0.05 wide, the same as the lines. At 0.012 thick it
    // also rises above the centre line, which therefore stops at the circle.
    k.cyl(r, 0.45f, 0.45f, 0.012f, {0, 0.08f, 0}, rgb(0xd9733a), 18);
    for (float z : {-1.0f, 1.0f}) {
        k.box(r, {1.0f, 0.012f, 0.8f}, {0, 0.08f, z * (ld / 2 - 0.4f)}, rgb(0xb85a28));
        // The posts stand 0.1 behind the end lines and the hoop at +z is flipped, so both face the
        // centre. The rim lies 0.42 in front of its post, that is 0.32 inside the end line and
        // over the painted key.
        hoop(k, r, {0, 0.08f, z * (ld / 2 + 0.1f)}, z > 0);
    }
}

void campo_futbol(ModelKit& k, Node& r, float w, float d) {
    for (int i = 0; i < 8; ++i)
        k.box(r, {w / 8, 0.08f, d}, {-w / 2 + w / 16 + w / 8 * i, 0, 0},
              i % 2 ? rgb(0x4fb04a) : PITCH);
    const float lw = w - 0.8f, ld = d - 0.8f;
    for (float z : {-ld / 2, ld / 2}) line(k, r, {lw, 0.01f, 0.06f}, {0, 0.08f, z});
    for (float x : {-lw / 2, 0.0f, lw / 2}) line(k, r, {0.06f, 0.01f, ld}, {x, 0.08f, 0});
    k.cyl(r, 0.8f, 0.8f, 0.01f, {0, 0.08f, 0}, WHITE, 20);
    k.cyl(r, 0.74f, 0.74f, 0.012f, {0, 0.08f, 0}, PITCH, 20);
    for (float side : {-1.0f, 1.0f}) {
        // The goal line. Multiplying by side mirrors the rest: minus side goes into the field for
        // the penalty box, plus side goes behind the line for the net. The net's back is 0.4 out,
        // which is exactly the 0.4 margin left by lw, so a smaller margin would push it off the
        // lot.
        float x = side * lw / 2;
        line(k, r, {0.06f, 0.01f, 2.4f}, {x - side * 1.0f, 0.08f, 0});
        for (float z : {-1.2f, 1.2f}) line(k, r, {1.0f, 0.01f, 0.06f}, {x - side * 0.5f, 0.08f, z});
        // Goal with a net.
        for (float z : {-0.7f, 0.7f}) k.box(r, {0.07f, 0.8f, 0.07f}, {x, 0.08f, z}, WHITE);
        // Length 1.47 is the 1.4 between post centres plus one post width of 0.07, so the bar ends
        // flush with the outer faces.
        k.box(r, {0.07f, 0.07f, 1.47f}, {x, 0.88f, 0}, WHITE);
        k.box(r, {0.02f, 0.8f, 1.4f}, {x + side * 0.4f, 0.08f, 0}, rgb(0xffffff, 0.45f), 0.9f);
        k.box(r, {0.4f, 0.02f, 1.4f}, {x + side * 0.2f, 0.86f, 0}, rgb(0xffffff, 0.45f), 0.9f);
    }
    k.ball(r, 0.13f, {0.6f, 0.21f, 0.4f}, WHITE, 1.0f, 0.6f);
}

void parque_diagonal(ModelKit& k, Node& r, float w, float d) {
    k.box(r, {w, 0.08f, d}, {0, 0, 0}, GRASS);
    // Winding sand path from corner to corner.
    V prev{-w / 2 + 0.4f, 0.08f, d / 2 - 0.4f};
    for (int i = 1; i <= 12; ++i) {
        float t = i / 12.0f;
        V p{-w / 2 + 0.4f + (w - 0.8f) * t, 0.08f,
            d / 2 - 0.4f - (d - 0.8f) * t + 1.4f * std::sin(t * 2.0f * PI)};
        V mid = (prev + p) * 0.5f;
        V dir = p - prev;
        // The extra 0.5 of length pushes a slab 0.25 past both its end points, which closes the
        // wedge-shaped gaps where the direction changes.
        Node* seg = k.box(r, {glm::length(dir) + 0.5f, 0.02f, 0.7f}, mid, SAND_LOT);
        turn(seg, 0, std::atan2(-dir.z, dir.x));
        prev = p;
    }
    // Three round ponds.
    const V ponds[] = {{-2.6f, 0.08f, -2.4f}, {2.8f, 0.08f, 2.0f}, {-2.9f, 0.08f, 2.6f}};
    const float radii[] = {1.1f, 0.9f, 0.7f};
    for (int i = 0; i < 3; ++i) {
        k.cyl(r, radii[i] + 0.1f, radii[i] + 0.1f, 0.05f, ponds[i], STONE, 20);
        pond(k, r, radii[i], ponds[i] + V(0, 0.02f, 0));
    }
    // Steel tube sculpture and a pergola.
    const V s{1.2f, 0.08f, -1.2f};
    for (int i = 0; i < 5; ++i) {
        float a = i * 1.2f;
        strut(k, r, s + V(0.4f * std::cos(a), 0, 0.4f * std::sin(a)),
              s + V(0.6f * std::cos(a + 2.0f), 2.2f + 0.3f * (i % 2), 0.6f * std::sin(a + 2.0f)),
              0.09f, rgb(0xc9d1d9), 0.25f, 0.9f);
    }
    const V pg{-0.5f, 0.08f, 3.3f};
    for (float x : {-1.0f, 1.0f})
        for (float z : {-0.5f, 0.5f})
            k.box(r, {0.1f, 1.8f, 0.1f}, pg + V(x, 0, z), STEEL, 0.4f, 0.6f);
    for (int i = 0; i < 6; ++i)
        k.box(r, {0.08f, 0.06f, 1.2f}, pg + V(-1.0f + 0.4f * i, 1.8f, 0), STEEL, 0.4f, 0.6f);
    for (float z : {-0.5f, 0.5f})
        k.box(r, {2.2f, 0.08f, 0.08f}, pg + V(0, 1.75f, z), STEEL, 0.4f, 0.6f);
    k.palm(r, {3.5f, 0.08f, -3.5f}, 1.0f);
    k.palm(r, {0.6f, 0.08f, 1.0f}, 1.0f);
    k.palm(r, {3.7f, 0.08f, 0.0f}, 0.9f);
    k.tree(r, {-3.9f, 0.08f, -0.3f}, 1.1f);
    k.tree(r, {-0.4f, 0.08f, -3.8f}, 1.0f);
    k.tree(r, {2.2f, 0.08f, 4.0f}, 0.9f);
    k.tree(r, {-1.2f, 0.08f, -0.4f}, 0.8f);
}

void torre_tokio(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C red = rgb(0xff4f1f);
    // Seven tapering lattice segments alternating red-orange and white.
    const int segs = 7;
    const float seg_h = 12.0f / segs;
    // Half-width of the tower at height y; legs, braces and decks share it so that they line up.
    // It gives about 2.33 at the foot and 0.28 at 12.08, the highest point used. Keep y at or
    // below 14.5: beyond that the base is negative, and pow with a fractional exponent returns
    // NaN.
    auto half = [](float y) { return 2.2f * std::pow(1.0f - y / 14.5f, 1.6f) + 0.15f; };
    for (int i = 0; i < segs; ++i) {
        float y0 = 0.08f + seg_h * i, y1 = y0 + seg_h;
        float h0 = half(y0), h1 = half(y1);
        // Even segments are red, so with seven of them both the lowest and the highest are red,
        // and the mast continues in that colour.
        const C c = i % 2 ? WHITE : red;
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                strut(k, r, {sx * h0, y0, sz * h0}, {sx * h1, y1, sz * h1}, 0.14f, c, 0.6f, 0.3f);
        // Cross braces on each face.
        for (int f = 0; f < 4; ++f) {
            // Maps a face, a half-width and a side to a corner point: f 0 and 1 are the -x and +x
            // faces, 2 and 3 the +z and -z faces, and s picks the left or right edge. Two struts
            // with swapped s form the X.
            auto at = [&](float h, float s, float y) {
                return f < 2 ? V((f ? 1.0f : -1.0f) * h, y, s * h)
                             : V(s * h, y, (f == 2 ? 1.0f : -1.0f) * h);
            };
            strut(k, r, at(h0, -1, y0), at(h1, 1, y1), 0.06f, c, 0.6f, 0.3f);
            strut(k, r, at(h0, 1, y0), at(h1, -1, y1), 0.06f, c, 0.6f, 0.3f);
        }
        k.box(r, {2 * h1 + 0.1f, 0.08f, 2 * h1 + 0.1f}, {0, y1 - 0.04f, 0}, c, 0.6f, 0.3f);
    }
    // Two observation decks.
    for (float y : {4.9f, 9.2f}) {
        float hw = half(y) + 0.35f;
        k.box(r, {2 * hw, 0.5f, 2 * hw}, {0, y, 0}, WHITE);
        // The glass band is 0.02 wider than the deck, so it shows 0.01 proud on the four sides; at
        // equal width the surfaces would coincide.
        k.box(r, {2 * hw + 0.02f, 0.25f, 2 * hw + 0.02f}, {0, y + 0.12f, 0}, GLASS, 0.15f, 0.2f);
    }
    k.cyl(r, 0.05f, 0.12f, 2.2f, {0, 12.08f, 0}, red, 8, 0.6f, 0.3f);
    k.ball(r, 0.1f, {0, 14.35f, 0}, rgb(0xff2a2a), 1.0f, 0.5f, 0.0f, 2.5f);
    k.box(r, {3.0f, 0.55f, 0.1f}, {0, 0.3f, 2.6f}, rgb(0x1b1b24), 0.5f);
    sign(k, r, "TOKYO TOWER", {0, 0.58f, 2.7f}, 40.0f, WHITE, red);
}

}  // namespace

void add_city_venues(RecipeBook& book) {
    // The key is the name under which the book holds the builder. The helpers classical and hoop
    // have other parameters and are called from builders instead.
    book.add("pabellon_basquet", pabellon_basquet);
    book.add("estadio_americano", estadio_americano);
    book.add("museo_historia", museo_historia);
    book.add("museo_ciencia", museo_ciencia);
    book.add("museo_natura", museo_natura);
    book.add("zoo", zoo);
    book.add("pista_basquet", pista_basquet);
    book.add("campo_futbol", campo_futbol);
    book.add("parque_diagonal", parque_diagonal);
    book.add("torre_tokio", torre_tokio);
}

}  // namespace tevra::models
