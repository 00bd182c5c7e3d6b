// City-expansion businesses: market hall, tech shop, delivery base, bank branch, the luxury
// restaurant and hotel, the mosaic tower and the Asian-themed shops and pharmacy.
#include <cmath>

#include "models/recipe_parts.h"

namespace tevra::models {

namespace {

// Draws the business buildings of the city expansion, each recipe placing its parts under the
// given root with the front towards +z. Several fix a body centre zc and its front face fz first,
// then position doors, signs and trim from these. The small shops start from _m_shop and add props
// to it. Recipes keep no state of their own and share only what the toolkit caches.
// add_city_business at the end ties the item ids to the functions.
void mercado(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C cream = rgb(0xf0e4c8);
    // The hall is 4 deep, so its front face lies 2 ahead of its centre, at z = 1.1, leaving room
    // for the stalls at z = 2.0.
    const float zc = -0.9f, fz = zc + 2.0f;
    k.box(r, {5.0f, 2.3f, 4.0f}, {0, 0.08f, zc}, cream);
    k.windows(r, 5.0f, 4.0f, 1.0f, 4, 3, 0.5f, 0.9f, GLASS, {0, 0, zc}, false);
    // Half-barrel mosaic roof: a cylinder along x sunk half into the hall.
    MaterialPtr tiles = k.tren(rgb(0xf28c28), rgb(0x3f9a3a), rgb(0xd62828), rgb(0x2f6fd0), 0.3f);
    Node* vault = k.cylm(r, 2.05f, 2.05f, 5.2f, {0, 0, 0}, tiles, 20);
    // Replaces the position cylm gave, which raises the centre by half the length. The axis now
    // lies at 2.38, the top of the hall (0.08 + 2.3), so the lower half is hidden.
    vault->position = {0, 2.38f, zc};
    vault->scale = {1.0f, 1.0f, 0.55f};
    turn(vault, 0, 0, PI / 2);
    k.box(r, {1.2f, 1.6f, 0.06f}, {0, 0.08f, fz + 0.03f}, WOOD);
    k.box(r, {2.6f, 0.55f, 0.1f}, {0, 2.1f, fz + 0.08f}, rgb(0x2e7d32), 0.6f);
    sign(k, r, "MERCAT", {0, 2.38f, fz + 0.16f}, 48.0f);
    // Fruit stalls under red and white awnings.
    const C fruit[] = {rgb(0xe53935), rgb(0xff9800), rgb(0x7cb342), rgb(0xffeb3b)};
    for (int i = 0; i < 2; ++i) {
        float x = i == 0 ? -1.8f : 1.8f;
        k.box(r, {1.6f, 0.6f, 0.8f}, {x, 0.08f, 2.0f}, WOOD);
        // Crates 0.34 wide at steps of 0.38 leave gaps of 0.04, with centres from -0.57 to +0.57
        // around the stall. Adding i to the index starts the second stall one colour later.
        for (int j = 0; j < 4; ++j)
            k.box(r, {0.34f, 0.1f, 0.6f}, {x - 0.57f + 0.38f * j, 0.68f, 2.0f}, fruit[(i + j) % 4],
                  0.6f);
        for (float px : {x - 0.75f, x + 0.75f})
            k.cyl(r, 0.03f, 0.03f, 1.5f, {px, 0.08f, 2.35f}, STEEL, 6);
        for (int s = 0; s < 6; ++s) {
            Node* a = k.box(r, {0.3f, 0.04f, 1.0f}, {x - 0.75f + 0.3f * (s + 0.5f), 1.6f, 2.0f},
                            s % 2 ? WHITE : rgb(0xd62828), 0.8f);
            turn(a, 0.25f);
        }
    }
}

// The footprint arguments go unused: the roof props sit at fixed coordinates that fit the shop
// made by _m_shop, so they must move if that shop changes.
void tienda_electronica(ModelKit& k, Node& r, float, float) {
    _m_shop(k, r, rgb(0x1a237e), {rgb(0x2979ff), rgb(0x82b1ff)}, "TECH", rgb(0x0d1547));
    // Giant glowing screen and a pink phone on the roof.
    const V c{-0.3f, 2.76f, -0.8f};
    k.box(r, {0.2f, 0.4f, 0.2f}, c, NEAR_BLACK);
    k.box(r, {1.9f, 1.15f, 0.1f}, c + V(0, 0.4f, 0), NEAR_BLACK);
    // The lit panel reaches 0.08 ahead of the anchor and the frame only 0.05, so the screen stands
    // proud and the frame shows as a border.
    k.box(r, {1.75f, 1.0f, 0.04f}, c + V(0, 0.47f, 0.06f), rgb(0x2ef2ff), 0.4f, 0.0f, 1.6f);
    Node* phone = k.rbox(r, {0.5f, 0.95f, 0.1f}, {1.15f, 2.76f, -0.5f}, rgb(0xff6fae), 0.85f);
    turn(phone, -0.1f, -0.3f);
    k.box(r, {0.42f, 0.78f, 0.02f}, {1.15f, 2.85f, -0.44f}, NEAR_BLACK, 0.3f);
}

void riders(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C yellow = rgb(0xffcc00), teal = rgb(0x0f8b8d);
    const float zc = -0.5f, fz = zc + 1.4f;
    k.box(r, {4.8f, 2.6f, 2.8f}, {0, 0.08f, zc}, yellow);
    // The band is 0.1 larger than the body both ways, so it juts out 0.05 per side and the faces
    // do not coincide and flicker.
    k.box(r, {4.9f, 0.6f, 2.9f}, {0, 2.2f, zc}, teal);
    sign(k, r, "Glovi", {0, 2.5f, fz + 0.1f}, 52.0f, yellow, rgb(0x0a4f50));
    // Roller door with ribs.
    k.box(r, {2.2f, 1.8f, 0.05f}, {-0.8f, 0.08f, fz + 0.02f}, rgb(0x9ea3a8), 0.6f, 0.4f);
    // Eight ribs from y = 0.25 to 1.65, within the door that spans 0.08 to 1.88.
    for (int i = 0; i < 8; ++i)
        k.box(r, {2.2f, 0.03f, 0.03f}, {-0.8f, 0.25f + 0.2f * i, fz + 0.05f}, rgb(0x7d8186));
    // Roughness 0.15 without emission is what the toolkit treats as glass, so this door lights up
    // at night with the windows; another roughness would leave it dark.
    k.box(r, {0.7f, 1.5f, 0.06f}, {1.4f, 0.08f, fz + 0.03f}, rgb(0x2b3a4a), 0.15f, 0.2f);
    // Yellow cargo bike and two riders with their boxes.
    const V b{1.4f, 0.08f, 1.55f};
    // Wheel centres are raised by the radius, 0.22, so the tyres touch the top of the slab at
    // 0.08.
    for (float x : {-0.45f, 0.45f}) cyl_z(k, r, 0.22f, 0.05f, b + V(x, 0.22f, 0), NEAR_BLACK, 12);
    k.box(r, {0.55f, 0.45f, 0.5f}, b + V(0.45f, 0.45f, 0), yellow);
    strut(k, r, b + V(-0.45f, 0.22f, 0), b + V(0.1f, 0.6f, 0), 0.05f, teal);
    k.box(r, {0.2f, 0.05f, 0.12f}, b + V(-0.2f, 0.68f, 0), NEAR_BLACK);
    for (int i = 0; i < 2; ++i) {
        V p{-1.8f + 0.8f * i, 0.08f, 1.5f + 0.2f * i};
        Node* rider = k.person(r, p, teal, rgb(0x2b1d14));
        // Yaws of 0.4 and -0.4 turn the two riders slightly towards each other.
        rider->set_yaw(0.4f - 0.8f * i);
        // Parented to the rider, so the box turns with the figure; negative z is behind its back,
        // and the box starts 0.01 clear of the torso.
        k.box(*rider, {0.32f, 0.32f, 0.26f}, {0, 0.22f, -0.25f}, yellow);
    }
}

void sucursal_banco(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const float zc = -0.6f, fz = zc + 1.2f;
    k.box(r, {3.3f, 2.5f, 2.4f}, {0, 0.08f, zc}, STONE);
    // The porch is a stack whose heights depend on each other: the step tops out at 0.23, columns
    // of 1.7 reach 1.93, the beam of 0.18 reaches 2.11, and the roof starts there. Changing one
    // height means shifting everything above it.
    k.box(r, {2.6f, 0.15f, 1.0f}, {0, 0.08f, fz + 0.5f}, lighten(STONE, 0.1f));
    k.column_row(r, 4, 2.2f, fz + 0.75f, 1.7f, 0.12f, WHITE, 0.23f);
    k.box(r, {2.7f, 0.18f, 1.1f}, {0, 1.93f, fz + 0.5f}, WHITE);
    // With the ridge running along z, the triangular gable faces the street.
    k.roof(r, 2.7f, 0.5f, 1.1f, {0, 2.11f, fz + 0.5f}, rgb(0xeeeae0), false);
    sign(k, r, "BANC", {0, 2.02f, fz + 1.08f}, 30.0f, WHITE, rgb(0x1f2f5c));
    k.box(r, {0.7f, 1.4f, 0.06f}, {0, 0.23f, fz + 0.03f}, rgb(0x2b3a4a), 0.15f, 0.2f);
    // Cash point with a glowing screen.
    k.box(r, {0.55f, 1.3f, 0.3f}, {1.35f, 0.08f, fz + 0.15f}, rgb(0x4a4d55), 0.5f, 0.3f);
    k.box(r, {0.36f, 0.26f, 0.03f}, {1.35f, 0.9f, fz + 0.31f}, rgb(0x6fe0ff), 0.4f, 0.0f, 1.5f);
    k.box(r, {0.3f, 0.05f, 0.12f}, {1.35f, 0.7f, fz + 0.35f}, NEAR_BLACK);
    // Giant gold coin on the roof.
    cyl_z(k, r, 0.8f, 0.18f, {0, 3.5f, zc}, GOLD, 24, 0.3f, 0.9f);
    // Narrower but 0.02 thicker than the disc before it, so its lighter face stands out and leaves
    // a darker rim.
    cyl_z(k, r, 0.62f, 0.2f, {0, 3.5f, zc}, lighten(GOLD, 0.15f), 24, 0.3f, 0.9f);
    // The pedestal ends at 3.18, above the coin's lowest edge at 2.7, so the coin looks set into
    // it.
    k.box(r, {0.4f, 0.6f, 0.3f}, {0, 2.58f, zc}, STONE);
}

void restaurante_lujo(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C black = rgb(0x151515);
    const float zc = -0.5f, fz = zc + 1.3f;
    k.box(r, {5.0f, 2.6f, 2.6f}, {0, 0.08f, zc}, black);
    k.box(r, {5.1f, 0.12f, 2.7f}, {0, 2.68f, zc}, GOLD, 0.3f, 0.8f);
    k.box(r, {5.05f, 0.06f, 2.65f}, {0, 1.9f, zc}, GOLD, 0.3f, 0.8f);
    // Warm glowing window front with gold mullions.
    k.box(r, {4.2f, 1.4f, 0.05f}, {0, 0.35f, fz + 0.02f}, rgb(0xffcf7a), 0.4f, 0.0f, 0.9f);
    // The inclusive bound gives seven mullions for six bays, from -2.1 to 2.1, matching the ends
    // of the 4.2 wide window.
    for (int i = 0; i <= 6; ++i)
        k.box(r, {0.05f, 1.4f, 0.07f}, {-2.1f + 0.7f * i, 0.35f, fz + 0.04f}, GOLD, 0.3f, 0.8f);
    sign(k, r, "GOURMET", {0, 2.3f, fz + 0.06f}, 50.0f, GOLD, NEAR_BLACK);
    sign(k, r, "★ ★ ★", {0, 2.05f, fz + 0.06f}, 26.0f, GOLD, NEAR_BLACK);
    // Terrace tables with glowing candles, potted shrubs.
    for (float x : {-1.5f, 0.0f, 1.5f}) {
        k.cyl(r, 0.04f, 0.06f, 0.6f, {x, 0.08f, 1.45f}, NEAR_BLACK, 8);
        k.cyl(r, 0.35f, 0.35f, 0.05f, {x, 0.68f, 1.45f}, WHITE, 14);
        k.cyl(r, 0.025f, 0.025f, 0.12f, {x, 0.73f, 1.45f}, WHITE, 6);
        // A ball is placed by its centre, unlike the cylinders below it, which stack up to 0.85.
        // The flame's half height is about 0.045, so at 0.9 it rests just above the candle.
        k.ball(r, 0.035f, {x, 0.9f, 1.45f}, rgb(0xffb347), 1.3f, 0.5f, 0.0f, 2.5f);
        for (float dx : {-0.45f, 0.45f})
            k.box(r, {0.25f, 0.45f, 0.25f}, {x + dx, 0.08f, 1.45f}, GOLD, 0.4f, 0.6f);
    }
    for (float x : {-2.3f, 2.3f}) {
        k.cyl(r, 0.2f, 0.16f, 0.4f, {x, 0.08f, 1.0f}, NEAR_BLACK, 10);
        k.ball(r, 0.3f, {x, 0.75f, 1.0f}, rgb(0x2f7a36), 1.2f);
    }
}

void hotel_lujo(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C blue = rgb(0x9fd3ec);
    k.box(r, {5.0f, 1.2f, 4.6f}, {0, 0.08f, -0.3f}, rgb(0xe8eef2));
    k.box(r, {4.2f, 0.8f, 0.06f}, {0, 0.25f, 2.01f}, GLASS, 0.15f, 0.2f);
    // The sail: stacked slices whose depth follows a curve, on a white spine at the back.
    const int n = 17;
    const float spine_z = -2.1f;
    // Slices are one unit tall and start on the podium at 1.28, so they stack without gaps; the
    // last ends at 18.28, just below the spine's top at 18.68.
    for (int i = 0; i < n; ++i) {
        float t = (static_cast<float>(i) + 0.5f) / n;
        // t is the middle of the slice, from about 0.03 to 0.97. The depth is about 2.0 at the
        // bottom, 3.3 half way up and 1.3 at the top, while the width shrinks from 3.0 to about
        // 1.87.
        float depth = 0.6f + 3.3f * std::sin(PI * (0.12f + 0.8f * t)) * (1.0f - 0.35f * t);
        float width = 3.0f - 1.2f * t * t;
        const V size{width, 1.0f, depth};
        // Moving each slice forward by half its depth keeps the back faces flush at the spine, so
        // the whole curve shows at the front. The window material must get the same size as the
        // slice, and its floor height of 1.0 gives one storey per slice.
        k.wbox(r, size, {0, 1.28f + 1.0f * i, spine_z + depth / 2},
               k.win_mat(blue, size, 1.0f, rgb(0x4f86b8), 0.8f, 0.6f, 0.0f));
    }
    k.box(r, {0.6f, 18.6f, 0.6f}, {0, 0.08f, spine_z - 0.1f}, WHITE);
    k.cyl(r, 0.0f, 0.25f, 1.5f, {0, 18.68f, spine_z - 0.1f}, WHITE, 8);
    // Dark board with the name in gold, a red carpet, two palms.
    k.box(r, {3.2f, 0.6f, 0.1f}, {0, 1.35f, 2.05f}, rgb(0x1b1b24), 0.5f);
    sign(k, r, "HOTEL VELA", {0, 1.65f, 2.14f}, 44.0f, GOLD, NEAR_BLACK);
    k.box(r, {0.9f, 0.02f, 1.4f}, {0, 0.08f, 2.6f}, rgb(0xb3122e));
    k.palm(r, {-2.0f, 0.08f, 2.0f}, 0.85f);
    k.palm(r, {2.0f, 0.08f, 2.0f}, 0.85f);
}

void torre_agbar(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    k.cyl(r, 2.6f, 2.7f, 0.5f, {0, 0.08f, 0}, rgb(0x9aa3ad), 24);
    MaterialPtr skin = k.tren(rgb(0xd62828), rgb(0x2f6fd0), rgb(0xf28c28), rgb(0x4fd8e8), 0.6f);
    k.cylm(r, 1.7f, 1.8f, 12.0f, {0, 0.58f, 0}, skin, 24);
    // The ball is centred on the shaft's top (0.58 + 12) with the same radius of 1.7, so its lower
    // half is hidden and the upper half forms the dome. Squash 1.5 makes it 2.55 high, up to
    // 15.13, which is why a mast starting at 14.9 is rooted inside it.
    k.ballm(r, 1.7f, {0, 12.58f, 0}, skin, 1.5f);
    k.cyl(r, 0.03f, 0.05f, 2.0f, {0, 14.9f, 0}, STEEL, 6, 0.4f, 0.6f);
    k.box(r, {1.2f, 1.4f, 0.06f}, {0, 0.58f, 1.8f}, rgb(0x2b3a4a), 0.15f, 0.2f);
}

void gashapon(ModelKit& k, Node& r, float, float) {
    _m_shop(k, r, rgb(0xfff0f6), {rgb(0xff6fae), WHITE}, "GASHAPON", rgb(0xe0457b));
    const C caps[] = {rgb(0xff4f79), rgb(0x3a86ff), rgb(0xffd23f), rgb(0x7cc35a), rgb(0x9b5de5)};
    for (int i = 0; i < 3; ++i) {
        float x = -0.5f + 0.5f * i;
        const C body = caps[(i + 2) % 5];
        k.box(r, {0.4f, 0.6f, 0.35f}, {x, 0.08f, 1.25f}, body, 0.5f);
        // Alpha 0.5 lets the capsules inside show through.
        k.ball(r, 0.2f, {x, 0.9f, 1.25f}, rgb(0xdff4ff, 0.5f), 1.0f, 0.15f, 0.2f);
        // Four capsules in a two by two grid: c % 2 picks the column and c / 2, an integer
        // division, the row, at heights 0.82 and 0.92.
        for (int c = 0; c < 4; ++c)
            k.ball(r, 0.06f, {x - 0.07f + 0.14f * (c % 2), 0.82f + 0.1f * (c / 2), 1.25f},
                   caps[(i + c) % 5]);
        k.cyl(r, 0.06f, 0.06f, 0.03f, {x, 0.45f, 1.43f}, WHITE, 10);
    }
    // Giant capsule on the roof: coloured top, white bottom.
    k.ball(r, 0.75f, {0.2f, 3.5f, -0.6f}, rgb(0xff4f79), 0.9f, 0.4f);
    k.ball(r, 0.76f, {0.2f, 3.3f, -0.6f}, WHITE, 0.75f, 0.4f);
    // The ring is wider than both halves (0.78 against 0.75 and 0.76) and covers the height where
    // their surfaces cross, hiding the uneven seam.
    k.cyl(r, 0.78f, 0.78f, 0.06f, {0.2f, 3.38f, -0.6f}, rgb(0xe0457b), 18);
}

void restaurante_coreano(ModelKit& k, Node& r, float, float) {
    _m_shop(k, r, rgb(0x4a2f25), {rgb(0xc62828), rgb(0x8e1b1b)}, "K-BBQ", rgb(0x7f1d1d));
    for (float x : {-1.55f, 1.55f}) {
        k.cyl(r, 0.01f, 0.01f, 0.2f, {x, 1.25f, 1.3f}, NEAR_BLACK, 4);
        // The lantern's top is at about 1.31, above the cord's lower end at 1.25, so the two
        // overlap and no gap shows.
        k.ball(r, 0.16f, {x, 1.1f, 1.3f}, rgb(0xff3b30), 1.3f, 0.5f, 0.0f, 1.8f);
    }
    // Low table with a glowing grill at its centre.
    k.cyl(r, 0.45f, 0.45f, 0.06f, {0.0f, 0.5f, 1.35f}, WOOD, 14);
    // The leg reaches from the slab at 0.08 to 0.5, exactly where the table top begins.
    k.cyl(r, 0.06f, 0.08f, 0.42f, {0.0f, 0.08f, 1.35f}, NEAR_BLACK, 8);
    k.cyl(r, 0.2f, 0.2f, 0.05f, {0.0f, 0.56f, 1.35f}, rgb(0xff6a2a), 14, 0.5f, 0.0f, 2.0f);
}

void farmacia(ModelKit& k, Node& r, float, float) {
    _m_shop(k, r, rgb(0xf7f7f7), {rgb(0x00897b), WHITE}, "FARMÀCIA", rgb(0x00695c));
    // Glowing green cross on a post at the front corner.
    k.cyl(r, 0.04f, 0.05f, 2.0f, {-1.75f, 0.08f, 1.6f}, STEEL, 8, 0.4f, 0.6f);
    const C green = rgb(0x20d060);
    // The bar spans y = 2.2 to 2.4 and the upright 2.0 to 2.6, so both are centred on 2.3. The
    // post ends at 2.08, inside the upright's foot.
    k.box(r, {0.6f, 0.2f, 0.1f}, {-1.75f, 2.2f, 1.6f}, green, 0.4f, 0.0f, 2.0f);
    k.box(r, {0.2f, 0.6f, 0.1f}, {-1.75f, 2.0f, 1.6f}, green, 0.4f, 0.0f, 2.0f);
}

}  // namespace

// Ids must match the item ids the library looks up, or the item falls back to the plain box.
// Adding an id twice replaces the earlier recipe.
void add_city_business(RecipeBook& book) {
    book.add("mercado", mercado);
    book.add("tienda_electronica", tienda_electronica);
    book.add("riders", riders);
    book.add("sucursal_banco", sucursal_banco);
    book.add("restaurante_lujo", restaurante_lujo);
    book.add("hotel_lujo", hotel_lujo);
    book.add("torre_agbar", torre_agbar);
    book.add("gashapon", gashapon);
    book.add("restaurante_coreano", restaurante_coreano);
    book.add("farmacia", farmacia);
}

}  // namespace tevra::models
