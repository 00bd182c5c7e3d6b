// City-expansion supplies and industry: solar panels and farm, rain-water tank, the textile
// mill, the steel works, and the telephone booth.
#include <cmath>

#include "models/recipe_parts.h"

namespace tevra::models {

namespace {

// Only the ground follows w and d. The panels and the box keep fixed coordinates around the lot's
// centre, so a much smaller lot would leave them past its edge.
void placas_solares(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, GRASS);
    for (float z : {-1.0f, 0.4f}) solar_row(k, r, {0, 0.08f, z}, 3, 1.0f);
    k.box(r, {0.4f, 0.5f, 0.3f}, {1.4f, 0.08f, 1.5f}, rgb(0xdfe3e8));
}

void deposito_agua(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C pale = rgb(0xb8ddf0), blue = rgb(0x1f6fc0);
    // Centre of the tank's foot. The bands, cone, cap and sign are offsets from it and move with
    // it.
    const V c{-0.6f, 0.08f, -0.6f};
    k.cyl(r, 1.5f, 1.5f, 3.0f, c, pale, 24, 0.5f, 0.2f);
    // A radius of 1.53 against the tank's 1.5 leaves each band 0.03 proud; at an equal radius the
    // two surfaces would coincide.
    for (float y : {0.6f, 1.5f, 2.4f})
        k.cyl(r, 1.53f, 1.53f, 0.12f, c + V(0, y, 0), blue, 24, 0.5f, 0.3f);
    // The first radius is the top and the second the foot, so this narrows upwards from the tank's
    // rim at 3.0 to 3.8. The steel cap starts at 3.7 and overlaps the tip.
    k.cyl(r, 0.15f, 1.6f, 0.8f, c + V(0, 3.0f, 0), rgb(0x9cc8e0), 24, 0.5f, 0.2f);
    k.cyl(r, 0.2f, 0.2f, 0.3f, c + V(0, 3.7f, 0), STEEL, 10);
    k.box(r, {1.3f, 0.6f, 0.08f}, c + V(0, 1.0f, 1.5f), WHITE);
    // Boxes are placed by the centre of their base, signs by their middle: the plate spans 1.0 to
    // 1.6 above c, so the text goes at 1.3, and at z 1.58 it clears the plate's front at 1.54.
    sign(k, r, "AIGUA", c + V(0, 1.3f, 1.58f), 38.0f, WHITE, blue);
    // Pump house with blue pipes and a glowing blue lamp.
    const V h{1.7f, 0.08f, 1.4f};
    k.box(r, {1.6f, 1.3f, 1.3f}, h, rgb(0xe8e2d4));
    k.box(r, {1.75f, 0.12f, 1.45f}, h + V(0, 1.3f, 0), blue);
    k.box(r, {0.5f, 0.9f, 0.05f}, h + V(0, 0, 0.66f), rgb(0x5a6068));
    k.ball(r, 0.1f, h + V(0.55f, 1.05f, 0.7f), rgb(0x4fb0ff), 1.0f, 0.4f, 0.0f, 2.2f);
    // The pipes use lot coordinates, not offsets from c or h, so moving the tank or the pump house
    // means moving them by hand.
    cyl_x(k, r, 0.12f, 1.6f, {0.35f, 0.4f, 0.6f}, blue, 10, 0.4f, 0.5f);
    strut(k, r, {0.9f, 0.25f, 0.15f}, {0.9f, 0.25f, 1.0f}, 0.2f, blue, 0.4f, 0.5f);
    cyl_x(k, r, 0.1f, 2.4f, {0.2f, 0.2f, -2.4f}, blue, 10, 0.4f, 0.5f);
}

void parque_solar(ModelKit& k, Node& r, float w, float d) {
    k.box(r, {w, 0.08f, d}, {0, 0, 0}, SAND_LOT);
    // Rows fall at z -3.0, -1.5, 0 and 1.5, leaving the front strip free for the hut, whose back
    // wall is at z 2.5.
    for (int i = 0; i < 4; ++i) solar_row(k, r, {0.6f, 0.08f, -3.0f + 1.5f * i}, 6, 0.95f);
    // Control hut with its glowing yellow light.
    k.box(r, {1.2f, 1.2f, 1.0f}, {-3.1f, 0.08f, 3.0f}, WHITE);
    k.box(r, {1.35f, 0.1f, 1.15f}, {-3.1f, 1.28f, 3.0f}, PANEL);
    k.ball(r, 0.1f, {-3.1f, 1.45f, 3.0f}, rgb(0xffd21f), 1.0f, 0.4f, 0.0f, 2.4f);
    k.box(r, {0.4f, 0.8f, 0.05f}, {-3.1f, 0.08f, 3.51f}, rgb(0x5a6068));
    // Perimeter fence.
    const float h = w / 2 - 0.1f;
    // Each pass lays one fence panel across and one along. Both the offset and the length come
    // from w, so the fence follows the lot's edge on a square lot, where d equals w.
    for (float s : {-h, h}) {
        k.box(r, {2 * h, 0.7f, 0.03f}, {0, 0.08f, s}, rgb(0x9aa3ad, 0.6f), 0.6f, 0.5f);
        k.box(r, {0.03f, 0.7f, 2 * h}, {s, 0.08f, 0}, rgb(0x9aa3ad, 0.6f), 0.6f, 0.5f);
    }
}

void fabrica_textil(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C brick = rgb(0xa8553a);
    // fz is the plane of the front wall, half the 3.4 depth ahead of zc. The door and the name
    // plate hang on it, so it must change along with the depth.
    const float zc = -0.9f, fz = zc + 1.7f;
    k.box(r, {6.4f, 2.6f, 3.4f}, {0.2f, 0.08f, zc}, brick);
    k.windows(r, 6.4f, 3.4f, 1.3f, 8, 0, 0.45f, 0.9f, GLASS, {0.2f, 0, zc}, false);
    // Sawtooth roof: steep glazed faces and sloping backs.
    for (int i = 0; i < 4; ++i) {
        // Four bays of 0.85 fill the 3.4 depth, starting at the back wall; with zc at -0.9 their
        // centres run from -2.175 to 0.375.
        float z = zc - 1.7f + 0.85f * (i + 0.5f);
        // Tilted by 0.5 radians, the 0.95 slab covers about 0.83 of its 0.85 bay and climbs about
        // 0.46, which matches the 0.45 pane set near the bay's front edge.
        Node* slope = k.box(r, {6.4f, 0.08f, 0.95f}, {0.2f, 3.05f, z}, rgb(0x6d6a66));
        turn(slope, -0.5f);
        k.box(r, {6.4f, 0.45f, 0.05f}, {0.2f, 2.68f, z + 0.41f}, GLASS, 0.15f, 0.2f);
    }
    // Tall brick chimney.
    k.cyl(r, 0.3f, 0.45f, 7.0f, {-3.3f, 0.08f, -2.1f}, brick, 12);
    k.cyl(r, 0.36f, 0.36f, 0.3f, {-3.3f, 7.08f, -2.1f}, darken(brick, 0.3f), 12);
    k.box(r, {2.4f, 0.5f, 0.08f}, {0.2f, 2.0f, fz + 0.05f}, darken(brick, 0.4f));
    sign(k, r, "TÈXTIL", {0.2f, 2.25f, fz + 0.11f}, 40.0f, WHITE, darken(brick, 0.4f));
    k.box(r, {1.4f, 1.6f, 0.06f}, {-1.8f, 0.08f, fz + 0.03f}, rgb(0x5a6068));
    // Giant thread spools in the yard and a delivery van.
    const C threads[] = {rgb(0xff4f79), rgb(0x3a86ff), rgb(0xffd23f)};
    for (int i = 0; i < 3; ++i) {
        // A spool stacks from the ground up: a 0.08 disc, 0.8 of thread, then the second disc at
        // 0.88.
        V p{-1.0f + 1.0f * i, 0.08f, 2.0f};
        k.cyl(r, 0.4f, 0.4f, 0.08f, p, WOOD, 14);
        k.cyl(r, 0.3f, 0.3f, 0.8f, p + V(0, 0.08f, 0), threads[i], 14);
        k.cyl(r, 0.4f, 0.4f, 0.08f, p + V(0, 0.88f, 0), WOOD, 14);
    }
    van(k, r, {2.6f, 0.08f, 2.1f}, WHITE);
}

void fabrica_metal(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, rgb(0x8d8f94));
    const C steel = rgb(0x6d7480);
    const float zc = -0.8f, fz = zc + 2.0f;
    k.box(r, {5.0f, 3.4f, 4.0f}, {-0.8f, 0.08f, zc}, steel, 0.6f, 0.5f);
    k.roof(r, 5.2f, 0.8f, 4.2f, {-0.8f, 3.48f, zc}, rgb(0x4a5058), false);
    // Furnace mouth glowing orange.
    k.box(r, {1.6f, 1.4f, 0.2f}, {-0.8f, 0.3f, fz}, NEAR_BLACK);
    // The glowing plate is centred on the front face of the dark surround, so half its 0.05
    // thickness shows; buried deeper it would vanish inside the solid box.
    k.box(r, {1.3f, 1.1f, 0.05f}, {-0.8f, 0.45f, fz + 0.1f}, rgb(0xff7a1a), 0.4f, 0.0f, 3.0f);
    k.box(r, {3.8f, 0.55f, 0.1f}, {-0.8f, 2.5f, fz + 0.05f}, NEAR_BLACK);
    sign(k, r, "METAL·LÚRGIA", {-0.8f, 2.77f, fz + 0.12f}, 36.0f, rgb(0xffb347), NEAR_BLACK);
    // Tall white chimneys with red bands.
    for (int i = 0; i < 2; ++i) {
        // Chimneys stand inside the hall's footprint and pass through the roof. The second is one
        // unit shorter, and its bands drop by the same i, so they keep their distance from the
        // top.
        V p{-2.4f + 1.3f * i, 0.08f, -2.6f};
        k.cyl(r, 0.28f, 0.36f, 8.0f - i, p, WHITE, 12);
        for (float y : {5.6f, 6.6f})
            k.cyl(r, 0.32f, 0.32f, 0.4f, p + V(0, y - i, 0), rgb(0xd62828), 12);
    }
    // Silo and a conveyor up to it.
    const V s{2.8f, 0.08f, -1.6f};
    k.cyl(r, 0.8f, 0.8f, 3.6f, s, rgb(0xb8bec6), 16, 0.5f, 0.6f);
    k.cyl(r, 0.0f, 0.85f, 0.6f, s + V(0, 3.6f, 0), rgb(0x9aa3ad), 16, 0.5f, 0.6f);
    for (float x : {-0.6f, 0.6f}) k.box(r, {0.12f, 1.0f, 0.12f}, s + V(x, 0, 0.6f), steel);
    // The upper end stops about 0.73 from the silo's axis, inside its 0.8 radius, so no gap shows.
    // Moving s means moving this end too.
    strut(k, r, {1.9f, 0.4f, 2.6f}, {2.6f, 3.2f, -0.9f}, 0.35f, rgb(0x3c3f45), 0.6f, 0.5f);
    k.box(r, {0.8f, 0.3f, 0.6f}, {1.9f, 0.08f, 2.7f}, rgb(0x5a5048));
    for (int i = 0; i < 3; ++i)
        k.box(r, {0.4f, 0.25f, 0.3f}, {1.2f - 0.5f * i, 0.08f, 2.6f}, rgb(0x8a5a3b), 0.5f, 0.5f);
}

