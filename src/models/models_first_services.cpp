// First-town community buildings: town hall, school, police, fire station, library, hospital
// and university.
#include "models/recipe_parts.h"

namespace tevra::models {

namespace {

// Columns under a pediment before a front face at fz, n columns across width.
void portico(ModelKit& k, Node& r, int n, float width, float fz, float h, const C& stone) {
    // The portico is centred on x = 0, so it suits buildings whose entrance is on the axis. The
    // step runs from the wall at fz out to fz + 1.2.
    k.box(r, {width + 0.3f, 0.15f, 1.2f}, {0, 0.08f, fz + 0.6f}, stone);
    k.column_row(r, n, width, fz + 0.9f, h, 0.15f, WHITE, 0.23f);
    // Heights follow h: the step ends at 0.23, the columns at 0.23 + h and this slab at 0.45 + h,
    // where the gable sits. With h = 2.8 that gives 3.03 and 3.25. The slab enters the wall by
    // 0.05, so no slit shows behind it.
    k.box(r, {width + 0.4f, 0.22f, 1.3f}, {0, 0.23f + h, fz + 0.6f}, WHITE);
    k.roof(r, width + 0.4f, 0.7f, 1.3f, {0, 0.45f + h, fz + 0.6f}, rgb(0xf2eee4), false);
}

void ayuntamiento(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C cream = rgb(0xefe3c8), cornice = rgb(0xb8862b);
    // Half of the 4.2 depth puts the front wall at 0.9. The portico and the door are both placed
    // from it.
    const float zc = -1.2f, fz = zc + 2.1f;
    k.box(r, {6.4f, 3.6f, 4.2f}, {0, 0.08f, zc}, cream);
    // The cornice closes the walls at 3.68 and ends at 3.98, which is the clock tower's base.
    k.box(r, {6.6f, 0.3f, 4.4f}, {0, 3.68f, zc}, cornice, 0.5f, 0.3f);
    k.windows(r, 6.4f, 4.2f, 1.1f, 6, 3, 0.5f, 0.8f, GLASS, {0, 0, zc}, false);
    k.windows(r, 6.4f, 4.2f, 2.5f, 6, 3, 0.5f, 0.8f, GLASS, {0, 0, zc}, false);
    portico(k, r, 6, 3.6f, fz, 2.8f, STONE);
    // The door stands at 0.23, on the portico's step, not at lot level.
    k.box(r, {1.0f, 1.8f, 0.06f}, {0, 0.23f, fz + 0.03f}, WOOD);
    // Central clock tower with a copper dome and a flag.
    k.box(r, {1.8f, 2.0f, 1.8f}, {0, 3.98f, zc}, cream);
    k.box(r, {2.0f, 0.18f, 2.0f}, {0, 5.98f, zc}, cornice, 0.5f, 0.3f);
    // The tower's front is 0.9 from its centre, so the clock hangs 0.03 before it.
    clock_face(k, r, {0, 5.0f, zc + 0.93f}, 0.55f);
    // Centring the ball on the tower cornice's top, 5.98 + 0.18 = 6.16, leaves just its upper half
    // visible as a dome. The flagpole starts at 7.0, slightly inside the crown at 7.11.
    k.ball(r, 0.95f, {0, 6.16f, zc}, rgb(0x5fa88a), 1.0f, 0.6f, 0.3f);
    flagpole(k, r, {0, 7.0f, zc}, 1.6f, rgb(0x2f6fd0));
    // Trees and flower planters along the square.
    const C flowers[] = {rgb(0xff4f79), rgb(0xffd23f), rgb(0x9b5de5)};
    for (float side : {-1.0f, 1.0f}) {
        k.tree(r, {side * 3.3f, 0.08f, 2.6f}, 1.0f);
        for (int i = 0; i < 2; ++i) {
            // Planters stand at 1.8 and 2.7 on each side, which keeps the middle open before the
            // entrance.
            float x = side * (1.8f + 0.9f * i);
            // The planter ends at 0.43. Flowers centred at 0.5 with radius 0.1 dip 0.03 into it,
            // so they don't seem to hover.
            k.box(r, {0.7f, 0.35f, 0.5f}, {x, 0.08f, 2.9f}, STONE);
            for (int f = 0; f < 3; ++f)
                k.ball(r, 0.1f, {x - 0.2f + 0.2f * f, 0.5f, 2.9f}, flowers[f]);
        }
    }
}

void escuela(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C brick = rgb(0xd9774a);
    // The front wall is at -0.1, which leaves the front of the lot to the yard and the bus.
    const float zc = -1.4f, fz = zc + 1.3f;
    k.box(r, {5.4f, 2.8f, 2.6f}, {0, 0.08f, zc}, brick);
    k.box(r, {5.55f, 0.15f, 2.75f}, {0, 2.88f, zc}, rgb(0xf0e6d0));
    k.windows(r, 5.4f, 2.6f, 0.9f, 6, 2, 0.5f, 0.6f, GLASS, {0, 0, zc}, false);
    k.windows(r, 5.4f, 2.6f, 2.0f, 6, 2, 0.5f, 0.6f, GLASS, {0, 0, zc}, false);
    // Central tower with a grey pyramid roof and a clock.
    k.box(r, {1.4f, 1.8f, 1.4f}, {0, 3.03f, zc}, brick);
    // A top radius of 0 and four sides turn the cylinder into a pyramid. It starts at 4.83, the
    // tower's top (3.03 + 1.8).
    Node* cap = k.cyl(r, 0.0f, 1.15f, 1.0f, {0, 4.83f, zc}, rgb(0x7d848c), 4);
    // The eighth of a turn brings the flat sides in line with the tower walls. A radius of 1.15
    // then gives edges of about 1.63, an overhang of roughly 0.11 around the 1.4 wide tower.
    turn(cap, 0, PI / 4);
    clock_face(k, r, {0, 4.0f, zc + 0.73f}, 0.4f);
    k.box(r, {0.9f, 1.4f, 0.06f}, {0, 0.08f, fz + 0.03f}, WOOD);
    k.box(r, {2.6f, 0.5f, 0.08f}, {0, 2.3f, fz + 0.1f}, rgb(0x1f4fa0));
    // Text is placed by its middle, boxes by their base: the board runs from 2.3 to 2.8, so the
    // name goes at 2.55. It also sits 0.04 before the board's front face.
    sign(k, r, "ESCUELA", {0, 2.55f, fz + 0.18f}, 40.0f, WHITE, rgb(0x10306a));
    // Sandy yard with a goal and the school bus.
    k.box(r, {3.6f, 0.02f, 2.4f}, {-1.0f, 0.08f, 1.6f}, SAND_LOT);
    const C red = rgb(0xd62828);
    for (float x : {-2.3f, -1.1f}) k.box(r, {0.07f, 0.8f, 0.07f}, {x, 0.1f, 2.4f}, red);
    // The posts are 1.2 apart and 0.07 thick, so a bar of 1.27 ends flush with their outer sides.
    // It rests on their tops at 0.9.
    k.box(r, {1.27f, 0.07f, 0.07f}, {-1.7f, 0.9f, 2.4f}, red);
    // With radius 0.1 and centre at 0.2, the ball touches the sand's surface at 0.1.
    k.ball(r, 0.1f, {-0.8f, 0.2f, 1.6f}, WHITE);
    bus(k, r, {1.8f, 0.08f, 1.6f}, rgb(0xffc61a), 2.2f);
}

void comisaria(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C blue = rgb(0x1f4fa0);
    const float zc = -0.5f, fz = zc + 1.3f;
    k.box(r, {4.8f, 2.6f, 2.6f}, {0, 0.08f, zc}, rgb(0xf4f4f4));
    // Both bands are full boxes 0.1 larger than the walls, so they run around the building and
    // stand out 0.05 on each side.
    k.box(r, {4.9f, 0.25f, 2.7f}, {0, 0.65f, zc}, blue);
    k.box(r, {4.9f, 0.5f, 2.7f}, {0, 2.2f, zc}, blue);
    sign(k, r, "POLICÍA", {0, 2.45f, fz + 0.08f}, 44.0f);
    // The windows fit between the bands, from 1.4 to 1.9. The lower band ends at 0.9 and the upper
    // starts at 2.2.
    k.windows(r, 4.8f, 2.6f, 1.4f, 5, 2, 0.5f, 0.5f, GLASS, {0, 0, zc}, false);
    k.box(r, {0.9f, 1.5f, 0.06f}, {0, 0.08f, fz + 0.03f}, rgb(0x2b3a4a), 0.15f, 0.2f);
    // Blue roof beacon.
    k.cyl(r, 0.22f, 0.22f, 0.3f, {1.5f, 2.78f, zc}, rgb(0x3a7bff), 12, 0.4f, 0.0f, 2.2f);
    // Police car with its light bar.
    Node* car = k.car(r, {-1.3f, 0.08f, 1.3f}, WHITE, PI / 2);
    // The light bar and stripe are children of the car, so their coordinates are local and they
    // follow its quarter turn. Added to the lot instead, they would need turned sizes and
    // positions.
    k.box(*car, {0.42f, 0.07f, 0.14f}, {0, 0.74f, -0.08f}, rgb(0x3a7bff), 0.4f, 0.0f, 2.2f);
    k.box(*car, {0.77f, 0.08f, 1.52f}, {0, 0.28f, 0}, blue);
    flagpole(k, r, {2.2f, 0.08f, 1.3f}, 2.6f, rgb(0xd62828));
}

void bomberos(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C red = rgb(0xc62828);
    // The hall is centred on x = 0.4, not 0, to make room for the hose tower. It spans -1.8 to
    // 2.6, and the tower's right side meets it at -1.8.
    const float zc = -0.6f, fz = zc + 1.4f;
    k.box(r, {4.4f, 3.0f, 2.8f}, {0.4f, 0.08f, zc}, red);
    k.box(r, {4.55f, 0.15f, 2.95f}, {0.4f, 3.08f, zc}, darken(red, 0.35f));
    // The two doors lie 0.9 either side of the hall's centre.
    for (float x : {-0.5f, 1.3f}) {
        k.box(r, {1.5f, 1.9f, 0.05f}, {x, 0.08f, fz + 0.02f}, WHITE);
        // Lines fall at 0.35, 0.7, 1.05, 1.4 and 1.75. A sixth would be at 2.1, above the door's
        // top at 1.98.
        for (int i = 0; i < 5; ++i)
            k.box(r, {1.5f, 0.03f, 0.03f}, {x, 0.35f + 0.35f * i, fz + 0.05f}, rgb(0xc9c9c9));
    }
    k.box(r, {3.2f, 0.55f, 0.08f}, {0.4f, 2.25f, fz + 0.04f}, WHITE);
    sign(k, r, "BOMBEROS", {0.4f, 2.52f, fz + 0.1f}, 42.0f, red, rgb(0x4a0c0c));
    // Hose tower with a window.
    k.box(r, {1.1f, 5.0f, 1.1f}, {-2.35f, 0.08f, zc - 0.5f}, red);
    k.box(r, {1.25f, 0.15f, 1.25f}, {-2.35f, 5.08f, zc - 0.5f}, darken(red, 0.35f));
    k.box(r, {0.45f, 0.6f, 0.05f}, {-2.35f, 3.9f, zc + 0.06f}, GLASS, 0.15f, 0.2f);
    // Fire engine with a ladder.
    Node* g = r.add_new("FireEngine");
    // The engine's parts hang from this node, so moving it moves the whole vehicle. Local height 0
    // is the lot's surface, and the vehicle faces along x.
    g->position = {0.9f, 0.08f, 1.35f};
    k.box(*g, {2.6f, 0.75f, 0.9f}, {-0.2f, 0.14f, 0}, red, 0.5f, 0.2f);
    // The cab starts at local x 1.0 and the body ends at 1.1. The overlap avoids a gap between
    // them.
    k.box(*g, {0.7f, 0.6f, 0.9f}, {1.35f, 0.14f, 0}, red, 0.5f, 0.2f);
    k.box(*g, {0.05f, 0.35f, 0.75f}, {1.71f, 0.45f, 0}, rgb(0x2b3a4a), 0.15f);
    k.box(*g, {2.3f, 0.08f, 0.4f}, {-0.3f, 0.92f, 0}, rgb(0xd0d0d0), 0.4f, 0.7f);
    k.box(*g, {2.5f, 0.1f, 0.92f}, {-0.2f, 0.45f, 0}, WHITE);
    // Wheel centres lie at their own radius, 0.17, so the tyres touch the ground. Their axles run
    // along z because the engine points along x.
    for (float x : {-1.0f, 0.2f, 1.3f})
        for (float z : {-0.42f, 0.42f}) cyl_z(k, *g, 0.17f, 0.12f, {x, 0.17f, z}, rgb(0x1d1d1d), 8);
}

void biblioteca(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const float zc = -0.55f, fz = zc + 1.2f;
    k.box(r, {3.4f, 2.5f, 2.4f}, {0, 0.08f, zc}, STONE);
    k.box(r, {3.55f, 0.16f, 2.55f}, {0, 2.58f, zc}, lighten(STONE, 0.2f));
    k.windows(r, 3.4f, 2.4f, 1.2f, 0, 2, 0.4f, 0.9f, GLASS, {0, 0, zc}, false);
    portico(k, r, 4, 2.4f, fz, 1.9f, STONE);
    k.box(r, {0.7f, 1.4f, 0.06f}, {0, 0.23f, fz + 0.03f}, WOOD);
    // The portico's slab ends at fz + 1.25, so fz + 1.28 puts the name just before it. A change to
    // the portico's depth has to be repeated here.
    sign(k, r, "BIBLIOTECA", {0, 2.3f, fz + 1.28f}, 22.0f, rgb(0x3a3328), rgb(0x1a1610));
    // The drum stands on the roof slab's top, 2.58 + 0.16 = 2.74, and ends at 3.04. The dome is
    // centred there, so its lower half is hidden inside.
    k.cyl(r, 0.9f, 0.9f, 0.3f, {0, 2.74f, zc - 0.3f}, STONE, 18);
    k.ball(r, 0.85f, {0, 3.04f, zc - 0.3f}, rgb(0x8aa39b), 0.9f, 0.6f, 0.2f);
    k.ball(r, 0.08f, {0, 3.85f, zc - 0.3f}, GOLD, 1.0f, 0.3f, 0.8f);
    k.bush(r, {-1.5f, 0.08f, 1.6f});
    k.bush(r, {1.5f, 0.08f, 1.6f});
}

void hospital(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C red = rgb(0xe02424);
    const V size{4.6f, 5.2f, 3.6f};
    // Taking half the depth from size keeps the entrance wing, canopy and cross on the front wall
    // when the depth changes: -0.9 + 1.8 = 0.9. The heights don't follow, as the roof slab's 5.28
    // is typed in.
    const float zc = -0.9f, fz = zc + size.z / 2;
    k.wbox(r, size, {0, 0.08f, zc}, k.win_mat(WHITE, size, 1.0f, rgb(0x6f9fc8)));
    k.box(r, {size.x + 0.1f, 0.15f, size.z + 0.1f}, {0, 5.28f, zc}, rgb(0xd8dde2));
    // Entrance wing with a red canopy.
    k.box(r, {2.6f, 1.5f, 1.2f}, {0, 0.08f, fz + 0.6f}, rgb(0xeef1f4));
    k.box(r, {1.4f, 1.2f, 0.06f}, {0, 0.08f, fz + 1.22f}, rgb(0x2b3a4a), 0.15f, 0.2f);
    // The canopy starts 0.05 inside the entrance wing. Its posts end at 0.08 + 1.22 = 1.3, right
    // under it.
    k.box(r, {3.0f, 0.12f, 1.1f}, {0, 1.3f, fz + 1.7f}, red);
    for (float x : {-1.3f, 1.3f}) k.cyl(r, 0.04f, 0.04f, 1.22f, {x, 0.08f, fz + 2.15f}, WHITE, 6);
    // Glowing red cross on the facade.
    k.box(r, {0.9f, 0.28f, 0.06f}, {0, 4.0f, fz + 0.03f}, red, 0.5f, 0.0f, 1.8f);
    // Both bars share the middle height 4.14. As boxes start at their base, the upright begins
    // 0.31 lower, half the difference between 0.9 and 0.28.
    k.box(r, {0.28f, 0.9f, 0.06f}, {0, 3.69f, fz + 0.03f}, red, 0.5f, 0.0f, 1.8f);
    // Rooftop helipad with an H facing the sky.
    k.cyl(r, 1.35f, 1.35f, 0.08f, {0, 5.43f, zc}, rgb(0x3c4048), 20);
    k.cyl(r, 1.2f, 1.2f, 0.01f, {0, 5.51f, zc}, rgb(0xf2c14e), 20);
    // This disc is 0.01 higher and 0.1 smaller in radius than the yellow one, so just a thin
    // yellow ring shows around it.
    k.cyl(r, 1.1f, 1.1f, 0.02f, {0, 5.51f, zc}, rgb(0x3c4048), 20);
    Node* h = sign(k, r, "H", {0, 5.56f, zc}, 120.0f, WHITE, rgb(0x3c4048));
    // Text stands facing the street by default. A quarter turn back about x lays it flat, readable
    // from above.
    turn(h, -PI / 2);
    // Ambulance.
    Node* g = r.add_new("Ambulance");
    g->position = {-2.0f, 0.08f, 2.2f};
    k.rbox(*g, {0.85f, 0.85f, 1.7f}, {0, 0.14f, -0.1f}, WHITE, 0.85f);
    k.box(*g, {0.87f, 0.12f, 1.72f}, {0, 0.5f, -0.1f}, red);
    // The light bar sits on the body's top, 0.14 + 0.85 = 0.99. As with the fire engine,
    // coordinates are local to the vehicle's node.
    k.box(*g, {0.3f, 0.08f, 0.15f}, {0, 0.99f, 0.3f}, rgb(0x3a7bff), 0.4f, 0.0f, 2.0f);
    for (float x : {-0.38f, 0.38f})
        for (float z : {-0.6f, 0.4f}) cyl_x(k, *g, 0.15f, 0.12f, {x, 0.15f, z}, rgb(0x1d1d1d), 8);
}

void universidad(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, GRASS);
    const C brick = rgb(0xb5553a), roof_c = rgb(0x3a3a44);
    // L-shape: a long wing at the back and a wing down the left side.
    k.box(r, {6.6f, 3.0f, 2.4f}, {0.3f, 0.08f, -2.4f}, brick);
    k.roof(r, 6.9f, 1.0f, 2.7f, {0.3f, 3.08f, -2.4f}, roof_c);
    k.windows(r, 6.6f, 2.4f, 1.0f, 7, 0, 0.45f, 0.6f, GLASS, {0.3f, 0, -2.4f}, false);
    k.windows(r, 6.6f, 2.4f, 2.2f, 7, 0, 0.45f, 0.6f, GLASS, {0.3f, 0, -2.4f}, false);
    // This wing's back is at z = 0.8 - 2.0 = -1.2, the front face of the long wing, so the two
    // meet without overlapping.
    k.box(r, {2.4f, 3.0f, 4.0f}, {-2.6f, 0.08f, 0.8f}, brick);
    // The false argument runs the ridge from back to front, along this wing's length. The long
    // wing keeps the default direction.
    k.roof(r, 2.7f, 1.0f, 4.3f, {-2.6f, 3.08f, 0.8f}, roof_c, false);
    k.windows(r, 2.4f, 4.0f, 1.0f, 0, 4, 0.45f, 0.6f, GLASS, {-2.6f, 0, 0.8f}, false);
    k.windows(r, 2.4f, 4.0f, 2.2f, 0, 4, 0.45f, 0.6f, GLASS, {-2.6f, 0, 0.8f}, false);
    // Clock tower at the corner of the L.
    k.box(r, {1.3f, 5.6f, 1.3f}, {-2.6f, 0.08f, -2.4f}, brick);
    k.box(r, {1.45f, 0.15f, 1.45f}, {-2.6f, 5.68f, -2.4f}, STONE);
    Node* spire = k.cyl(r, 0.0f, 1.0f, 1.4f, {-2.6f, 5.83f, -2.4f}, roof_c, 4);
    turn(spire, 0, PI / 4);
    // The tower's front is at -2.4 + 0.65 = -1.75, so the clock sits 0.03 before it. Centred at
    // 4.9, it clears the wing ridges at 4.08.
    clock_face(k, r, {-2.6f, 4.9f, -1.72f}, 0.42f);
    // Small row of columns at the back wing's entrance.
    k.box(r, {2.6f, 0.15f, 0.9f}, {1.0f, 0.08f, -0.75f}, STONE);
    k.column_row(r, 4, 2.2f, -0.5f, 1.8f, 0.12f, WHITE, 0.23f);
    k.box(r, {2.6f, 0.18f, 0.9f}, {1.0f, 2.03f, -0.75f}, WHITE);
    k.box(r, {0.8f, 1.5f, 0.06f}, {1.0f, 0.08f, -1.17f}, WOOD);
    // Path and trees.
    k.box(r, {1.0f, 0.02f, 3.6f}, {1.0f, 0.08f, 2.0f}, SAND_LOT);
    k.tree(r, {2.8f, 0.08f, 0.6f}, 1.0f);
    k.tree(r, {-0.5f, 0.08f, 2.9f}, 0.9f);
    k.tree(r, {3.0f, 0.08f, 3.0f}, 1.1f);
}

}  // namespace

// Each text key is the name a model is registered under, so renaming one also affects whoever asks
// for it. The functions themselves are visible in this source file only.
void add_first_services(RecipeBook& book) {
    book.add("ayuntamiento", ayuntamiento);
    book.add("escuela", escuela);
    book.add("comisaria", comisaria);
    book.add("bomberos", bomberos);
    book.add("biblioteca", biblioteca);
    book.add("hospital", hospital);
    book.add("universidad", universidad);
}

}  // namespace tevra::models
