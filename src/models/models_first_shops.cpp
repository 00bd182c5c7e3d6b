// First-town businesses: the template shops, the corner shop, boutique, casino, cinema,
// supermarkets, hotel, mall and the three game studios.
#include "models/recipe_parts.h"

namespace tevra::models {

namespace {

// The size parameters are unnamed because nothing here uses them, but they must stay: the function
// has to match the signature the recipe book takes.
void cafeteria(ModelKit& k, Node& r, float, float) {
    const C brown = rgb(0x6b4226);
    _m_shop(k, r, rgb(0xf1e2c4), {brown, WHITE}, "CAFÉ", rgb(0x4a2c17));
    // A giant coffee cup on the roof.
    k.cyl(r, 0.42f, 0.32f, 0.6f, {0.6f, 2.76f, -0.6f}, WHITE, 16);
    // The cup is a solid cylinder ending at 3.36, so the coffee is a disc that pokes 0.01 above
    // it. Its 0.38 radius leaves a 0.04 white rim.
    k.cyl(r, 0.38f, 0.38f, 0.03f, {0.6f, 3.34f, -0.6f}, brown, 16);
    Node* handle = cyl_z(k, r, 0.16f, 0.07f, {1.05f, 3.05f, -0.6f}, WHITE, 10);
    turn(handle, PI / 2, PI / 2);
    // The saucer ends at 2.77, 0.01 above the cup's base, so the two join.
    k.cyl(r, 0.6f, 0.6f, 0.05f, {0.6f, 2.72f, -0.6f}, WHITE, 16);
}

void pizzeria(ModelKit& k, Node& r, float, float) {
    const C green = rgb(0x2e8b3e), red = rgb(0xd1362f);
    _m_shop(k, r, rgb(0xc8674a), {green, WHITE, red}, "PIZZA", green);
    // A pizza on the roof, tilted to the street.
    Node* g = r.add_new("Pizza");
    // The pizza is built flat around this node's origin, and the node alone is lifted and tilted.
    // That keeps crust, sauce and toppings together whatever the angle.
    g->position = {0.3f, 3.1f, -0.7f};
    turn(g, 0.9f);
    k.cyl(*g, 0.7f, 0.7f, 0.08f, {0, 0, 0}, rgb(0xe0a458), 18);
    k.cyl(*g, 0.6f, 0.6f, 0.03f, {0, 0.08f, 0}, rgb(0xd4452a), 18);
    const V dots[] = {{0.2f, 0, 0.2f},
                      {-0.25f, 0, 0.1f},
                      {0.05f, 0, -0.3f},
                      {-0.1f, 0, 0.35f},
                      {0.35f, 0, -0.15f}};
    // Toppings start at local height 0.1, 0.01 inside the sauce, and end 0.02 above its surface at
    // 0.11. The one furthest out lies about 0.38 from the middle, so with its 0.09 radius it stays
    // within the 0.6 sauce.
    for (const V& p : dots) k.cyl(*g, 0.09f, 0.09f, 0.03f, p + V(0, 0.1f, 0), rgb(0xf5e6b8), 10);
}

void badulaque(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C teal = rgb(0x2a9d8f), red = rgb(0xd62828);
    // Front plane: -0.4 plus half the 2.6 depth gives 0.9.
    const float zc = -0.4f, fz = zc + 1.3f;
    k.box(r, {3.3f, 2.5f, 2.6f}, {0, 0.08f, zc}, teal);
    k.box(r, {3.45f, 0.16f, 2.75f}, {0, 2.58f, zc}, darken(teal, 0.35f));
    k.box(r, {2.0f, 1.2f, 0.06f}, {-0.5f, 0.4f, fz + 0.03f}, GLASS, 0.15f, 0.2f);
    k.box(r, {0.65f, 1.5f, 0.06f}, {1.0f, 0.08f, fz + 0.03f}, rgb(0x3a4a55), 0.15f, 0.2f);
    Node* awning = k.box(r, {3.3f, 0.06f, 0.75f}, {0, 1.68f, fz + 0.34f}, red, 0.8f);
    // A positive turn about x lowers the edge nearest the street, by about 20 degrees here.
    turn(awning, 0.35f);
    // Tilted yellow board with the name, the little 24h sign beside it.
    Node* board = k.box(r, {2.5f, 0.56f, 0.1f}, {0, 0, 0}, rgb(0xffd23f), 0.6f);
    // Setting the position directly replaces the one the box was created with. Here 2.25 is the
    // height of the node itself, close to the 2.26 used for the name, and not a base height as in
    // the box calls.
    board->position = {-0.3f, 2.25f, fz + 0.12f};
    turn(board, -0.12f, 0, 0.05f);
    Node* name = sign(k, r, "BADULAQUE", {-0.3f, 2.26f, fz + 0.2f}, 38.0f, red, rgb(0x7a1010));
    // The name gets exactly the board's angles so that it stays parallel to it. Change both
    // together, or part of the text sinks into the board.
    turn(name, -0.12f, 0, 0.05f);
    k.box(r, {0.52f, 0.32f, 0.05f}, {1.38f, 2.06f, fz + 0.05f}, NEAR_BLACK);
    sign(k, r, "24h", {1.38f, 2.22f, fz + 0.1f}, 26.0f, rgb(0xff5fa2), NEAR_BLACK);
    // Drinks fridge by the door, its door glowing pale blue.
    k.box(r, {0.7f, 1.5f, 0.55f}, {-1.35f, 0.08f, 1.5f}, rgb(0xc81d25), 0.5f);
    k.box(r, {0.56f, 1.2f, 0.04f}, {-1.35f, 0.25f, 1.78f}, rgb(0xbfe8ff), 0.3f, 0.0f, 1.2f);
    // Shelf lines at 0.55, 0.88 and 1.21 stay within the glowing door, which runs from 0.25 to
    // 1.45. They start at z 1.8, where the door's front ends.
    for (int i = 0; i < 3; ++i)
        k.box(r, {0.5f, 0.03f, 0.02f}, {-1.35f, 0.55f + 0.33f * i, 1.81f}, rgb(0x7fb0d0));
    // Crates of produce out front.
    const C fruit[] = {rgb(0xff8c1a), rgb(0x7cc35a), rgb(0xe53935)};
    // Crates are 0.5 wide and 0.55 apart, leaving 0.05 between them. The loop limit must match the
    // number of fruit colours.
    for (int i = 0; i < 3; ++i) {
        k.box(r, {0.5f, 0.3f, 0.4f}, {0.05f + 0.55f * i, 0.08f, 1.55f}, WOOD);
        k.box(r, {0.44f, 0.08f, 0.34f}, {0.05f + 0.55f * i, 0.38f, 1.55f}, fruit[i], 0.6f);
    }
}

void floristeria(ModelKit& k, Node& r, float, float) {
    const C pink = rgb(0xe85d8a);
    _m_shop(k, r, rgb(0xf4b6c8), {pink, WHITE}, "FLORES", rgb(0xc2185b));
    const C flowers[] = {rgb(0xff4f79), rgb(0xffd23f), rgb(0x9b5de5),
                         rgb(0xff8c1a), WHITE,         rgb(0xff4fd8)};
    for (int i = 0; i < 6; ++i) {
        // The remainder gives the column and the integer quotient the row. For i = 4 that is x =
        // -0.6 + 0.42 = -0.18 and z = 1.05 + 0.4 = 1.45.
        float x = -0.6f + 0.42f * static_cast<float>(i % 3),
              z = 1.05f + 0.4f * static_cast<float>(i / 3);
        k.box(r, {0.36f, 0.22f, 0.32f}, {x, 0.08f, z}, WOOD);
        // The middle flower stands 0.05 back and its neighbours 0.05 forward, so the three don't
        // form a straight line. Each crate holds one colour, picked by i.
        for (int f = 0; f < 3; ++f)
            k.ball(r, 0.08f, {x - 0.1f + 0.1f * f, 0.36f, z + (f == 1 ? -0.05f : 0.05f)},
                   flowers[i]);
        // The leaves start 0.02 below the crate's top at 0.3 and rise 0.03 above it, with a 0.03
        // wooden edge left around them.
        k.box(r, {0.3f, 0.05f, 0.26f}, {x, 0.28f, z}, rgb(0x3f9a3a));
    }
}

void boutique(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C black = rgb(0x1a1a1a);
    const float zc = -0.45f, fz = zc + 1.2f;
    k.box(r, {3.3f, 2.6f, 2.4f}, {0, 0.08f, zc}, black);
    k.box(r, {3.45f, 0.14f, 2.55f}, {0, 2.68f, zc}, GOLD, 0.3f, 0.8f);
    k.box(r, {3.35f, 0.08f, 2.45f}, {0, 0.08f, zc}, GOLD, 0.3f, 0.8f);
    // Gold door between two glowing display windows with mannequins.
    k.box(r, {0.75f, 1.6f, 0.06f}, {0, 0.08f, fz + 0.03f}, GOLD, 0.3f, 0.8f);
    // The dark panel is narrower than the gold slab behind it and 0.015 further out, so the gold
    // shows as a 0.1 frame at each side.
    k.box(r, {0.55f, 1.4f, 0.07f}, {0, 0.16f, fz + 0.04f}, rgb(0x3a2e10), 0.3f, 0.6f);
    for (float x : {-1.05f, 1.05f}) {
        k.box(r, {1.0f, 1.35f, 0.06f}, {x, 0.35f, fz + 0.03f}, GOLD, 0.3f, 0.8f);
        // The glowing pane is 0.1 smaller than its gold backing and starts 0.05 higher, which
        // leaves an even 0.05 border.
        k.box(r, {0.9f, 1.25f, 0.07f}, {x, 0.4f, fz + 0.04f}, rgb(0xcfe8ff), 0.3f, 0.0f, 0.8f);
        // The mannequin is a cone for the dress, ending at 1.05, with a ball for the head just
        // above. Its axis is 0.025 before the pane, so roughly the front half shows.
        k.cyl(r, 0.0f, 0.2f, 0.55f, {x, 0.5f, fz + 0.1f}, rgb(0xd81b60), 10);
        k.ball(r, 0.08f, {x, 1.15f, fz + 0.1f}, rgb(0xe8d2b8));
    }
    sign(k, r, "BOUTIQUE", {0, 2.2f, fz + 0.06f}, 48.0f, GOLD, NEAR_BLACK);
    // Red carpet between potted topiaries.
    k.box(r, {0.7f, 0.02f, 1.3f}, {0, 0.08f, fz + 0.7f}, rgb(0xb3122e));
    for (float x : {-0.7f, 0.7f}) {
        k.cyl(r, 0.17f, 0.13f, 0.3f, {x, 0.08f, fz + 0.5f}, NEAR_BLACK, 10);
        k.cyl(r, 0.02f, 0.02f, 0.4f, {x, 0.38f, fz + 0.5f}, WOOD, 6);
        // The ball's underside at 0.68 is below the stem's end at 0.78, which hides the joint.
        k.ball(r, 0.22f, {x, 0.9f, fz + 0.5f}, rgb(0x2f7a36));
    }
}

void casino(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C purple = rgb(0x5b2a86), red = rgb(0xc1121f);
    // The front wall is at 1.5. The canopy, doors and big sign are placed from it.
    const float zc = -0.9f, fz = zc + 2.4f;
    k.box(r, {6.4f, 3.4f, 4.8f}, {0, 0.08f, zc}, purple);
    k.box(r, {6.6f, 0.3f, 5.0f}, {0, 3.48f, zc}, GOLD, 0.3f, 0.8f);
    k.windows(r, 6.4f, 4.8f, 1.6f, 6, 4, 0.5f, 0.9f, GLASS, {0, 0, zc}, false);
    // Gold dome with a spire.
    k.cyl(r, 1.5f, 1.5f, 0.5f, {0, 3.78f, zc}, purple, 20);
    // The dome is centred on the drum's top, 3.78 + 0.5 = 4.28, so its lower half disappears into
    // drum and building. The spire then starts at 5.3, inside the gold.
    k.ball(r, 1.45f, {0, 4.28f, zc}, GOLD, 0.8f, 0.3f, 0.8f);
    k.cyl(r, 0.0f, 0.12f, 1.2f, {0, 5.3f, zc}, GOLD, 8, 0.3f, 0.8f);
    // Columns under a gold canopy edged with glowing bulbs.
    k.column_row(r, 6, 5.6f, fz + 1.2f, 2.3f, 0.14f, rgb(0xf2e6c8), 0.08f);
    // The columns stand directly on the lot at 0.08, so their 2.3 height ends at 2.38, this
    // canopy's underside.
    k.box(r, {6.0f, 0.25f, 1.6f}, {0, 2.38f, fz + 0.8f}, GOLD, 0.3f, 0.8f);
    // Bulbs run from -2.75 to -2.75 + 0.5 * 11 = 2.75, centred along the 6.0 wide edge and 0.02
    // before it.
    for (int i = 0; i < 12; ++i)
        k.ball(r, 0.07f, {-2.75f + 0.5f * i, 2.38f, fz + 1.62f}, rgb(0xfff1a8), 1.0f, 0.5f, 0.0f,
               2.0f);
    k.box(r, {1.4f, 1.9f, 0.06f}, {0, 0.08f, fz + 0.03f}, rgb(0xffd98a), 0.4f, 0.0f, 0.8f);
    // The big sign.
    k.box(r, {4.2f, 1.0f, 0.1f}, {0, 2.7f, fz + 0.4f}, red, 0.5f);
    // The board spans 2.7 to 3.7, so the text's middle is at 3.2, and it hangs 0.05 before the
    // board's face.
    sign(k, r, "CASINO", {0, 3.2f, fz + 0.5f}, 96.0f, GOLD, red);
    for (float x : {-2.3f, 2.3f})
        k.ball(r, 0.12f, {x, 3.2f, fz + 0.5f}, rgb(0xff4fa3), 1.0f, 0.5f, 0.0f, 2.5f);
    k.palm(r, {-3.0f, 0.08f, 2.9f}, 0.9f);
    k.palm(r, {2.9f, 0.08f, 3.0f}, 0.85f);
}

void cine(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C wall = rgb(0x7a1f2b), red = rgb(0xd62828), bulb = rgb(0xfff3b0);
    const float zc = -0.6f, fz = zc + 2.0f;
    k.box(r, {5.0f, 4.4f, 4.0f}, {0, 0.08f, zc}, wall);
    k.box(r, {5.15f, 0.2f, 4.15f}, {0, 4.48f, zc}, darken(wall, 0.4f));
    // Marquee: glowing box with the title and a row of bulbs.
    k.box(r, {4.2f, 0.85f, 0.9f}, {0, 2.1f, fz + 0.45f}, bulb, 0.5f, 0.0f, 1.0f);
    k.box(r, {4.3f, 0.12f, 1.0f}, {0, 2.95f, fz + 0.5f}, darken(wall, 0.3f));
    sign(k, r, "CINE", {0, 2.53f, fz + 0.93f}, 60.0f, red, rgb(0x5a0f17));
    // Ten bulbs have nine gaps, so the step is 3.8 / 9 and the last one lands on 1.9, mirroring
    // the first at -1.9.
    for (int i = 0; i < 10; ++i)
        k.ball(r, 0.07f, {-1.9f + (3.8f / 9.0f) * i, 2.05f, fz + 0.92f}, bulb, 1.0f, 0.5f, 0.0f,
               2.5f);
    // Vertical red sign spelling the name from top to bottom.
    k.box(r, {0.8f, 2.9f, 0.2f}, {-1.9f, 3.0f, fz + 0.15f}, red, 0.5f);
    const char* letters[] = {"C", "I", "N", "E"};
    // Each letter is a separate sign, which keeps it upright. Heights go 5.5, 4.82, 4.14, 3.46,
    // within the red board's 3.0 to 5.9.
    for (int i = 0; i < 4; ++i)
        sign(k, r, letters[i], {-1.9f, 5.5f - 0.68f * i, fz + 0.28f}, 58.0f, bulb, rgb(0x5a0f17));
    // Doors and glowing posters.
    k.box(r, {1.6f, 1.7f, 0.06f}, {0.3f, 0.08f, fz + 0.03f}, rgb(0x2b1a1d), 0.15f, 0.2f);
    const C posters[] = {rgb(0x3a86ff), rgb(0xff8c1a)};
    for (int i = 0; i < 2; ++i) {
        // The posters are not symmetric about 0 because the doors are centred on 0.3. At -1.6 and
        // 1.9, each is 1.75 from the doors' middle.
        float x = i == 0 ? -1.6f : 1.9f;
        k.box(r, {0.8f, 1.2f, 0.06f}, {x, 0.35f, fz + 0.02f}, GOLD, 0.3f, 0.8f);
        k.box(r, {0.68f, 1.06f, 0.06f}, {x, 0.42f, fz + 0.04f}, posters[i], 0.5f, 0.0f, 0.9f);
    }
}

void bon_menjar(ModelKit& k, Node& r, float w, float d) {
    _m_super(k, r, w, d, rgb(0x1b1b1b), rgb(0xffd000), "BON MENJAR", rgb(0x1b1b1b), rgb(0xffe680));
}

void supermercado(ModelKit& k, Node& r, float w, float d) {
    // The last two colours are left to their defaults here, while the other two supermarkets pass
    // their own.
    _m_super(k, r, w, d, rgb(0xf4f4f0), rgb(0x2e9e4f), "SUPER");
}

void esclato(ModelKit& k, Node& r, float w, float d) {
    _m_super(k, r, w, d, rgb(0xefe4cc), rgb(0x1f2f5c), "ESCLATO", rgb(0xffd23f), rgb(0x101830));
}

void hotel(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C navy = rgb(0x1f2f5c);
    k.box(r, {4.8f, 1.4f, 4.4f}, {0, 0.08f, -0.4f}, rgb(0xe5dccb));
    k.box(r, {3.6f, 1.0f, 0.06f}, {0, 0.2f, 1.83f}, GLASS, 0.15f, 0.2f);
    // The tower starts at 1.48, the top of the 1.4 high base block, and ends at 9.98, where the
    // roof slab is set. The three numbers have to move together.
    const V size{3.6f, 8.5f, 3.2f};
    k.wbox(r, size, {0, 1.48f, -0.6f}, k.win_mat(rgb(0xf0e6cf), size, 1.0f));
    k.box(r, {3.8f, 0.2f, 3.4f}, {0, 9.98f, -0.6f}, rgb(0xd8cdb4));
    // Navy board at the top with the name in gold.
    k.box(r, {2.8f, 0.8f, 0.1f}, {0, 9.0f, 1.05f}, navy, 0.5f);
    // The tower's front is at -0.6 + 1.6 = 1.0 and the navy board reaches 1.1, so the name goes at
    // 1.14.
    sign(k, r, "HOTEL", {0, 9.4f, 1.14f}, 64.0f, GOLD, NEAR_BLACK);
    // Gold canopy on posts over a red carpet.
    k.box(r, {2.2f, 0.12f, 1.2f}, {0, 1.6f, 2.35f}, GOLD, 0.3f, 0.8f);
    // Posts of 1.52 on the lot's 0.08 end at 1.6, the canopy's underside.
    for (float x : {-1.0f, 1.0f})
        k.cyl(r, 0.04f, 0.04f, 1.52f, {x, 0.08f, 2.85f}, GOLD, 8, 0.3f, 0.8f);
    k.box(r, {0.9f, 0.02f, 1.15f}, {0, 0.08f, 2.4f}, rgb(0xb3122e));
    k.bush(r, {-2.2f, 0.08f, 2.6f});
    k.bush(r, {2.2f, 0.08f, 2.6f});
}

void centro_comercial(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    // The front plane at 0.8 is also the rotunda's centre, so half of the glass cylinder is inside
    // the building and half stands out.
    const float zc = -1.4f, fz = zc + 2.2f;
    k.box(r, {7.2f, 3.0f, 4.4f}, {0, 0.08f, zc}, rgb(0xe9e4da));
    k.box(r, {7.35f, 0.2f, 4.55f}, {0, 3.08f, zc}, rgb(0x9a9ea6));
    k.box(r, {7.2f, 0.6f, 0.06f}, {0, 0.6f, fz + 0.02f}, GLASS, 0.15f, 0.2f);
    // Glass rotunda with a dome at the entrance.
    k.cyl(r, 1.3f, 1.3f, 3.4f, {0, 0.08f, fz}, rgb(0xa9dcf5), 20, 0.15f, 0.2f);
    // The dome is centred on the cylinder's top, 0.08 + 3.4 = 3.48, with the same 1.3 radius, so
    // the edges meet. That is 0.2 above the mall's own roof slab.
    k.ball(r, 1.3f, {0, 3.48f, fz}, rgb(0xa9dcf5), 0.6f, 0.3f, 0.3f);
    k.box(r, {1.0f, 1.5f, 0.06f}, {0, 0.08f, fz + 1.3f}, rgb(0x2b3a4a), 0.15f, 0.2f);
    // Boards either side of the rotunda.
    k.box(r, {2.0f, 0.8f, 0.1f}, {-2.5f, 1.9f, fz + 0.05f}, rgb(0xd62828), 0.5f);
    sign(k, r, "MALL", {-2.5f, 2.3f, fz + 0.14f}, 60.0f);
    k.box(r, {2.0f, 0.8f, 0.1f}, {2.5f, 1.9f, fz + 0.05f}, rgb(0x1f2f5c), 0.5f);
    sign(k, r, "SHOP", {2.5f, 2.3f, fz + 0.14f}, 60.0f);
    // Car park in front.
    k.box(r, {7.6f, 0.03f, 2.1f}, {0, 0.08f, 2.75f}, ASPHALT);
    for (int i = 0; i < 8; ++i)
        line(k, r, {0.06f, 0.012f, 1.4f}, {-3.3f + 0.95f * i, 0.11f, 2.75f});
    const C cars[] = {rgb(0xf2c14e), rgb(0x3f7cd6), rgb(0xd64545)};
    const float xs[] = {-2.85f, 0.0f, 2.8f};
    for (int i = 0; i < 3; ++i) k.car(r, {xs[i] - 0.5f * (i == 1), 0.1f, 2.75f}, cars[i]);
}

void zorvane(ModelKit& k, Node& r, float, float) {
    // The three studios share one builder and differ in name, two colours and emblem, so a change
    // to the common shape belongs in _m_studio.
    _m_studio(k, r, "zorvane", rgb(0x3ecf5a), rgb(0xff8c1a), Emblem::cart);
}

void plimet(ModelKit& k, Node& r, float, float) {
    _m_studio(k, r, "PLIMET", rgb(0x9b5de5), rgb(0x1fc8b8), Emblem::pad);
}

void quoddle(ModelKit& k, Node& r, float, float) {
    _m_studio(k, r, "QUODDLE", rgb(0x16b3a8), rgb(0xff4f6d), Emblem::robot);
}

}  // namespace

// Every builder in this source file has its line here. One left out would still compile but could
// not be found by name in the book.
void add_first_shops(RecipeBook& book) {
    book.add("cafeteria", cafeteria);
    book.add("pizzeria", pizzeria);
    book.add("badulaque", badulaque);
    book.add("floristeria", floristeria);
    book.add("boutique", boutique);
    book.add("casino", casino);
    book.add("cine", cine);
    book.add("bon_menjar", bon_menjar);
    book.add("supermercado", supermercado);
    book.add("esclato", esclato);
    book.add("hotel", hotel);
    book.add("centro_comercial", centro_comercial);
    book.add("zorvane", zorvane);
    book.add("plimet", plimet);
    book.add("quoddle", quoddle);
}

}  // namespace tevra::models
