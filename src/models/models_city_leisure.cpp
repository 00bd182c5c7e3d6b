// City-expansion leisure: arcade, gym, camping, concert hall, K-pop club and stage.
#include <cmath>

#include "models/recipe_parts.h"

namespace tevra::models {

namespace {

// These three colours are shared by several builders below, so a change here recolours more than
// one model.
const C PINK = rgb(0xff3fa4);
const C CYAN = rgb(0x2ef2ff);
const C VIOLET = rgb(0x9b4dff);

// A neon bar: a glowing box.
Node* neon(ModelKit& k, Node& r, const V& size, const V& pos, const C& c, float e = 2.2f) {
    // The last argument is the strength of the glow. Builders that call box directly with 0.4, 0.0
    // and a strength get the same finish.
    return k.box(r, size, pos, c, 0.4f, 0.0f, e);
}

void salon_recreativo(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C dark = rgb(0x1b1530);
    const float zc = -0.5f, fz = zc + 1.3f;
    k.box(r, {3.4f, 2.8f, 2.6f}, {0, 0.08f, zc}, dark);
    k.box(r, {3.5f, 0.12f, 2.7f}, {0, 2.88f, zc}, rgb(0x120e22));
    // Half of the bar's 0.06 depth is added to fz, which puts its back flush with the wall and the
    // whole bar in front of it. The 3.45 width lets it pass the corners slightly.
    neon(k, r, {3.45f, 0.08f, 0.06f}, {0, 2.7f, fz + 0.03f}, PINK);
    neon(k, r, {3.45f, 0.08f, 0.06f}, {0, 1.55f, fz + 0.03f}, CYAN);
    for (float x : {-1.7f, 1.7f})
        neon(k, r, {0.06f, 2.7f, 0.06f}, {x, 0.1f, fz + 0.03f}, x < 0 ? CYAN : PINK);
    k.box(r, {0.9f, 1.4f, 0.06f}, {0.9f, 0.08f, fz + 0.03f}, rgb(0xffd21f), 0.4f, 0.0f, 1.4f);
    sign(k, r, "ARCADE", {-0.2f, 2.12f, fz + 0.08f}, 52.0f, PINK, rgb(0x2a0a2a));
    // Yellow chomping ball and three ghosts on the roof.
    const float top = 2.98f;
    // Balls are placed by their centre, so adding the radius to top rests it on the roof. At 2.98,
    // top is 0.02 below the slab's upper face, which sinks the figures in a little and hides the
    // seam.
    k.ball(r, 0.6f, {-0.9f, top + 0.6f, zc}, rgb(0xffe21a), 1.0f, 0.5f, 0.0f, 0.4f);
    // Nothing is cut out of the ball: a cube in the wall's colour is pushed into its front right
    // side, turned 45 degrees so that an edge leads, and the overlap reads as an open mouth. It
    // has to stay the same colour as the building.
    Node* mouth = k.box(r, {0.7f, 0.7f, 0.7f}, {0, 0, 0}, dark);
    // Assigned after the cube is built, this replaces the position it got from box, so the
    // placeholder origin passed there has no effect.
    mouth->position = {-0.45f, top + 0.6f, zc + 0.25f};
    turn(mouth, 0, -0.6f, PI / 4);
    const C ghosts[] = {rgb(0xff2a2a), rgb(0xffa0d8), rgb(0x2ef2ff)};
    for (int i = 0; i < 3; ++i) {
        // Steps of 0.55 leave 0.05 between bodies 0.5 wide, and each ghost stands 0.1 further back
        // than the last.
        V p{0.3f + 0.55f * i, top, zc - 0.1f * i};
        k.cyl(r, 0.25f, 0.25f, 0.4f, p, ghosts[i], 12);
        // The dome is a ball of the body's own radius centred on its top edge, so the sides run on
        // without a step.
        k.ball(r, 0.25f, p + V(0, 0.4f, 0), ghosts[i]);
        for (float x : {-0.09f, 0.09f}) k.ball(r, 0.07f, p + V(x, 0.45f, 0.2f), WHITE);
    }
    // Glowing cabinets outside.
    for (int i = 0; i < 2; ++i) {
        float x = -1.2f + 0.7f * i;
        k.box(r, {0.5f, 1.2f, 0.45f}, {x, 0.08f, 1.5f}, dark);
        // The cabinet's front is at 1.5 + 0.225 = 1.725, and a 0.03 screen centred at 1.74 starts
        // exactly there.
        k.box(r, {0.38f, 0.3f, 0.03f}, {x, 0.85f, 1.74f}, i ? PINK : CYAN, 0.4f, 0.0f, 1.8f);
    }
}

void gimnasio(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    // The walls and the window material both take this size, so the two stay matched. The red
    // band, the sign and the barbell use literal heights and need changing by hand if size.y does.
    const V size{3.4f, 3.0f, 2.8f};
    const float zc = -0.5f, fz = zc + size.z / 2;
    k.wbox(r, size, {0, 0.08f, zc},
           k.win_mat(rgb(0x23262d), size, 1.2f, rgb(0x6f9fc8), 0.8f, 0.5f));
    k.box(r, {3.5f, 0.5f, 2.9f}, {0, 3.08f, zc}, rgb(0xd62828));
    sign(k, r, "GYM", {0, 3.33f, fz + 0.08f}, 50.0f);
    k.box(r, {1.0f, 1.6f, 0.06f}, {0, 0.08f, fz + 0.03f}, rgb(0x2b3a4a), 0.15f, 0.2f);
    // Giant barbell on the roof.
    cyl_x(k, r, 0.06f, 2.8f, {0, 3.9f, zc}, STEEL, 10, 0.3f, 0.8f);
    // The weights come in pairs, 0.9 and 1.1 out on each side, and the posts below stand at 1.0,
    // between the two of a pair.
    for (float x : {-1.1f, -0.9f, 0.9f, 1.1f})
        cyl_x(k, r, 0.38f, 0.14f, {x, 3.9f, zc}, NEAR_BLACK, 16, 0.5f, 0.3f);
    for (float x : {-1.0f, 1.0f}) k.box(r, {0.1f, 0.35f, 0.1f}, {x, 3.58f, zc}, STEEL);
}

void camping(ModelKit& k, Node& r, float w, float d) {
    k.box(r, {w, 0.08f, d}, {0, 0, 0}, GRASS);
    k.box(r, {1.0f, 0.02f, d}, {0, 0.08f, 0}, SAND_LOT);
    // Wooden reception by the entrance.
    k.box(r, {1.8f, 1.4f, 1.3f}, {-2.6f, 0.08f, 2.8f}, WOOD);
    k.roof(r, 2.1f, 0.6f, 1.6f, {-2.6f, 1.48f, 2.8f}, rgb(0x5c3b25));
    k.box(r, {1.7f, 0.4f, 0.06f}, {-2.6f, 1.0f, 3.48f}, rgb(0x2e7d32));
    sign(k, r, "CÀMPING", {-2.6f, 1.2f, 3.53f}, 32.0f, WHITE, rgb(0x1b4d1f));
    // Four tents.
    const C tents[] = {rgb(0xd62828), rgb(0xffc61a), rgb(0x2f6fd0), rgb(0x8e44ec)};
    // This array and tents are read with the same index, so both need at least as many entries as
    // the loop has passes.
    const V at[] = {
        {-2.3f, 0.08f, -2.4f}, {-2.3f, 0.08f, 0.3f}, {2.3f, 0.08f, -2.4f}, {2.3f, 0.08f, 0.3f}};
    for (int i = 0; i < 4; ++i) {
        // A roof shape set straight on the ground makes the tent. The dark doorway is a thinner
        // one at z 0.81, just beyond the tent's front end at 0.8.
        k.roof(r, 1.5f, 1.0f, 1.6f, at[i], tents[i], false);
        k.roof(r, 0.5f, 0.7f, 0.02f, at[i] + V(0, 0, 0.81f), darken(tents[i], 0.5f), false);
    }
    // Caravan.
    k.rbox(r, {2.0f, 1.1f, 1.0f}, {2.6f, 0.25f, 2.6f}, WHITE, 0.8f);
    // The stripe is 0.01 larger than the caravan on each side, which keeps its faces from
    // coinciding with the body's.
    k.box(r, {2.02f, 0.15f, 1.02f}, {2.6f, 0.65f, 2.6f}, rgb(0x4fb0c6));
    k.box(r, {0.5f, 0.35f, 0.04f}, {2.2f, 0.85f, 3.11f}, GLASS, 0.15f, 0.2f);
    // The wheel's centre height is the ground's 0.08 plus the 0.18 radius, so the tyres just
    // touch.
    for (float x : {2.1f, 3.1f}) cyl_z(k, r, 0.18f, 0.1f, {x, 0.26f, 3.0f}, NEAR_BLACK, 10);
    // Campfire with a glowing flame, logs around it.
    k.cyl(r, 0.4f, 0.45f, 0.1f, {1.0f, 0.08f, -0.9f}, rgb(0x6e6e6e), 10);
    // Logs turned 0, 60 and 120 degrees about their shared middle form a six-armed star; a log
    // looks the same after half a turn, so going further would repeat them.
    for (int i = 0; i < 3; ++i)
        turn(k.box(r, {0.6f, 0.1f, 0.1f}, {1.0f, 0.18f, -0.9f}, WOOD), 0, PI * i / 3);
    k.cyl(r, 0.0f, 0.22f, 0.55f, {1.0f, 0.2f, -0.9f}, rgb(0xff8a1a), 8, 0.5f, 0.0f, 2.5f);
    k.cyl(r, 0.0f, 0.12f, 0.35f, {1.0f, 0.25f, -0.9f}, rgb(0xffe14a), 8, 0.5f, 0.0f, 3.0f);
    for (float x : {-1.0f, 1.0f}) {
        k.tree(r, {x * 3.4f, 0.08f, -3.4f}, 1.0f);
        k.tree(r, {x * 3.5f, 0.08f, -1.0f}, 0.8f, rgb(0x3f8a3a));
    }
}

void sala_conciertos(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C black = rgb(0x151518);
    const float zc = -0.7f, fz = zc + 2.0f;
    k.box(r, {5.2f, 4.0f, 4.0f}, {0, 0.08f, zc}, black);
    k.box(r, {5.3f, 0.15f, 4.1f}, {0, 4.08f, zc}, rgb(0x2a2a30));
    // Lit marquee with LIVE.
    k.box(r, {3.0f, 0.7f, 0.7f}, {-0.6f, 2.2f, fz + 0.35f}, rgb(0xfff3b0), 0.5f, 0.0f, 1.0f);
    sign(k, r, "LIVE", {-0.6f, 2.55f, fz + 0.72f}, 56.0f, rgb(0xd62828), rgb(0x3a0a0a));
    // Eight bulbs 0.4 apart run from x -2.0 to 0.8, staying 0.1 inside both ends of the marquee.
    for (int i = 0; i < 8; ++i)
        k.ball(r, 0.06f, {-2.0f + 0.4f * i, 2.16f, fz + 0.72f}, rgb(0xfff3b0), 1.0f, 0.5f, 0.0f,
               2.5f);
    k.box(r, {1.2f, 1.8f, 0.06f}, {-0.6f, 0.08f, fz + 0.03f}, VIOLET, 0.4f, 0.0f, 1.6f);
    // Giant red guitar on the facade.
    Node* g = r.add_new("Guitar");
    // The guitar's parts are children of this node in its own coordinates, so one position and one
    // turn of about 29 degrees place the whole instrument. Parts added to r instead would not lean
    // with it.
    g->position = {1.7f, 2.4f, fz + 0.15f};
    turn(g, 0, 0, -0.5f);
    const C red = rgb(0xd62828);
    cyl_z(k, *g, 0.55f, 0.15f, {0, -0.6f, 0}, red, 16);
    // The two discs have centres 0.65 apart and radii adding up to 0.97, so they overlap and leave
    // a waist between them.
    cyl_z(k, *g, 0.42f, 0.15f, {0, 0.05f, 0}, red, 16);
    cyl_z(k, *g, 0.12f, 0.17f, {0, -0.45f, 0.02f}, NEAR_BLACK, 12);
    k.box(*g, {0.14f, 1.6f, 0.06f}, {0, 0.2f, 0.06f}, WOOD);
    k.box(*g, {0.22f, 0.35f, 0.06f}, {0, 1.8f, 0.06f}, NEAR_BLACK);
    // Speakers either side of the door, fans waiting out front.
    for (float x : {-2.3f, 0.9f}) {
        k.box(r, {0.7f, 1.2f, 0.5f}, {x, 0.08f, fz + 0.4f}, rgb(0x2a2a30));
        for (float y : {0.45f, 0.95f})
            cyl_z(k, r, 0.2f, 0.05f, {x, y, fz + 0.66f}, rgb(0x555560), 12);
    }
    const C shirts[] = {rgb(0xff4f79), rgb(0x3a86ff), rgb(0xffd23f), rgb(0x7cc35a), WHITE};
    for (int i = 0; i < 5; ++i) {
        Node* p = k.person(r, {-2.0f + 0.7f * i, 0.08f, 2.3f + 0.25f * (i % 2)}, shirts[i],
                           i % 2 ? rgb(0x2b1d14) : rgb(0xe0b050));
        // Half a turn makes the fans face the hall; the dancers of discoteca_kpop, left near their
        // default heading, look out from the building.
        p->set_yaw(PI);
    }
}

void discoteca_kpop(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C black = rgb(0x111114);
    const float zc = -0.7f, fz = zc + 2.0f;
    k.box(r, {5.0f, 3.6f, 4.0f}, {0, 0.08f, zc}, black);
    const C stripes[] = {PINK, CYAN, VIOLET};
    for (int i = 0; i < 3; ++i) {
        // Each stripe is a full slab running through the building, 0.025 larger on each side, so
        // just its glowing rim shows on all four walls.
        neon(k, r, {5.05f, 0.1f, 4.05f}, {0, 2.5f + 0.3f * i, zc}, stripes[i]);
    }
    sign(k, r, "K-POP CLUB", {0, 1.95f, fz + 0.08f}, 50.0f, PINK, rgb(0x2a0a2a));
    k.box(r, {1.2f, 1.6f, 0.06f}, {0, 0.08f, fz + 0.03f}, VIOLET, 0.4f, 0.0f, 1.8f);
    // Mirror ball on the roof.
    k.cyl(r, 0.04f, 0.04f, 0.6f, {0, 3.68f, zc}, STEEL, 6);
    k.ball(r, 0.8f, {0, 5.1f, zc}, rgb(0xe8ecf2), 1.0f, 0.2f, 1.0f);
    for (int i = 0; i < 6; ++i) {
        // The angle starts at the front, with sine for x and cosine for z, so the same value used
        // as yaw turns a tile outwards. For i = 1, 60 degrees gives offsets of about 0.70 and
        // 0.41.
        float a = 2.0f * PI * i / 6.0f;
        k.box(r, {0.14f, 0.14f, 0.02f}, {0.81f * std::sin(a), 5.1f, zc + 0.81f * std::cos(a)},
              stripes[i % 3], 0.3f, 0.0f, 1.5f);
        // This takes the last child of r to be the tile just built, so nothing may be added to r
        // between the two statements.
        r.children().back()->set_yaw(a);
    }
    // Dancers out front.
    const C shirts[] = {PINK, CYAN, VIOLET, WHITE};
    for (int i = 0; i < 4; ++i) {
        Node* p = k.person(r, {-1.6f + 1.05f * i, 0.08f, 2.1f + 0.3f * (i % 2)}, shirts[i],
                           i % 2 ? rgb(0xff8ad8) : rgb(0x151515));
        // The dancers fan out from -0.45 to 0.45 radians of yaw and lean to alternate sides.
        turn(p, 0, 0.3f * (i - 1.5f), i % 2 ? 0.15f : -0.15f);
    }
}

void escenario_kpop(ModelKit& k, Node& r, float w, float d) {
    k.box(r, {w, 0.08f, d}, {0, 0, 0}, PAVING);
    // Stage platform with a glowing pink floor at the back.
    const float sz = -1.8f;
    // The platform, screens, truss and performers are all placed from sz and move together; the
    // crowd has its own fixed z.
    k.box(r, {7.6f, 0.8f, 3.4f}, {0, 0.08f, sz}, rgb(0x222226));
    // The floor's top is 0.88 + 0.04 = 0.92, the height at which the performers stand.
    k.box(r, {7.2f, 0.04f, 3.1f}, {0, 0.88f, sz}, PINK, 0.4f, 0.0f, 1.2f);
    // Big cyan screen with violet side screens.
    k.box(r, {4.4f, 2.4f, 0.2f}, {0, 1.2f, sz - 1.5f}, NEAR_BLACK);
    // The lit panel is 0.2 smaller than its backing both ways and raised by 0.1, which leaves an
    // even dark border.
    k.box(r, {4.2f, 2.2f, 0.05f}, {0, 1.3f, sz - 1.38f}, CYAN, 0.4f, 0.0f, 1.3f);
    sign(k, r, "K-POP LIVE", {0, 2.4f, sz - 1.3f}, 70.0f, WHITE, VIOLET);
    for (float x : {-3.2f, 3.2f}) {
        k.box(r, {1.4f, 1.8f, 0.2f}, {x, 1.2f, sz - 1.2f}, NEAR_BLACK);
        k.box(r, {1.25f, 1.65f, 0.05f}, {x, 1.28f, sz - 1.08f}, VIOLET, 0.4f, 0.0f, 1.3f);
    }
    // Truss with coloured lights.
    for (float x : {-3.8f, 3.8f})
        k.box(r, {0.18f, 4.2f, 0.18f}, {x, 0.08f, sz + 1.4f}, STEEL, 0.4f, 0.7f);
    k.box(r, {7.8f, 0.2f, 0.2f}, {0, 4.28f, sz + 1.4f}, STEEL, 0.4f, 0.7f);
    const C lights[] = {PINK, CYAN, VIOLET, rgb(0xffd21f)};
    for (int i = 0; i < 8; ++i)
        k.cyl(r, 0.12f, 0.16f, 0.25f, {-3.1f + 0.88f * i, 4.0f, sz + 1.4f}, lights[i % 4], 10, 0.4f,
              0.0f, 2.2f);
    // Performers on the stage, the crowd with light sticks in front.
    const C outfits[] = {WHITE, PINK, NEAR_BLACK, CYAN, VIOLET};
    // Five performers, 0.9 apart, are centred on x 0, with the odd ones set back 0.25.
    for (int i = 0; i < 5; ++i)
        k.person(r, {-1.8f + 0.9f * i, 0.92f, sz + 0.4f - 0.25f * (i % 2)}, outfits[i],
                 i % 2 ? rgb(0xff8ad8) : rgb(0x151515))
            ->scale = V(1.3f);
    const C crowd[] = {rgb(0xff4f79), rgb(0x3a86ff), rgb(0xffd23f),
                       rgb(0x7cc35a), WHITE,         rgb(0x9b5de5)};
    for (int i = 0; i < 14; ++i) {
        // i % 7 is the place in the row and i / 7 the row, the latter on purpose an integer
        // division. The second row shifts by half a step to fill the gaps: i = 9 is place 2 of row
        // 1, so x is -3.3 + 1.0 + 0.25 = -2.05 and z is 2.4.
        float x = -3.3f + 0.5f * static_cast<float>(i % 7) + 0.25f * static_cast<float>(i / 7);
        float z = 1.4f + 1.0f * static_cast<float>(i / 7);
        Node* p = k.person(r, {x, 0.08f, z}, crowd[i % 6], i % 3 ? rgb(0x151515) : rgb(0xc08040));
        p->set_yaw(PI);
        // The light stick belongs to r rather than to the person, so turning the person does not
        // move it.
        k.cyl(r, 0.02f, 0.02f, 0.3f, {x + 0.18f, 0.4f, z}, lights[i % 4], 6, 0.4f, 0.0f, 2.5f);
    }
}

}  // namespace

// A builder left out here cannot be reached from other source files. The string is its key in the
// book and need not match the function's name.
void add_city_leisure(RecipeBook& book) {
    book.add("salon_recreativo", salon_recreativo);
    book.add("gimnasio", gimnasio);
    book.add("camping", camping);
    book.add("sala_conciertos", sala_conciertos);
    book.add("discoteca_kpop", discoteca_kpop);
    book.add("escenario_kpop", escenario_kpop);
}

}  // namespace tevra::models
