// First-town decorations: trees, flowers, street furniture, statues, fountain and park.
#include <cmath>

#include "models/recipe_parts.h"

namespace tevra::models {

namespace {

// Makes small decorations, from a single tree to a whole park, by putting a few primitives on a
// lot whose surface is at y 0.08. Builders share one signature so that add_first_deco can register
// them by name; pedestal() is a helper that returns the height at which its two callers stand
// their statue. Sizes are mostly literal, and w and d mainly shape the ground.
void arbol(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, GRASS);
    k.tree(r, {0, 0.08f, 0}, 1.1f);
}

void pino(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, GRASS);
    k.cyl(r, 0.09f, 0.13f, 0.6f, {0, 0.08f, 0}, WOOD, 6);
    const C green = rgb(0x2f6b3a);
    // A cylinder with a top radius of 0 is a cone. The three tiers start at 0.55, 1.05 and 1.55
    // and end at 1.55, 1.95 and 2.35, so they overlap and hide both the trunk's end and the lower
    // tips.
    k.cyl(r, 0.0f, 0.75f, 1.0f, {0, 0.55f, 0}, green, 10);
    k.cyl(r, 0.0f, 0.6f, 0.9f, {0, 1.05f, 0}, lighten(green, 0.06f), 10);
    k.cyl(r, 0.0f, 0.42f, 0.8f, {0, 1.55f, 0}, lighten(green, 0.12f), 10);
}

void flores(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, GRASS);
    k.box(r, {1.3f, 0.35f, 1.3f}, {0, 0.08f, 0}, WOOD);
    k.box(r, {1.2f, 0.05f, 1.2f}, {0, 0.4f, 0}, rgb(0x5a3d28));
    const C colours[] = {rgb(0xff6fae), rgb(0xffd23f), rgb(0x9b5de5), rgb(0xff8c1a), WHITE};
    for (int i = 0; i < 9; ++i) {
        // Nine flowers fill a 3 by 3 grid: i % 3 is the column and the integer division i / 3 the
        // row, so i = 5 lands at x 0.4, z 0.
        float x = -0.4f + 0.4f * static_cast<float>(i % 3),
              z = -0.4f + 0.4f * static_cast<float>(i / 3);
        // As 7 leaves 1 when divided by 3, this equals i % 3: the height follows the column and is
        // 0.25, 0.31 or 0.37.
        float h = 0.25f + 0.06f * static_cast<float>((i * 7) % 3);
        k.cyl(r, 0.015f, 0.015f, h, {x, 0.43f, z}, rgb(0x3f9a3a), 5);
        k.ball(r, 0.07f, {x, 0.43f + h, z}, rgb(0x3f9a3a), 0.5f);
        k.ball(r, 0.1f, {x, 0.47f + h, z}, colours[i % 5], 0.7f);
        k.ball(r, 0.035f, {x, 0.52f + h, z}, rgb(0xffe066));
    }
}

void farola(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    const C dark = rgb(0x2b2b30);
    k.cyl(r, 0.14f, 0.18f, 0.3f, {0, 0.08f, 0}, dark, 10, 0.5f, 0.5f);
    k.cyl(r, 0.05f, 0.07f, 2.6f, {0, 0.38f, 0}, dark, 8, 0.5f, 0.5f);
    k.box(r, {0.06f, 0.06f, 0.6f}, {0, 2.9f, 0.27f}, dark, 0.5f, 0.5f);
    k.cyl(r, 0.0f, 0.2f, 0.16f, {0, 2.8f, 0.55f}, dark, 10, 0.5f, 0.5f);
    // The bulb's centre is 0.04 below the shade's rim at 2.8, so its upper part is hidden in the
    // cone and the rest hangs out underneath.
    k.ball(r, 0.12f, {0, 2.76f, 0.55f}, rgb(0xffd98a), 1.0f, 0.5f, 0.0f, 2.5f);
}

void banco(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    bench(k, r, {-0.15f, 0.08f, 0.1f});
    k.cyl(r, 0.16f, 0.14f, 0.55f, {0.72f, 0.08f, 0.2f}, rgb(0x2e7d32), 10, 0.6f);
    k.cyl(r, 0.17f, 0.17f, 0.04f, {0.72f, 0.63f, 0.2f}, rgb(0x1b5e20), 10);
}

// A pedestal with a moulded foot and cap; returns its top height.
float pedestal(ModelKit& k, Node& r, float s) {
    // The factor s widens the footprint only; heights stay fixed at 0.08 + 0.25 + 1.1 + 0.15 =
    // 1.58. The returned value is that sum written out, so edit it along with the blocks or the
    // statue will float or sink.
    k.box(r, {1.6f * s, 0.25f, 1.6f * s}, {0, 0.08f, 0}, STONE);
    k.box(r, {1.1f * s, 1.1f, 1.1f * s}, {0, 0.33f, 0}, lighten(STONE, 0.1f));
    k.box(r, {1.3f * s, 0.15f, 1.3f * s}, {0, 1.43f, 0}, STONE);
    return 1.58f;
}