void cabina(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C blue = rgb(0x1f5fbf);
    k.box(r, {0.95f, 2.1f, 0.95f}, {0, 0.08f, 0}, blue);
    k.box(r, {1.05f, 0.15f, 1.05f}, {0, 2.18f, 0}, darken(blue, 0.3f));
    // Glass door and side panes, the phone inside.
    k.box(r, {0.7f, 1.5f, 0.04f}, {0, 0.3f, 0.48f}, GLASS, 0.15f, 0.2f);
    k.box(r, {0.05f, 0.08f, 0.4f}, {0.3f, 1.0f, 0.52f}, rgb(0xc0c0c0), 0.3f, 0.7f);
    for (float x : {-0.48f, 0.48f}) k.box(r, {0.04f, 1.2f, 0.6f}, {x, 0.6f, 0}, GLASS, 0.15f, 0.2f);
    k.box(r, {0.3f, 0.4f, 0.12f}, {0, 1.0f, -0.4f}, rgb(0x3a3d44));
    k.box(r, {0.08f, 0.2f, 0.06f}, {-0.1f, 1.15f, -0.32f}, NEAR_BLACK);
    k.box(r, {0.9f, 0.22f, 0.05f}, {0, 1.9f, 0.5f}, darken(blue, 0.4f));
    sign(k, r, "TELÈFON", {0, 2.01f, 0.54f}, 18.0f, WHITE, blue);
}

}  // namespace

// The builders have internal linkage, so other source files reach them through the book. The
// string is the key they are registered under, and each builder must keep the same four-parameter
// shape.
void add_city_industry(RecipeBook& book) {
    book.add("placas_solares", placas_solares);
    book.add("deposito_agua", deposito_agua);
    book.add("parque_solar", parque_solar);
    book.add("fabrica_textil", fabrica_textil);
    book.add("fabrica_metal", fabrica_metal);
    book.add("cabina", cabina);
}

}  // namespace tevra::models
