// City-expansion water buildings: jet-ski rental, yacht club, reservoir and cargo port. Their
// water strips use the river material so they match the rivers.
#include <cmath>

#include "models/recipe_parts.h"

namespace tevra::models {

namespace {

// Composes waterside scenes from a ground slab, one or more strips made by water(), and solids
// placed over them. Builders get the lot size w by d and anchor their water to its edges, with +z
// as the front. Piers, boats and buildings partly use literal positions, so they stay where they
// are when the lot changes. The ship is the one part with its own child node; the rest hangs
// directly on the node passed in. Registration at the end makes the four builders reachable by
// name.
const C BUOY = rgb(0xff7a1a);

// A water strip of the river material, top at y 0.1.
Node* water(ModelKit& k, Node& r, const V& size, const V& pos) {
    // The height comes from the caller: 0.04 thick at y 0.06 gives the 0.1 top, 0.02 above the
    // slab. The reservoir passes 0.6 at 0.08 instead and ends at 0.68.
    return k.wbox(r, size, pos, k.water_mat());
}

void alquiler_motos(ModelKit& k, Node& r, float w, float d) {
    k.box(r, {w, 0.08f, d}, {0, 0, 0}, SAND_LOT);
    water(k, r, {w, 0.04f, 1.8f}, {0, 0.06f, d / 2 - 0.9f});
    // Wooden jetty into the water with four jet skis.
    k.box(r, {0.6f, 0.1f, 2.2f}, {0.4f, 0.16f, 0.9f}, WOOD);
    for (float z : {0.3f, 1.1f, 1.8f})
        k.cyl(r, 0.05f, 0.05f, 0.3f, {0.72f, 0.0f, z}, rgb(0x6b4a2b), 6);
    const C skis[] = {rgb(0xff4f79), rgb(0xffd21f), rgb(0x2ef2a0), rgb(0x3a86ff)};
    for (int i = 0; i < 4; ++i)
        jet_ski(k, r, {(i < 2 ? -0.35f : 1.15f), 0.1f, 1.0f + 0.75f * (i % 2)}, skis[i],
                0.1f * (i - 2));
    // Hut with a blue roof and the sign.
    k.box(r, {1.4f, 1.3f, 1.1f}, {-1.1f, 0.08f, -1.1f}, WHITE);
    k.box(r, {1.6f, 0.12f, 1.3f}, {-1.1f, 1.38f, -1.1f}, rgb(0x1f6fc0));
    k.box(r, {1.3f, 0.35f, 0.06f}, {-1.1f, 1.55f, -0.52f}, rgb(0x1f6fc0));
    sign(k, r, "JET SKI", {-1.1f, 1.72f, -0.47f}, 26.0f);
    k.box(r, {0.5f, 0.5f, 0.04f}, {-1.1f, 0.6f, -0.53f}, rgb(0x2b3a4a), 0.15f, 0.2f);
    // Parasol and buoys.
    k.cyl(r, 0.02f, 0.02f, 1.5f, {1.2f, 0.08f, -1.2f}, WHITE, 6);
    k.cyl(r, 0.0f, 0.6f, 0.3f, {1.2f, 1.3f, -1.2f}, rgb(0xff4f79), 12);
    for (float x : {-1.6f, -0.6f, 1.8f}) k.ball(r, 0.1f, {x, 0.12f, d / 2 - 0.2f}, BUOY);
}

void puerto_deportivo(ModelKit& k, Node& r, float w, float d) {
    k.box(r, {w, 0.08f, d}, {0, 0, 0}, STONE);
    // Centred at z 1.0 with depth d - 2.4, the basin ends 0.2 short of the front edge and leaves
    // 2.2 of quay at the back for the club house. For d = 6 it spans -0.8 to 2.8.
    water(k, r, {w - 0.4f, 0.04f, d - 2.4f}, {0, 0.06f, 1.0f});
    // Wooden pontoon along the basin.
    k.box(r, {w - 1.4f, 0.1f, 0.5f}, {0, 0.16f, 0.6f}, WOOD);
    for (int i = 0; i < 4; ++i)
        k.box(r, {0.35f, 0.1f, 1.2f}, {-2.4f + 1.6f * i, 0.16f, 1.35f}, WOOD);
    sailboat(k, r, {-3.2f, 0.1f, 1.5f}, 0.9f);
    sailboat(k, r, {-1.6f, 0.1f, 1.55f}, 0.85f);
    hull(k, r, {0.8f, 0.1f, 1.6f}, 1.6f, 0.6f, 0.28f, WHITE);
    k.box(r, {0.42f, 0.3f, 0.6f}, {0.8f, 0.38f, 1.4f}, rgb(0x2b3a4a), 0.15f, 0.2f);
    jet_ski(k, r, {2.4f, 0.1f, 1.7f}, rgb(0xffd21f));
    // White club house with a blue roof.
    const float zc = -1.8f;
    k.box(r, {3.4f, 1.5f, 1.8f}, {-0.6f, 0.08f, zc}, WHITE);
    k.box(r, {3.7f, 0.15f, 2.1f}, {-0.6f, 1.58f, zc}, rgb(0x1f6fc0));
    k.box(r, {2.6f, 0.8f, 0.05f}, {-0.6f, 0.35f, zc + 0.91f}, GLASS, 0.15f, 0.2f);
    k.box(r, {2.6f, 0.36f, 0.08f}, {-0.6f, 1.78f, zc + 0.9f}, rgb(0x1f2f5c));
    sign(k, r, "CLUB NÀUTIC", {-0.6f, 1.96f, zc + 0.96f}, 28.0f);
    flagpole(k, r, {2.4f, 0.08f, zc}, 3.0f, rgb(0x1f6fc0));
    for (float x : {-3.6f, 0.0f, 3.6f}) lamp_post(k, r, {x, 0.08f, 0.15f}, 1.5f, rgb(0xffd98a));
}

void embalse(ModelKit& k, Node& r, float w, float d) {
    k.box(r, {w, 0.08f, d}, {0, 0, 0}, rgb(0x8fa870));
    // Rocky banks around the water held back by the dam.
    water(k, r, {w - 1.4f, 0.6f, d - 3.2f}, {0, 0.08f, -0.9f});
    const V rocks[] = {{-4.2f, 0, -3.1f}, {4.1f, 0, -3.0f},  {-4.3f, 0, -0.6f},
                       {4.2f, 0, 0.2f},   {-2.0f, 0, -3.3f}, {2.2f, 0, -3.3f}};
    for (int i = 0; i < 6; ++i)
        k.ball(r, 0.5f + 0.1f * (i % 3), rocks[i] + V(0, 0.5f, 0), rgb(0x8d8378), 0.7f);
    // Concrete dam with a railing and white foam on the spillway.
    const float dz = d / 2 - 2.3f;
    k.box(r, {w - 0.6f, 1.3f, 0.8f}, {0, 0.08f, dz}, CONCRETE);
    // Sixteen posts at 0.6 spacing run from x -4.5 to 4.5. This count is fixed while the dam and
    // rail follow w, so a different width needs a different count.
    for (int i = 0; i < 16; ++i)
        k.box(r, {0.04f, 0.3f, 0.04f}, {-4.5f + 0.6f * i, 1.38f, dz + 0.36f}, STEEL);
    k.box(r, {w - 0.6f, 0.04f, 0.04f}, {0, 1.66f, dz + 0.36f}, STEEL);
    Node* spill = k.box(r, {2.0f, 0.06f, 1.2f}, {0.5f, 0.7f, dz + 0.9f}, lighten(POOL, 0.5f), 0.3f,
                        0.0f, 0.3f);
    // Tilts the sheet about x by 0.6 radians, about 34 degrees, so its front edge drops away from
    // the dam. That edge comes down near dz + 1.4, where the foam balls lie.
    turn(spill, 0.6f);
    water(k, r, {w - 0.6f, 0.04f, 1.0f}, {0, 0.06f, dz + 1.5f});
    for (int i = 0; i < 5; ++i)
        k.ball(r, 0.16f, {-0.2f + 0.35f * i, 0.12f, dz + 1.4f}, WHITE, 0.6f, 0.4f, 0.0f, 0.3f);
    // Power house, pylon and the big sign.
    k.box(r, {2.0f, 1.2f, 1.1f}, {-3.2f, 0.08f, dz + 1.35f}, rgb(0xe8e2d4));
    k.box(r, {2.1f, 0.1f, 1.2f}, {-3.2f, 1.28f, dz + 1.35f}, rgb(0x5a6068));
    k.box(r, {1.2f, 0.3f, 0.05f}, {-3.2f, 0.85f, dz + 1.92f}, rgb(0x1f2f5c));
    sign(k, r, "HIDRO", {-3.2f, 1.0f, dz + 1.96f}, 24.0f);
    const V p{3.8f, 0.08f, dz + 1.3f};
    for (float x : {-0.4f, 0.4f})
        for (float z : {-0.4f, 0.4f})
            strut(k, r, p + V(x, 0, z), p + V(x * 0.25f, 3.6f, z * 0.25f), 0.07f, STEEL, 0.5f,
                  0.6f);
    k.box(r, {1.4f, 0.07f, 0.07f}, p + V(0, 2.9f, 0), STEEL, 0.5f, 0.6f);
    k.box(r, {1.0f, 0.07f, 0.07f}, p + V(0, 3.4f, 0), STEEL, 0.5f, 0.6f);
    k.box(r, {4.0f, 0.6f, 0.1f}, {0, 1.45f, dz + 0.42f}, rgb(0x1f6fc0));
    sign(k, r, "EMBASSAMENT", {0, 1.75f, dz + 0.5f}, 40.0f);
}

void container(ModelKit& k, Node& r, const V& pos, const C& c, float yaw = 0.0f) {
    // Stacking relies on this size: callers step 0.5 in y, so boxes rest on each other, and 1.3 in
    // x, which leaves 0.1 between neighbours.
    Node* n = k.box(r, {1.2f, 0.5f, 0.5f}, pos, c, 0.7f, 0.2f);
    if (yaw != 0.0f) turn(n, 0, yaw);
}

void puerto_comercial(ModelKit& k, Node& r, float w, float d) {
    const C colours[] = {rgb(0xd62828), rgb(0x1f6fc0), rgb(0xf28c28), rgb(0x2e8b57), rgb(0xffd21f)};
    // Quay at the back, water in front.
    k.box(r, {w, 0.4f, 3.4f}, {0, 0, -d / 2 + 1.7f}, CONCRETE);
    // The quay ends at z -d/2 + 3.4. Depth d - 3.4 centred at 1.7 starts exactly there and ends at
    // the front edge, so both numbers must change together with the quay.
    water(k, r, {w, 0.04f, d - 3.4f}, {0, 0.06f, 1.7f});
    k.box(r, {w, 0.12f, 0.15f}, {0, 0.4f, -d / 2 + 3.35f}, rgb(0xffd21f));
    for (int i = 0; i < 5; ++i)
        k.cyl(r, 0.08f, 0.1f, 0.18f, {-5.0f + 2.5f * i, 0.4f, -d / 2 + 3.1f}, NEAR_BLACK, 8);
    // Cargo ship moored along the quay, loaded with containers.
    Node* ship = r.add_new("Ship");
    ship->position = {-0.5f, 0.08f, 0.8f};
    // A quarter turn lays the ship along the quay: its local z becomes world x. Parts added to
    // this node use local axes, so the cabin at z -3.5 ends up at x -4.0.
    ship->set_yaw(PI / 2);
    hull(k, *ship, {0, 0, 0}, 9.0f, 1.8f, 0.8f, rgb(0x2b2f3a));
    k.box(*ship, {1.82f, 0.2f, 6.5f}, {0, 0.05f, -0.95f}, rgb(0xa8332b));
    k.box(*ship, {1.4f, 1.4f, 1.0f}, {0, 0.8f, -3.5f}, WHITE);
    k.box(*ship, {1.42f, 0.2f, 1.02f}, {0, 1.7f, -3.5f}, rgb(0x2b3a4a), 0.15f);
    k.cyl(*ship, 0.18f, 0.2f, 0.7f, {0, 2.2f, -3.7f}, rgb(0xd62828), 10);
    for (int row = 0; row < 5; ++row)
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < 2; ++y)
                k.box(*ship, {0.78f, 0.5f, 1.1f},
                      {-0.4f + 0.8f * x, 0.8f + 0.5f * y, -2.4f + 1.15f * row},
                      colours[(row * 3 + x + y * 2) % 5], 0.7f, 0.2f);
    // Yellow gantry crane astride the quay edge.
    const C yellow = rgb(0xffc61a);
    // Crane centre. The leg rows at qz - 0.8 and qz + 0.8 both land on the quay, whose edge is at
    // qz + 1.0, and the boom reaches on to qz + 4.8 over the water.
    const float cx = 3.6f, qz = -d / 2 + 2.4f;
    for (float x : {cx - 0.8f, cx + 0.8f})
        for (float z : {qz - 0.8f, qz + 0.8f})
            k.box(r, {0.18f, 4.2f, 0.18f}, {x, 0.4f, z}, yellow, 0.6f, 0.4f);
    k.box(r, {1.9f, 0.3f, 0.3f}, {cx, 4.6f, qz - 0.8f}, yellow, 0.6f, 0.4f);
    k.box(r, {1.9f, 0.3f, 0.3f}, {cx, 4.6f, qz + 0.8f}, yellow, 0.6f, 0.4f);
    k.box(r, {0.5f, 0.35f, 6.0f}, {cx, 4.9f, qz + 1.8f}, yellow, 0.6f, 0.4f);
    k.box(r, {0.6f, 0.4f, 0.6f}, {cx, 4.5f, qz + 3.2f}, rgb(0x3c3f45));
    // The hoist is a chain of heights: trolley from 4.5 up to the boom at 4.9, cable from 2.1 to
    // 4.5, and the container from 1.6 to 2.1. Moving one means moving the others.
    k.cyl(r, 0.02f, 0.02f, 2.4f, {cx, 2.1f, qz + 3.2f}, NEAR_BLACK, 4);
    container(k, r, {cx, 1.6f, qz + 3.2f}, colours[0]);
    // Container stacks and the port office.
    for (int i = 0; i < 3; ++i)
        for (int h = 0; h < 3 - i % 2; ++h)
            container(k, r, {-5.0f + 1.3f * i, 0.4f + 0.5f * h, -d / 2 + 0.8f},
                      colours[(i + h) % 5]);
    for (int i = 0; i < 2; ++i)
        container(k, r, {-1.5f + 1.3f * i, 0.4f, -d / 2 + 1.7f}, colours[(i + 3) % 5]);
    k.box(r, {1.6f, 1.6f, 1.2f}, {1.2f, 0.4f, -d / 2 + 1.0f}, WHITE);
    k.box(r, {1.7f, 0.12f, 1.3f}, {1.2f, 2.0f, -d / 2 + 1.0f}, rgb(0x1f2f5c));
    k.box(r, {1.2f, 0.4f, 0.05f}, {1.2f, 1.45f, -d / 2 + 1.62f}, rgb(0x1f2f5c));
    sign(k, r, "PORT", {1.2f, 1.65f, -d / 2 + 1.67f}, 32.0f);
    k.box(r, {1.2f, 0.4f, 0.04f}, {1.2f, 0.9f, -d / 2 + 1.61f}, GLASS, 0.15f, 0.2f);
}

}  // namespace

void add_city_water(RecipeBook& book) {
    book.add("alquiler_motos", alquiler_motos);
    book.add("puerto_deportivo", puerto_deportivo);
    book.add("embalse", embalse);
    book.add("puerto_comercial", puerto_comercial);
}

}  // namespace tevra::models