void estatua_oro(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    float top = pedestal(k, r, 1.3f);
    statue_body(k, r, {0, top, 0}, 1.1f, GOLD, 0.25f, 0.9f, true);
    for (float x : {-1.4f, 1.4f}) k.bush(r, {x, 0.08f, 1.4f}, 0.8f);
}

void palmera(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, SAND_LOT);
    // Set off centre against the trunk's lean so the crown sits over the tile.
    k.palm(r, {-0.2f, 0.08f, 0.0f}, 1.0f);
}

void fuente(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    k.cyl(r, 1.65f, 1.7f, 0.5f, {0, 0.08f, 0}, STONE, 24);
    pond(k, r, 1.45f, {0, 0.1f, 0}, 0.45f);
    k.cyl(r, 0.2f, 0.28f, 1.3f, {0, 0.55f, 0}, STONE, 12);
    // The top radius is larger than the bottom one, so this is a bowl that opens upwards. It ends
    // at 1.85, the same height as the column inside it and the foot of the nozzle above.
    k.cyl(r, 0.75f, 0.3f, 0.3f, {0, 1.55f, 0}, STONE, 18);
    pond(k, r, 0.66f, {0, 1.62f, 0}, 0.24f);
    k.cyl(r, 0.08f, 0.1f, 0.5f, {0, 1.85f, 0}, STONE, 8);
    // Water plume falling back into the bowl.
    k.cyl(r, 0.02f, 0.12f, 0.9f, {0, 2.3f, 0}, lighten(POOL, 0.4f), 10, 0.2f, 0.0f, 0.4f);
    k.ball(r, 0.2f, {0, 3.15f, 0}, lighten(POOL, 0.5f), 0.6f, 0.2f, 0.0f, 0.4f);
}

void estatua(ModelKit& k, Node& r, float w, float d) {
    k.lot(r, w, d, PAVING);
    float top = pedestal(k, r, 1.2f);
    statue_body(k, r, {0, top, 0}, 1.0f, BRONZE, 0.5f, 0.4f);
    k.bush(r, {1.3f, 0.08f, 1.2f}, 0.9f);
}

void parque(ModelKit& k, Node& r, float w, float d) {
    k.box(r, {w, 0.08f, d}, {0, 0, 0}, GRASS);
    k.box(r, {w, 0.02f, 0.8f}, {0, 0.08f, 0}, SAND_LOT);
    k.box(r, {0.8f, 0.02f, d}, {0, 0.08f, 0}, SAND_LOT);
    // The two paths have the same height where they cross. This round plaza is 0.01 thicker and
    // wider than the paths, so it hides the crossing, and its top at 0.11 carries the plinth.
    k.cyl(r, 1.0f, 1.0f, 0.03f, {0, 0.08f, 0}, lighten(SAND_LOT, 0.1f), 20);
    k.cyl(r, 0.25f, 0.3f, 0.4f, {0, 0.11f, 0}, STONE, 12);
    k.ball(r, 0.22f, {0, 0.65f, 0}, rgb(0xff6fae), 1.0f);
    // Pond with a duck in one quarter.
    k.cyl(r, 0.95f, 0.95f, 0.04f, {1.6f, 0.08f, 1.6f}, STONE, 18);
    pond(k, r, 0.85f, {1.6f, 0.1f, 1.6f}, 0.04f);
    k.ball(r, 0.12f, {1.5f, 0.2f, 1.6f}, rgb(0xffe066), 0.7f);
    k.ball(r, 0.07f, {1.6f, 0.3f, 1.6f}, rgb(0xffe066));
    // The head reaches x 1.67, so a beak centred at 1.68 shows half outside it and points to +x.
    k.box(r, {0.06f, 0.03f, 0.05f}, {1.68f, 0.28f, 1.6f}, rgb(0xff8c1a));
    k.tree(r, {-1.6f, 0.08f, -1.6f}, 1.0f);
    k.tree(r, {1.6f, 0.08f, -1.6f}, 0.9f);
    k.tree(r, {-1.6f, 0.08f, 1.6f}, 1.05f);
    k.tree(r, {-2.4f, 0.08f, -0.9f}, 0.7f);
    // Both benches stand beside the path along x, on opposite sides of it; the half turn makes
    // this one face the other way.
    bench(k, r, {-1.5f, 0.08f, 0.75f}, PI);
    bench(k, r, {1.5f, 0.08f, -0.75f});
    k.bush(r, {2.5f, 0.08f, -2.5f});
    k.bush(r, {0.8f, 0.08f, 2.5f});
}

}  // namespace

void add_first_deco(RecipeBook& book) {
    // The parameters w and d reach a builder only through the book, so a new decoration needs the
    // same signature and an entry here.
    book.add("arbol", arbol);
    book.add("pino", pino);
    book.add("flores", flores);
    book.add("farola", farola);
    book.add("banco", banco);
    book.add("estatua_oro", estatua_oro);
    book.add("palmera", palmera);
    book.add("fuente", fuente);
    book.add("estatua", estatua);
    book.add("parque", parque);
}

}  // namespace tevra::models
