// City-expansion homes and template shops: flats, the tall tower, the kiosk and the street
// shops with their rooftop props.
#include "models/recipe_parts.h"

namespace tevra::models {

namespace {

// These accents sit in the anonymous namespace, so other files can define the same names with
// different values. Changing one recolours more than one shop: GREEN, for example, is used by bar,
// fruteria and tienda_deporte.
const C RED = rgb(0xd32f2f);
const C GREEN = rgb(0x2e7d32);
const C BLUE = rgb(0x1e88e5);

// The width and depth reach only the paved lot. The block and everything fixed to it have set
// sizes, so a larger plot adds paving around the same building.
void pisos_humildes(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const V size{3.2f, 6.0f, 3.0f};
    // zc is the depth centre of the block and fz its front face, here -0.3 + 1.5 = 1.2. Balconies
    // and door are placed from fz, so they stay on the wall if the depth changes.
    const float zc = -0.3f, fz = zc + size.z / 2;
    k.wbox(r, size, {0, 0.08f, zc}, k.win_mat(rgb(0x8d6e57), size, 1.1f, rgb(0x6f8fa8)));
    k.box(r, {3.3f, 0.12f, 3.1f}, {0, 6.08f, zc}, rgb(0x6d5443));
    // Four balconies, each with a line of washing in many colours.
    const C washing[] = {rgb(0xff4f79), rgb(0x3a86ff), rgb(0xffd23f),
                         WHITE,         rgb(0x7cc35a), rgb(0xff8c1a)};
    for (int i = 0; i < 4; ++i) {
        // The balconies zigzag upwards: even i goes left, odd i goes right and 1.1 higher, and i /
        // 2 adds 2.2 per pair. That gives heights 1.3, 2.4, 3.5 and 4.6.
        float x = i % 2 == 0 ? -0.8f : 0.8f,
              y = 1.3f + 2.2f * static_cast<float>(i / 2) + (i % 2) * 1.1f;
        k.box(r, {1.1f, 0.07f, 0.45f}, {x, y, fz + 0.22f}, rgb(0xcfc6b8));
        k.box(r, {1.1f, 0.35f, 0.04f}, {x, y + 0.07f, fz + 0.43f}, rgb(0x4a4d55), 0.5f, 0.5f);
        k.box(r, {1.0f, 0.015f, 0.015f}, {x, y + 0.75f, fz + 0.35f}, WHITE);
        // Each garment is 0.26 tall from y + 0.5, so its top at y + 0.76 overlaps the line strung
        // at y + 0.75. Starting the colours at i gives neighbouring balconies different sequences,
        // and the modulo is needed for i = 3, j = 3, where the sum reaches 6.
        for (int j = 0; j < 4; ++j)
            k.box(r, {0.18f, 0.26f, 0.02f}, {x - 0.36f + 0.24f * j, y + 0.5f, fz + 0.35f},
                  washing[(i + j) % 6]);
    }
    k.box(r, {0.9f, 1.6f, 0.06f}, {0, 0.08f, fz + 0.02f}, rgb(0x4a3326));
    // The mast stands on the roof slab, whose top is 6.08 + 0.12 = 6.2. It ends at 7.5, above both
    // crossbars.
    k.cyl(r, 0.03f, 0.03f, 1.3f, {0.9f, 6.2f, zc - 0.6f}, STEEL, 6);
    k.box(r, {0.9f, 0.04f, 0.04f}, {0.9f, 7.0f, zc - 0.6f}, STEEL);
    k.box(r, {0.6f, 0.04f, 0.04f}, {0.9f, 7.3f, zc - 0.6f}, STEEL);
    k.cyl(r, 0.3f, 0.3f, 0.6f, {-0.8f, 6.2f, zc}, rgb(0xd8d8d8), 10);
}

void edificio_alto(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const V size{3.0f, 21.3f, 2.8f};
    const float zc = -0.3f, fz = zc + size.z / 2;
    // The same size goes to the box and to its window material, so the two must change together.
    // The 1.1 passed here is also the balcony spacing used below.
    k.wbox(r, size, {0, 0.08f, zc}, k.win_mat(rgb(0xefe2c6), size, 1.1f));
    k.box(r, {3.1f, 0.15f, 2.9f}, {0, 21.38f, zc}, rgb(0xd8c9a8));
    // A column of glass-fronted balconies up the front.
    for (int i = 1; i < 19; ++i) {
        float y = 0.08f + 1.1f * i;
        k.box(r, {1.0f, 0.06f, 0.45f}, {0.5f, y, fz + 0.22f}, WHITE);
        k.box(r, {1.0f, 0.4f, 0.03f}, {0.5f, y + 0.06f, fz + 0.44f}, rgb(0x9fd0e8), 0.15f, 0.2f);
    }
    // The tank rests on the slab top, 21.38 + 0.15 = 21.53, and is 1.0 tall, which is why its lid
    // starts at 22.53.
    k.cyl(r, 0.55f, 0.55f, 1.0f, {-0.5f, 21.53f, zc - 0.3f}, rgb(0xcfd6dc), 12, 0.5f, 0.4f);
    k.box(r, {1.1f, 0.05f, 1.1f}, {-0.5f, 22.53f, zc - 0.3f}, STEEL);
    // The door spans x from -1.2 to -0.2, while the balconies span 0 to 1.0, so the two columns
    // never overlap.
    k.box(r, {1.0f, 2.0f, 0.06f}, {-0.7f, 0.08f, fz + 0.02f}, rgb(0x2b3a4a), 0.15f, 0.2f);
    k.bush(r, {-1.5f, 0.08f, 1.6f});
    k.bush(r, {1.5f, 0.08f, 1.6f});
    k.bush(r, {0.6f, 0.08f, 1.7f}, 0.8f);
}

void kiosko(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C green = rgb(0x2f7d4a);
    k.box(r, {1.3f, 1.6f, 1.0f}, {0, 0.08f, -0.1f}, green);
    k.box(r, {1.6f, 0.1f, 1.4f}, {0, 1.68f, 0.0f}, darken(green, 0.3f));
    // A cylinder with a zero top radius and four sides is a pyramid. Its corners start on the
    // axes, so the quarter-pi turn is needed to line its edges up with the square kiosk. A base
    // radius of 1.0 gives sides of about 1.41.
    Node* top = k.cyl(r, 0.0f, 1.0f, 0.35f, {0, 1.78f, 0.0f}, green, 4);
    turn(top, 0, PI / 4);
    // Wooden shelf of coloured magazines on the front.
    k.box(r, {1.2f, 0.5f, 0.25f}, {0, 0.5f, 0.52f}, WOOD);
    const C mags[] = {rgb(0xff4f79), rgb(0xffd23f), rgb(0x3a86ff),
                      WHITE,         rgb(0xff8c1a), rgb(0x9b5de5)};
    // Six magazines 0.16 wide at a pitch of 0.18 run from -0.45 to 0.45 with gaps of 0.02. The
    // loop count must match the mags array, which is indexed without a modulo.
    for (int i = 0; i < 6; ++i) {
        Node* m = k.box(r, {0.16f, 0.22f, 0.02f}, {-0.45f + 0.18f * i, 0.82f, 0.6f}, mags[i], 0.7f);
        turn(m, -0.3f);
    }
    k.box(r, {1.2f, 0.32f, 0.06f}, {0, 1.29f, 0.42f}, darken(green, 0.35f));
    // The text is centred on the board, 1.29 + 0.16 = 1.45, and sits at z 0.48, just ahead of the
    // board's front face at 0.45, so the board does not hide it.
    sign(k, r, "PREMSA", {0, 1.45f, 0.48f}, 30.0f, WHITE, darken(green, 0.5f));
}

// The plot size is left unnamed because nothing here reads it. The parameters remain so that the
// function has the same signature as the other recipes passed to book.add. The same holds for the
// shops below.
void bar(ModelKit& k, Node& r, float, float) {
    _m_shop(k, r, rgb(0xe8d9b0), {GREEN, rgb(0x1b5e20)}, "BAR", rgb(0x1b5e20));
    k.cyl(r, 0.28f, 0.28f, 0.6f, {-0.35f, 0.08f, 1.3f}, WOOD, 12);
    // The hoops have radius 0.3 against the barrel's 0.28, so they stand out by 0.02. With equal
    // radii the surfaces would coincide.
    for (float y : {0.18f, 0.52f})
        k.cyl(r, 0.3f, 0.3f, 0.05f, {-0.35f, y, 1.3f}, NEAR_BLACK, 12, 0.5f, 0.5f);
    // Blackboard easel with the day's tapas.
    Node* board = k.box(r, {0.6f, 0.75f, 0.04f}, {0, 0, 0}, rgb(0x1f2a24));
    // Assigning position replaces the placement given at creation, so these coordinates address
    // the middle of the board. At 0.75 tall it then reaches from 0.125 to 0.875.
    board->position = {0.4f, 0.5f, 1.35f};
    turn(board, -0.2f);
    Node* t = sign(k, r, "TAPAS", {0.4f, 0.65f, 1.4f}, 20.0f, WHITE, rgb(0x1f2a24));
    // The lettering is a separate node and does not follow the board. It needs the same tilt or it
    // would cut into the surface.
    turn(t, -0.2f);
}

void kebab(ModelKit& k, Node& r, float, float) {
    _m_shop(k, r, rgb(0xf1e0c0), {RED, WHITE}, "KEBAB", rgb(0xb71c1c));
    // Meat spit on a steel stand by the window.
    k.box(r, {0.5f, 0.7f, 0.4f}, {0.0f, 0.08f, 1.2f}, STEEL, 0.3f, 0.7f);
    // The rod starts on top of the stand, 0.08 + 0.7 = 0.78, and runs to 1.68. The meat covers
    // 0.88 to 1.48, leaving bare steel at both ends.
    k.cyl(r, 0.02f, 0.02f, 0.9f, {0.0f, 0.78f, 1.2f}, STEEL, 6, 0.3f, 0.7f);
    k.cyl(r, 0.12f, 0.2f, 0.6f, {0.0f, 0.88f, 1.2f}, rgb(0x9a5a2b), 10);
    // The heater's inner face is at x = -0.21 and the meat's widest radius is 0.2, so widening the
    // meat by more than 0.01 makes them touch.
    k.box(r, {0.06f, 0.6f, 0.3f}, {-0.24f, 0.88f, 1.2f}, rgb(0xff6a2a), 0.5f, 0.0f, 1.0f);
}

void fruteria(ModelKit& k, Node& r, float, float) {
    _m_shop(k, r, rgb(0xf5ecd6), {rgb(0x43a047), WHITE}, "FRUITA", GREEN);
    const C fruit[] = {rgb(0xe53935), rgb(0xff9800), rgb(0xffeb3b),
                       rgb(0x7cb342), rgb(0x8e24aa), rgb(0xff7043)};
    // Six crates form a grid of three columns and two rows: i % 3 picks x from -0.7, -0.24 and
    // 0.22, and i / 3 picks z from 1.05 and 1.47.
    for (int i = 0; i < 6; ++i) {
        float x = -0.7f + 0.46f * static_cast<float>(i % 3),
              z = 1.05f + 0.42f * static_cast<float>(i / 3);
        // The comparison counts as 1 for the back row and 0 for the front, so the back crates are
        // raised by 0.1 and show behind the front ones. The fruit below uses the same term and has
        // to stay in step.
        k.box(r, {0.4f, 0.26f, 0.34f}, {x, 0.08f + 0.1f * (i / 3 == 0), z}, WOOD);
        // The low bit of f picks the column and f / 2 the row, giving two by two fruits per crate.
        // A back crate ends at 0.44 and its fruit starts at 0.43, so the fruit sinks in slightly
        // and does not float.
        for (int f = 0; f < 4; ++f)
            k.ball(r, 0.07f,
                   {x - 0.1f + 0.2f * (f % 2), 0.4f + 0.1f * (i / 3 == 0),
                    z - 0.07f + 0.14f * (f / 2)},
                   fruit[i]);
    }
}

void hamburgueseria(ModelKit& k, Node& r, float, float) {
    _m_shop(k, r, rgb(0xfff3d6), {rgb(0xffc107), rgb(0xe53935)}, "BURGER", rgb(0xe53935));
    // Giant burger with sesame seeds on the roof.
    const V c{0.2f, 2.76f, -0.6f};
    const C bun = rgb(0xe0a458);
    k.cyl(r, 0.75f, 0.7f, 0.22f, c, bun, 18);
    k.cyl(r, 0.8f, 0.8f, 0.22f, c + V(0, 0.22f, 0), rgb(0x6b3a1e), 18);
    Node* cheese = k.box(r, {1.45f, 0.05f, 1.45f}, c + V(0, 0.44f, 0), rgb(0xffc928));
    // Unturned, the cheese reaches only 0.725 towards the front and would hide behind the 0.8
    // patty. After the turn its corners, about 1.03 from the centre, stick out at the front, back
    // and sides.
    turn(cheese, 0, PI / 4);
    k.cyl(r, 0.86f, 0.86f, 0.06f, c + V(0, 0.49f, 0), rgb(0x6cbf3a), 18);
    // The 0.6 flattens the ball into a dome about 0.47 high above its centre, so it peaks near
    // 1.05. Its lower half disappears inside the layers beneath.
    k.ball(r, 0.78f, c + V(0, 0.58f, 0), bun, 0.6f);
    const V seeds[] = {{0.3f, 0, 0.2f},    {-0.25f, 0, 0.3f}, {0.05f, 0, -0.35f},
                       {-0.35f, 0, -0.1f}, {0.4f, 0, -0.2f},  {0.0f, 0, 0.0f}};
    // The height falls with the squared distance from the middle, which roughly follows the dome.
    // The centre seed sits at 1.04, and the one at (0.3, 0.2) at 1.04 - 0.25 * 0.13, about 1.01.
    // The y stored in the table is not read.
    for (const V& s : seeds)
        k.ball(r, 0.05f, c + V(s.x, 1.04f - 0.25f * (s.x * s.x + s.z * s.z), s.z), rgb(0xfff3d0),
               0.6f);
}

void libreria(ModelKit& k, Node& r, float, float) {
    const C brown = rgb(0x4e342e);
    _m_shop(k, r, brown, {GOLD, rgb(0x3e2723)}, "LLIBRES", rgb(0x3e2723));
    const C covers[] = {rgb(0xb71c1c), rgb(0x1565c0), rgb(0x2e7d32), rgb(0x6a1b9a)};
    // The books are 0.3 thick and stacked at that same step, from 2.76 up to 3.96. Each is 0.15
    // narrower than the one below, and the turn alternates between -0.3 and 0.3 to make the pile
    // look casual.
    for (int i = 0; i < 4; ++i) {
        Node* b = k.box(r, {1.5f - 0.15f * i, 0.3f, 1.0f}, {0.2f, 2.76f + 0.3f * i, -0.6f},
                        covers[i], 0.7f);
        turn(b, 0, 0.3f * static_cast<float>(i % 2 ? 1 : -1));
        Node* pages = k.box(r, {1.42f - 0.15f * i, 0.24f, 0.98f}, {0.24f, 2.79f + 0.3f * i, -0.6f},
                            rgb(0xf5efe0));
        // The pages are a separate node, so they repeat the turn of their cover to stay aligned
        // with it.
        turn(pages, 0, 0.3f * static_cast<float>(i % 2 ? 1 : -1));
    }
}

void videoclub(ModelKit& k, Node& r, float, float) {
    _m_shop(k, r, rgb(0x1c2541), {rgb(0xff4f9a), rgb(0x3a86ff)}, "VIDEO", rgb(0x0b132b));
    k.box(r, {3.35f, 0.08f, 0.06f}, {0, 2.5f, 0.8f}, rgb(0x3a86ff), 0.5f, 0.0f, 2.2f);
    // Giant cassette standing on the roof.
    const V c{0.2f, 2.78f, -0.8f};
    k.box(r, {1.8f, 1.1f, 0.25f}, c, NEAR_BLACK, 0.5f);
    k.box(r, {1.5f, 0.5f, 0.04f}, c + V(0, 0.45f, 0.13f), rgb(0xff4f9a), 0.6f);
    for (float x : {-0.4f, 0.4f}) {
        cyl_z(k, r, 0.18f, 0.05f, c + V(x, 0.7f, 0.14f), WHITE, 12);
    }
    k.box(r, {1.0f, 0.2f, 0.04f}, c + V(0, 0.1f, 0.13f), rgb(0x555555));
}

void tienda_ropa(ModelKit& k, Node& r, float, float) {
    _m_shop(k, r, rgb(0xfbe3ea), {rgb(0xff7eb6), WHITE}, "MODA", rgb(0xd81b60));
    const C dresses[] = {rgb(0xff4f79), rgb(0x3a86ff), rgb(0xffd23f)};
    for (int i = 0; i < 3; ++i) {
        float x = -0.55f + 0.55f * i;
        k.cyl(r, 0.12f, 0.16f, 0.08f, {x, 0.08f, 1.25f}, NEAR_BLACK, 10);
        k.cyl(r, 0.02f, 0.02f, 0.3f, {x, 0.16f, 1.25f}, STEEL, 6);
        // The skirt starts at 0.45 while the pole ends at 0.46, so the small overlap hides the
        // joint. It then meets the bodice exactly at 1.05.
        k.cyl(r, 0.08f, 0.25f, 0.6f, {x, 0.45f, 1.25f}, dresses[i], 12);
        k.cyl(r, 0.1f, 0.08f, 0.25f, {x, 1.05f, 1.25f}, dresses[i], 12);
        k.ball(r, 0.08f, {x, 1.4f, 1.25f}, rgb(0xf0e6dc));
    }
}

void jugueteria(ModelKit& k, Node& r, float, float) {
    _m_shop(k, r, rgb(0xffd54f), {RED, BLUE, rgb(0x43a047)}, "JOGUINES", BLUE);
    // Giant teddy bear and toy blocks on the roof.
    const C fur = rgb(0xa0703c);
    const V c{0.5f, 2.76f, -0.7f};
    // Balls are placed by their centre, so a height equal to the radius 0.45 rests the body on the
    // roof. The head's lower edge, 1.15 - 0.32 = 0.83, dips below the body's top at 0.9 and closes
    // the neck.
    k.ball(r, 0.45f, c + V(0, 0.45f, 0), fur, 1.0f);
    k.ball(r, 0.32f, c + V(0, 1.15f, 0), fur);
    for (float x : {-0.25f, 0.25f}) k.ball(r, 0.11f, c + V(x, 1.42f, 0), fur);
    k.ball(r, 0.12f, c + V(0, 1.08f, 0.28f), rgb(0xe8c79a));
    // The eye centres lie about 0.305 from the head's centre, just under its radius of 0.32, so
    // about 0.02 of each eye shows. A smaller z would bury them.
    for (float x : {-0.11f, 0.11f}) k.ball(r, 0.035f, c + V(x, 1.2f, 0.28f), NEAR_BLACK);
    for (float x : {-0.4f, 0.4f}) k.ball(r, 0.15f, c + V(x, 0.6f, 0.2f), fur);
    for (float x : {-0.25f, 0.25f}) k.ball(r, 0.17f, c + V(x, 0.12f, 0.3f), fur);
    const C blocks[] = {RED, BLUE, rgb(0x43a047), rgb(0xffd23f)};
    for (int i = 0; i < 4; ++i) {
        Node* b = k.box(
            r, {0.38f, 0.38f, 0.38f},
            V(-0.9f + 0.42f * (i % 2), 2.76f + 0.38f * (i / 2) * 0.0f, -0.4f - 0.45f * (i / 2)),
            blocks[i], 0.6f);
        turn(b, 0, 0.3f * i);
    }
    // The extra block starts at 2.76 + 0.38 = 3.14, on top of the front pair, and its x lies
    // between their centres at -0.9 and -0.48.
    k.box(r, {0.38f, 0.38f, 0.38f}, {-0.7f, 3.14f, -0.4f}, rgb(0xff8c1a), 0.6f);
}

// A ball with two seams: basketball or football.
void sport_ball(ModelKit& k, Node& r, const V& c, float radius, const C& base, const C& seam) {
    k.ball(r, radius, c, base, 1.0f, 0.6f);
    Node* a = k.cyl(r, radius * 1.01f, radius * 1.01f, 0.05f, {0, 0, 0}, seam, 16);
    // The disc is created at the origin and its position then set to c, which puts its middle at
    // the ball's centre. Passing c at creation would place its base there instead.
    a->position = c;
    Node* b = k.cyl(r, radius * 1.01f, radius * 1.01f, 0.05f, {0, 0, 0}, seam, 16);
    b->position = c;
    turn(b, PI / 2);
}

void tienda_deporte(ModelKit& k, Node& r, float, float) {
    _m_shop(k, r, rgb(0xeef3ea), {rgb(0x43a047), WHITE}, "SPORT", GREEN);
    sport_ball(k, r, {0.3f, 3.56f, -0.6f}, 0.75f, rgb(0xf07a22), NEAR_BLACK);
    // A bicycle leaning by the door.
    const V b{0.1f, 0.08f, 1.35f};
    for (float x : {-0.35f, 0.35f}) {
        cyl_z(k, r, 0.25f, 0.04f, b + V(x, 0.25f, 0), NEAR_BLACK, 14);
    }
    strut(k, r, b + V(-0.35f, 0.25f, 0), b + V(0.0f, 0.55f, 0), 0.04f, RED);
    strut(k, r, b + V(0.35f, 0.25f, 0), b + V(0.0f, 0.55f, 0), 0.04f, RED);
    strut(k, r, b + V(0.0f, 0.55f, 0), b + V(0.3f, 0.62f, 0), 0.04f, RED);
    k.box(r, {0.18f, 0.04f, 0.1f}, b + V(-0.1f, 0.6f, 0), NEAR_BLACK);
}

void bar_deportivo(ModelKit& k, Node& r, float, float) {
    _m_shop(k, r, rgb(0x1e4d36), {rgb(0x7b1e3a), rgb(0x1f4fa0)}, "SPORTS", rgb(0x102a1e));
    k.box(r, {1.2f, 0.7f, 0.05f}, {-0.45f, 0.65f, 0.84f}, rgb(0x39ff7a), 0.4f, 0.0f, 1.6f);
    sport_ball(k, r, {0.3f, 3.46f, -0.6f}, 0.7f, WHITE, NEAR_BLACK);
    // Five dark patches circle the ball at 72 degree steps, and the sine of twice the angle moves
    // them up and down by up to 0.2. Their centres stay 0.6 to about 0.63 from the middle, so with
    // radius 0.16 they bulge past the 0.7 ball.
    for (int i = 0; i < 5; ++i) {
        float a = 2.0f * PI * i / 5.0f;
        k.ball(
            r, 0.16f,
            {0.3f + 0.6f * std::cos(a), 3.46f + 0.2f * std::sin(a * 2), -0.6f + 0.6f * std::sin(a)},
            NEAR_BLACK, 0.5f);
    }
}

}  // namespace

// The recipes above have internal linkage, so outside this file they are reached through the book.
// The string is the name each one is registered under and need not match the function's name.
void add_city_homes(RecipeBook& book) {
    book.add("pisos_humildes", pisos_humildes);
    book.add("edificio_alto", edificio_alto);
    book.add("kiosko", kiosko);
}

void add_city_shops(RecipeBook& book) {
    book.add("bar", bar);
    book.add("kebab", kebab);
    book.add("fruteria", fruteria);
    book.add("hamburgueseria", hamburgueseria);
    book.add("libreria", libreria);
    book.add("videoclub", videoclub);
    book.add("tienda_ropa", tienda_ropa);
    book.add("jugueteria", jugueteria);
    book.add("tienda_deporte", tienda_deporte);
    book.add("bar_deportivo", bar_deportivo);
}

}  // namespace tevra::models
